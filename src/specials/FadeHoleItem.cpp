/*
 * Reveals a part of the board: its passages join the holes, its pictures, figures and labels fade
 * to full alpha, and enemies not yet beaten show themselves.
 */
#include "specials/FadeHoleItem.h"

#include "actors/Enemy.h"
#include "board/Hole.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

template <class Picture>
void FadeAllIn(const std::vector<Picture*>& pictures, float time) {
    for (Picture* picture : pictures)
        if (picture) platform::Tweens::Fade(*picture, 1, time);
}

}  // namespace

void FadeHoleItem::Show() const {
    for (const HoleConnection& record : holeConnections) {
        // A record without a hole is skipped whole: it adds no passages and starts no fade.
        if (!record.hole) continue;
        Hole& hole = *record.hole;
        // Added at the end, so the passages the hole already has keep their order.
        hole.connections.insert(hole.connections.end(), record.connections.begin(),
                                record.connections.end());
        FadeIn();
        // An enemy that is already beaten (its hole passing) stays out of sight.
        if (auto* enemy = dynamic_cast<Enemy*>(hole.enemyAttackable); enemy && !hole.passing)
            enemy->Show();
    }
}

void FadeHoleItem::FadeIn() const {
    FadeAllIn(targetImage, kFadeTime);
    FadeAllIn(targetSkeleton, kFadeTime);
    FadeAllIn(targetText, kFadeTime);
}
