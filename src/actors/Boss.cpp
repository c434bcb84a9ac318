/*
 * Replaces the fight, walk and victory behaviour of Enemy for the boss, and leaves the rest to the
 * base class. Fighting starts the first swing, and each completion reported by the first figure
 * starts the next until the wanted count is reached.
 */
#include "actors/Boss.h"

#include <string>

#include "actors/ActorSounds.h"
#include "actors/Charactor.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonView.h"

void Boss::Fighting(int count) {
    platform::Log::Info("Fighting " + std::to_string(count));
    // Old handlers go before a new one is added; otherwise one finished swing would be counted
    // twice.
    for (platform::SkeletonView* figure : listenemiesObj) figure->UnsubscribeAllComplete(this);
    fightingAnimCount = 1;
    fightingCount = count;
    for (platform::SkeletonView* figure : listenemiesObj) figure->SetTimeScale(kSwingTimeScale);
    for (size_t i = 0; i < listenemiesObj.size(); ++i) {
        if (i == 0)
            SubscribeFirstFigure([this](const platform::TrackEntry& e) { OnAnimationComplete(e); });
        listenemiesObj[i]->SetAnimation(0, "attack", false);
        ScheduleBossSound();
    }
    HideDangerZone();
}

void Boss::OnAnimationComplete(const platform::TrackEntry& entry) {
    if (HeroHasFallen()) {
        if (Level* level = OwnLevel()) level->StopEnemyAttack(this, Hero()->targetHole);
        return;
    }
    // With a count of 4, the first three completions start swings 2, 3 and 4, and the fourth
    // starts nothing.
    if (entry.animationName != "attack" || fightingAnimCount >= fightingCount) return;
    ++fightingAnimCount;
    PlayAll("attack", false);
    ScheduleBossSound();
}

void Boss::Moving() {
    PlayAll("move", true);
}

// Does not look at isWin, so a repeated call restarts the pose.
void Boss::DoWin() {
    RestoreLabel();
    PlayAll("victory", true);
}

void Boss::ScheduleBossSound() {
    TaskUtil::Delay(
        *this, [] { ActorSounds::BossSwing(); }, kSwingSoundDelay);
}
