/*
 * Walks the wolf between its two markers until a tap or a caught hero halts it. OnStart launches
 * the patrol sequence, and OnUpdate and StopMove do nothing while its handle, coMoving, is empty.
 * Both set isCollision and clear the handle, so whichever acts first shuts the other out. In a
 * fight, Fighting starts the first round of swings and OnAnimationComplete the later ones.
 */
#include "actors/Wolf.h"

#include <cmath>

#include "actors/ActorSounds.h"
#include "actors/Charactor.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"

using platform::Vector3;

namespace {

// Steps from `from` towards `to` by at most `maxStep`, arriving exactly when close enough.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 gap = to - from;
    const float distance = gap.Magnitude();
    if (distance <= maxStep || distance == 0) return to;
    return from + gap / distance * maxStep;
}

// Ignores z, so a marker at another depth still counts as reached.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void Wolf::OnStart() {
    Enemy::OnStart();
    if (canMoving) coMoving = StartSequence(IEMoving());
}

void Wolf::OnUpdate() {
    if (!canMoving || !coMoving || isCollision) return;
    // A patrol that has ended with the level, or a beaten wolf, sends nobody after the hero.
    if (isLose || !WatchGoesOn()) return;
    Hole* heroTarget = OutlineCatchesHero();
    if (!heroTarget) return;
    Level* level = OwnLevel();
    Hole* home = level->GetHole(this);
    if (!home) return;  // a wolf outside every hole has nowhere to come out from
    // The flag goes up before the attack begins, so the hero is caught only once; the emptied
    // handle then makes a later StopMove return at once.
    isCollision = true;
    level->EnemyAttackPlayer(this, home, heroTarget);
    StopSequence(coMoving);
    coMoving = {};
}

void Wolf::Moving() {
    PlayAll("move", true);
}

// The swing started here counts as the first. With a count of 3, two completions raise
// fightingAnimCount to 2 and 3, and the third starts nothing; a count of 0 or 1 still gives one
// swing.
void Wolf::Fighting(int count) {
    fightingAnimCount = 1;
    fightingCount = count;
    for (size_t i = 0; i < listenemiesObj.size(); ++i) {
        // Only the first figure reports completions, so a group of three advances the count once
        // per round, not three times.
        if (i == 0)
            SubscribeFirstFigure([this](const platform::TrackEntry& e) { OnAnimationComplete(e); });
        listenemiesObj[i]->SetAnimation(0, "attack", false);
        ScheduleWolfSound();
    }
}

void Wolf::OnAnimationComplete(const platform::TrackEntry& entry) {
    if (HeroHasFallen()) {
        if (Level* level = OwnLevel()) level->StopEnemyAttack(this, Hero()->targetHole);
        return;
    }
    if (entry.animationName != "attack" || fightingAnimCount >= fightingCount) return;
    ++fightingAnimCount;
    for (platform::SkeletonView* figure : listenemiesObj) {
        figure->SetAnimation(0, "attack", false);
        ScheduleWolfSound();
    }
}

void Wolf::DoWin() {
    RestoreLabel();
    PlayAll("victory", true);
}

void Wolf::StopMove() {
    if (!coMoving) return;
    StopSequence(coMoving);
    isCollision = true;
    coMoving = {};
    PlayAll("idle", true);
    if (movingHole1) movingHole1->gameObject().SetActive(false);
    if (movingHole2) movingHole2->gameObject().SetActive(false);
}

// Uses the wolf's own 0.25 s delay, which hides the enemy's 0.35 s.
void Wolf::ScheduleWolfSound() {
    TaskUtil::Delay(
        *this, [] { ActorSounds::WolfSwing(); }, kSwingSoundDelay);
}

platform::Sequence Wolf::IEMoving() {
    targetMovingHole = movingHole1;
    Moving();
    while (WatchGoesOn() && targetMovingHole) {
        platform::Transform& self = transform();
        const float step = kPatrolSpeed * platform::Engine::Current().time().deltaTime();
        const Vector3 goal = targetMovingHole->transform().position();
        self.SetPosition(MoveTowards(self.position(), goal, step));
        // With no movingHole2 the target becomes null here and the patrol ends after this frame.
        if (FlatDistance(self.position(), goal) < kTurnDistance) {
            targetMovingHole = targetMovingHole == movingHole1 ? movingHole2 : movingHole1;
            // Only the first figure turns round.
            if (!listenemiesObj.empty()) {
                platform::Transform& figure = listenemiesObj.front()->transform();
                Vector3 scale = figure.localScale();
                scale.x = -scale.x;
                figure.SetLocalScale(scale);
            }
        }
        co_await platform::NextFrame();
    }
}
