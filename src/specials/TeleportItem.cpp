/*
 * Fades both portals of a pair together, skipping one that is unset; showing them also clears the
 * passing flag of hole1, which hiding leaves alone.
 */
#include "specials/TeleportItem.h"

#include "board/Hole.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"

void TeleportItem::Show() {
    FadePortal(hole1Skeleton, 1);
    FadePortal(hole2Skeleton, 1);
    if (hole1) hole1->passing = false;
}

void TeleportItem::Hide() {
    FadePortal(hole1Skeleton, 0);
    FadePortal(hole2Skeleton, 0);
}

void TeleportItem::FadePortal(platform::SkeletonView* portal, float alpha) {
    if (portal) platform::Tweens::Fade(*portal, alpha, kFadeTime);
}
