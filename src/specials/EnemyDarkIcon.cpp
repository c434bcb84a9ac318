/*
 * Fades the icon's picture to full or zero alpha; without a picture both calls do nothing.
 */
#include "specials/EnemyDarkIcon.h"

#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"

void EnemyDarkIcon::Show() {
    if (skeletonGraphic) platform::Tweens::Fade(*skeletonGraphic, 1, kFadeTime);
}

void EnemyDarkIcon::Hide() {
    if (skeletonGraphic) platform::Tweens::Fade(*skeletonGraphic, 0, kFadeTime);
}
