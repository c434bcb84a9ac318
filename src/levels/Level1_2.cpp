/*
 * Turns a tap on a hole into one walk and one encounter. MouseDown checks the tap, looks for a
 * trap and starts IEMoving, which walks the hero to the trap or to the hole. IETrapOnTheWay
 * settles a trap, and StartFight hands over to IEMoveToTargetHole and IEFight. The steps share
 * targetHole, isCollisionWithTrap, targetTrap and the flags moving and fighting, so a second tap
 * must not get in while they run.
 */
#include "levels/Level1_2.h"

#include <typeinfo>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Hole.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/InputManager.h"
#include "core/TaskUtil.h"
#include "levels/EncounterSteps.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "specials/Trap.h"

using platform::Vector3;
using platform::WaitForSeconds;

namespace {

Vector3 PositionOf(const platform::Component* component) {
    return component->transform().position();
}

Vector3 Flat(Vector3 v) {
    v.z = 0;
    return v;
}

}  // namespace

// Even a tap that comes to nothing overwrites targetHole, with null if no hole was hit. The
// running steps read that field, which is why AcceptsTaps has to be asked first.
void Level1_2::MouseDown() {
    if (!AcceptsTaps()) return;
    targetHole = HoleUnderPress();
    if (!targetHole || targetHole->passing || !HasSomethingToMeet(*targetHole)) return;
    if (!charactor) return;

    // Further taps are refused from here on. The flag comes down in FinishTrapInHole or at the end
    // of IEMoveToTargetHole; a new way to end an encounter has to lower it too, or the level stops
    // answering taps.
    moving = true;
    KeepHeroFlat();
    charactor->targetHole = targetHole;
    // IEMoving reads isCollisionWithTrap and trapHitPoint to choose where to stop, so the trap is
    // looked for before that sequence starts.
    CheckCollisionWithTrap(targetHole);
    if (!charactor->listCharactorObj.empty())
        PlaceWayLine(PositionOf(charactor->listCharactorObj.front()), PositionOf(targetHole));
    if (coMoving) {
        StopSequence(coMoving);
        coMoving = {};
    }
    coMoving = StartSequence(IEMoving());
    PlaceFocusAnim(targetHole);
    StopTargetsDangerZone();
    EventDispacher<>::Dispatch(EventName::OnTap);
}

bool Level1_2::AcceptsTaps() const {
    return readyPlay && !moving && !fighting && !isWin && !isLose;
}

Hole* Level1_2::HoleUnderPress() const {
    return inputManager ? inputManager->GetTouchObject<Hole>(false) : nullptr;
}

// Every tap here is one encounter: a hole with nobody in it, or with a trap that has
// already struck, offers none, and the hero stays where he is.
bool Level1_2::HasSomethingToMeet(const Hole& hole) {
    if (!hole.enemyAttackable) return false;
    const auto* trap = dynamic_cast<const Trap*>(hole.enemyAttackable);
    return !trap || !trap->isCollision;
}

// The enemy the hero goes for does not come out to meet him.
void Level1_2::StopTargetsDangerZone() {
    Attackable* occupant = targetHole->enemyAttackable;
    // typeid matches the exact class, so an occupant of a class derived from Enemy is left alone
    // here, where a dynamic_cast would let it through.
    if (!occupant || typeid(*occupant) != typeid(Enemy)) return;
    auto* enemy = static_cast<Enemy*>(occupant);
    if (enemy->hasDangerZone) enemy->StopDangerZone();
}

// Puts the hero back on z = 0. The walk's end point keeps its own z, so the tween can carry him
// off the plane; IEMoving therefore calls this on every tween update.
void Level1_2::KeepHeroFlat() {
    platform::Transform& hero = charactor->transform();
    hero.SetPosition(Flat(hero.position()));
}

// The hole is captured now, but its occupant is looked up when the delay ends, so an occupant that
// has gone by then, or is no Enemy, is skipped.
void Level1_2::PlaceBothSidesLater(float after) {
    TaskUtil::Delay(
        *this,
        [this, hole = targetHole] {
            auto* enemy = dynamic_cast<Enemy*>(hole->enemyAttackable);
            if (!enemy) return;
            hole->Place(charactor->listCharactorObj, enemy->listenemiesObj);
        },
        after);
}

// The fight runs as a sequence of its own; stopping the level's move stops it too.
void Level1_2::StartFight() {
    coMoving = StartSequence(IEMoveToTargetHole());
}

platform::Sequence Level1_2::IEMoving() {
    const Vector3 holePosition = PositionOf(targetHole);
    // A hole at exactly the hero's x counts as lying to the left.
    const bool toRight = holePosition.x > PositionOf(charactor).x;
    targetHole->fightingDirection = toRight ? FightingDirection::Right : FightingDirection::Left;
    charactor->ChangeDirection(!toRight);
    charactor->Moving();

    KeepHeroFlat();
    const Vector3 from = Flat(PositionOf(charactor));
    const Vector3 to = isCollisionWithTrap ? trapHitPoint : holePosition;
    // Seconds at constant speed: 6 units at a speed of 3 would take 2 s. The tween and the wait
    // below share t, so the sequence goes on as the hero arrives.
    const float t = EncounterSteps::Distance2D(from, to) / EncounterSteps::kWalkSpeed;
    platform::Tweens::Path(charactor->transform(), {from, to}, t, 10)
        .SetEase(platform::Ease::Linear)
        .OnUpdate([this] { KeepHeroFlat(); });
    platform::Log::Info(isCollisionWithTrap ? "True" : "False");
    // Both sides line up at 70% of the walk, 1.4 s into one of 2 s. If a trap stops the hero short
    // of the hole, IEWalkOnFromTrap does this on the second leg instead.
    if (targetHole->enemyAttackable && !targetHole->passing && !isCollisionWithTrap)
        PlaceBothSidesLater(0.7f * t);
    co_await WaitForSeconds(t);

    if (!isCollisionWithTrap || !targetTrap) {
        StartFight();
        co_return;
    }
    co_await IETrapOnTheWay(targetTrap);
}

platform::Sequence Level1_2::IETrapOnTheWay(Trap* trap) {
    // The damage is fixed once, from the hero's power before the hit. Water takes it in one go
    // below, while the other traps pass it to IETrapSwings.
    const int total = trap->AttackHealth(charactor->Health());
    const bool trapInTarget = targetHole->enemyAttackable == trap;
    if (trap->type == TrapType::WaterHole) {
        charactor->SetHealth(charactor->Health() - total);
        if (waterHitSkeleton) {
            waterHitSkeleton->gameObject().SetActive(true);
            waterHitSkeleton->SetAnimation(0, "hit", false);
        }
        charactor->HitTrapAnim();
        charactor->AnimTextHitTrap();
        if (charactor->Health() >= 1) {
            platform::Log::Info("Water");
            KeepHeroFlat();
            const Vector3 at = PositionOf(charactor);
            const Vector3 holePosition = PositionOf(targetHole);
            // The hero wades on at a quarter of his walking pace.
            platform::Tweens::Move(
                charactor->transform(), holePosition,
                EncounterSteps::Distance2D(at, holePosition) / EncounterSteps::kWalkSpeed)
                .SetEase(platform::Ease::Linear)
                .SetTimeScale(0.25f);
            // HasSomethingToMeet refuses a trap whose isCollision is set, so clearing it makes
            // this water worth a tap again after 2 s.
            TaskUtil::Delay(
                *this, [trap] { trap->isCollision = false; }, 2.0f);
            // Only the start of the wade is waited for: 0.5 s at a quarter of the pace covers what
            // 0.125 s of normal walking would. IEWalkOnFromTrap then replaces the slow tween.
            co_await WaitForSeconds(0.5);
        }
    } else if (trap->type == TrapType::PunjiStick || trap->type == TrapType::Stone) {
        fighting = true;
        charactor->Fighting(2);
        trap->Attack();
        if (trapInTarget && effects) effects->HideArrowObj();
        TaskUtil::Delay(
            *this, [hero = charactor] { hero->AnimTextHitTrap(); }, 0.5f);
        AnimFightingTrap();
        co_await EncounterSteps::IETrapSwings(charactor, total);
    }

    isCollisionWithTrap = false;
    if (charactor->Health() == 0) {
        FallToTrap();
    } else if (trapInTarget) {
        FinishTrapInHole();
    } else {
        co_await IEWalkOnFromTrap();
    }
}

// isLose goes up first, so taps stay refused although fighting is lowered here.
void Level1_2::FallToTrap() {
    isLose = true;
    EncounterSteps::PlayDieEffect(*this, true);
    platform::Tweens::Kill(charactor->transform());
    fighting = false;
    charactor->DoLose();
    TaskUtil::Delay(
        *this, [this] { ReportLoss(); }, 0.5f);
    coMoving = {};
}

// This ending never reaches IEMoveToTargetHole, so it lowers moving and records the hero's new
// hole itself.
void Level1_2::FinishTrapInHole() {
    charactor->UpdateHealthTextPos();
    fighting = false;
    charactor->DoWin();
    targetHole->DoLose(true);
    moving = false;
    charactor->hole = targetHole;
}

// Past a trap that lay on the way, the hero walks on to the tapped hole at full pace.
platform::Sequence Level1_2::IEWalkOnFromTrap() {
    charactor->Moving();
    // The slow wading tween may still be running; left alive, it would pull at the same transform
    // as the new one.
    platform::Tweens::Kill(charactor->transform());
    KeepHeroFlat();
    const Vector3 holePosition = PositionOf(targetHole);
    const float t = EncounterSteps::Distance2D(PositionOf(charactor), holePosition) /
                    EncounterSteps::kWalkSpeed;
    platform::Tweens::Move(charactor->transform(), holePosition, t).SetEase(platform::Ease::Linear);
    if (targetHole->enemyAttackable && !targetHole->passing) PlaceBothSidesLater(0.7f * t);
    co_await WaitForSeconds(t);
    StartFight();
}

platform::Sequence Level1_2::IEMoveToTargetHole() {
    Hole* hole = targetHole;
    PlaceHealthText(hole);
    co_await WaitForSeconds(0.25);

    // Only an enemy or an ally is fought; anything else in the hole is no opponent, and the
    // hero just stands there.
    if (auto* enemy = dynamic_cast<Enemy*>(hole->enemyAttackable)) co_await IEFight(hole, enemy);
    moving = false;
    isCollisionWithTrap = false;
    charactor->hole = hole;
}

// Runs inside IEMoveToTargetHole, which resumes after every return from here, a lost fight
// included, and then lowers moving.
platform::Sequence Level1_2::IEFight(Hole* hole, Enemy* enemy) {
    // False is what IEMoving passes for a hole on the right, so the hero fights facing right
    // whichever side he came from.
    charactor->ChangeDirection(false);
    const bool boss = typeid(*enemy) == typeid(Boss);
    // Read before AttackHealth starts, because UpgradeLevel below needs the power the enemy
    // brought to the fight.
    const int E = enemy->Health();
    // Here the hero always attacks, whatever the hole blocks. An ally is fought too, and
    // always won: its power passes over swing by swing.
    FightRule::Encounter meeting{charactor->Health(), E, boss};
    meeting.ally = enemy->weaponType == WeaponType::NoneWeapon;
    const FightRule::Fight fight = FightRule::Decide(meeting);
    const int n = fight.fightingCount;
    hole->Fighting(n);
    fighting = true;
    charactor->Fighting(n);

    AnimFighting(enemy->listenemiesObj, n, true);
    AttackHealth(fight, enemy);
    // The animation and the power changes are started without being awaited, so this wait spans
    // them: 3 swings of 0.5 s hold the sequence for 1.5 s.
    co_await WaitForSeconds(n * double(fight.time));

    if (fight.heroFalls()) {
        EndLostFight(fight, *enemy);
        EncounterSteps::PlayDieEffect(*this, !fight.bothFall);
        co_await WaitForSeconds(0.5);
        ReportLoss();
        co_return;
    }
    enemy->DoLose();
    co_await WaitForSeconds(0.25);
    if (charactor->UpgradeLevel(E) && effects) effects->PlaceLevelUpAnim(charactor->gameObject());
    // The fight has already marked the tapped hole as cleared, so it counts here.
    if (!EncounterSteps::AllWinHolesCleared(*this)) {
        fighting = false;
        charactor->DoWin();
    } else {
        ReportWin();
        isWin = true;
        charactor->VictoryAnim();
        if (boss) AllEnemyLoseAnim();
    }
    charactor->UpdateCharactorObj();
    charactor->UpdateHealthTextPos();
    hole->DoLose(true);
}
