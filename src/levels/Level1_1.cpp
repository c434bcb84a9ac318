#include "levels/Level1_1.h"

#include <algorithm>
#include <typeinfo>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "board/Graph.h"
#include "board/Hole.h"
#include "board/Path.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/InputManager.h"
#include "core/TaskUtil.h"
#include "levels/EncounterSteps.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "specials/Trap.h"

using platform::Vector3;
using platform::WaitForSeconds;
using platform::WaitUntil;

namespace {

Vector3 PositionOf(const platform::Component* component) {
    return component->transform().position();
}

FightingDirection SideOf(Vector3 target, Vector3 from) {
    return target.x > from.x ? FightingDirection::Right : FightingDirection::Left;
}

template <class T>
bool IsExactly(const platform::Component* component) {
    return component && typeid(*component) == typeid(T);
}

}  // namespace

void Level1_1::MouseDown() {
    if (!AcceptsTaps()) return;
    targetHole = HoleUnderPress();
    // A pass-through hole holds nothing left to go for, so it is no target.
    if (!targetHole || targetHole->passing) return;
    Hole* start = charactor ? charactor->hole : nullptr;
    if (!start || !graph) return;

    direction = SideOf(PositionOf(targetHole), PositionOf(charactor));
    Dijkstras::Path route = graph->GetShortestPath(start, targetHole);
    // Fewer than two holes: the target cannot be reached or is the hero's own hole. Whether
    // or not a teleport waits there, nothing can be walked, and a walk of no steps would
    // leave the level marked as moving, holding back every counter-attack: the tap is
    // refused like any other.
    if (route.m_Nodes.size() < 2) return;

    StopWolfPatrol(targetHole);
    compleleMoving = false;
    moving = true;
    PlaceWayLine(route);
    route.m_Nodes.erase(route.m_Nodes.begin());
    if (coMoving) {
        StopSequence(coMoving);
        coMoving = {};
    }
    charactor->ChangeDirection(direction == FightingDirection::Left);
    coMoving = StartSequence(IEMoving(std::move(route.m_Nodes)));
    PlaceFocusAnim(targetHole);
    EventDispacher<>::Dispatch(EventName::OnTap);
}

bool Level1_1::AcceptsTaps() const {
    return readyPlay && compleleMoving && !fighting && !isWin && !isLose;
}

Hole* Level1_1::HoleUnderPress() const {
    return inputManager ? inputManager->GetTouchObject<Hole>(false) : nullptr;
}

// The wolf the hero goes for stops patrolling at once and turns to face its hole.
void Level1_1::StopWolfPatrol(Hole* hole) {
    if (!IsExactly<Wolf>(hole->enemyAttackable)) return;
    auto* wolf = static_cast<Wolf*>(hole->enemyAttackable);
    wolf->StopMove();
    wolf->ChangeDirection(PositionOf(hole).x <= PositionOf(wolf).x);
}

platform::Sequence Level1_1::IEMoving(std::vector<Hole*> route) {
    for (size_t step = 0;; ++step) {
        isCollisionWithTrap = false;
        if (step >= route.size() || isWin || isLose) {
            compleleMoving = true;
            co_return;
        }
        Hole* stepHole = route[step];
        // The enemy the hero is heading for must not come out to meet him.
        charactor->targetHole =
            GetBossAttackHole(std::vector<Hole*>(route.begin() + step, route.end()));
        FaceStep(stepHole);

        const Vector3 holePosition = PositionOf(stepHole);
        const float t = EncounterSteps::Distance2D(PositionOf(charactor), holePosition) /
                        EncounterSteps::kWalkSpeed;
        charactor->Moving();
        CheckCollisionWithTrap(stepHole);
        const Vector3 end = isCollisionWithTrap ? trapHitPoint : holePosition;
        platform::Tweens::Move(charactor->transform(), end, t).SetEase(platform::Ease::Linear);
        Attackable* occupant = stepHole->enemyAttackable;
        if (occupant && !stepHole->passing && !dynamic_cast<Trap*>(occupant))
            PlaceBothSidesLater(stepHole, 0.7f * t);
        co_await WaitForSeconds(t);

        HoleEventDispacher::Dispatch(EventName::OnMoveToHole, stepHole);
        // A teleport may have acted on the arrival; the hole's occupant is read afresh.
        occupant = stepHole->enemyAttackable;

        if (isCollisionWithTrap && targetTrap && targetTrap->type == TrapType::WaterHole &&
            !targetTrap->isCollision) {
            co_await IEWaterOnTheWay(stepHole);
            continue;
        }
        if (auto* trap = dynamic_cast<Trap*>(occupant)) {
            if (trap->isCollision) continue;
            co_await IETrapInHole(stepHole, trap);
            if (isLose) co_return;
            continue;
        }
        if (!occupant || stepHole->passing || occupant->ignoreAttack) {
            if (IsExactly<Princess>(occupant) && !stepHole->passing) {
                co_await IEPrincess(stepHole);
                co_return;
            }
            charactor->hole = stepHole;
            continue;
        }
        auto* enemy = dynamic_cast<Enemy*>(occupant);
        if (!enemy) continue;  // no other kind of occupant is ever placed
        if (enemy->weaponType == WeaponType::NoneWeapon)
            co_await IEMerge(enemy);
        else
            co_await IEFight(stepHole, enemy);
        co_await IEAfterEncounter(stepHole, enemy);
        if (isWin || isLose) co_return;
    }
}

void Level1_1::FaceStep(Hole* stepHole) {
    const FightingDirection stepSide = SideOf(PositionOf(stepHole), PositionOf(charactor));
    stepHole->fightingDirection = stepSide;
    if (changeDirectionRuntime) charactor->ChangeDirection(stepSide == FightingDirection::Left);
    // The fight in that hole is laid out for the side the whole route comes from.
    stepHole->fightingDirection = direction;
}

// The hero's figures arrive already standing in their fight slots.
void Level1_1::PlaceBothSidesLater(Hole* stepHole, float after) {
    TaskUtil::Delay(
        *this,
        [this, stepHole] {
            auto* enemy = dynamic_cast<Enemy*>(stepHole->enemyAttackable);
            if (!enemy) return;
            stepHole->Place(charactor->listCharactorObj, enemy->listenemiesObj);
        },
        after);
}

platform::Sequence Level1_1::IEWaterOnTheWay(Hole* stepHole) {
    Trap* water = targetTrap;
    water->isCollision = true;
    charactor->SetHealth(charactor->Health() - water->AttackHealth(charactor->Health()));
    if (waterHitSkeleton) {
        waterHitSkeleton->gameObject().SetActive(true);
        waterHitSkeleton->SetAnimation(0, "hit", false);
    }
    charactor->AnimTextHitTrap();
    charactor->HitTrapAnim();

    platform::Transform& hero = charactor->transform();
    Vector3 at = hero.position();
    at.z = 0;
    hero.SetPosition(at);
    // The hero wades on into the hole at a quarter of his walking pace.
    const Vector3 holePosition = PositionOf(stepHole);
    platform::Tweens::Move(
        hero, holePosition,
        EncounterSteps::Distance2D(at, holePosition) / EncounterSteps::kWalkSpeed)
        .SetEase(platform::Ease::Linear)
        .SetTimeScale(0.25f);
    TaskUtil::Delay(
        *this, [water] { water->isCollision = false; }, 2.0f);
    co_await WaitForSeconds(0.5);
}

platform::Sequence Level1_1::IETrapInHole(Hole* stepHole, Trap* trap) {
    const int total = trap->AttackHealth(charactor->Health());
    if (trap->type == TrapType::PunjiStick || trap->type == TrapType::Stone) {
        fighting = true;
        charactor->Fighting(2);
        trap->Attack();
        TaskUtil::Delay(
            *this, [hero = charactor] { hero->AnimTextHitTrap(); }, 0.5f);
        AnimFightingTrap();
        co_await EncounterSteps::IETrapSwings(charactor, total);
    }

    if (charactor->Health() > 0) {
        platform::Tweens::Move(charactor->transform(), PositionOf(stepHole), 0.25f);
        co_await WaitForSeconds(0.25);
        fighting = false;
        charactor->DoWin();
        stepHole->DoLose(true);
        co_await WaitForSeconds(0.25);
        charactor->hole = targetHole;
        co_return;
    }

    isLose = true;
    EncounterSteps::PlayDieEffect(*this, true);
    platform::Tweens::Kill(charactor->transform());
    fighting = false;
    charactor->DoLose();
    TaskUtil::Delay(
        *this, [this] { ReportLoss(); }, 0.5f);
    FinishWalk();
}

platform::Sequence Level1_1::IEPrincess(Hole* stepHole) {
    moving = false;
    fighting = false;
    // An enemy already attacking the hero settles its fight first.
    co_await WaitUntil([this] { return !enemyAttack; });
    // That fight may have ended the level; a fallen hero rescues nobody.
    if (isWin || isLose) {
        FinishWalk();
        co_return;
    }
    isWin = true;
    charactor->VictoryAnim();
    if (auto* princess = dynamic_cast<Princess*>(stepHole->enemyAttackable)) princess->DoWin();
    ReportWin();
    FinishWalk();
}

platform::Sequence Level1_1::IEMerge(Enemy* ally) {
    // An ally always joins the hero: a won encounter that takes in its power.
    encounter = {};
    encounter.initialHealth = ally->Health();
    encounter.enemyDead = true;
    if (effects) effects->PlaceMergeAnim(charactor->gameObject());
    charactor->VictoryAnimWhenMerge();
    charactor->SetHealth(charactor->Health() + ally->Health());
    ally->DoLose();
    co_await WaitForSeconds(1.0);
}

platform::Sequence Level1_1::IEFight(Hole* stepHole, Enemy* enemy) {
    // The powers as the hero arrives decide the fight.
    const int E = enemy->Health();
    const int H = charactor->Health();
    PlaceHealthText(stepHole);
    co_await WaitForSeconds(0.25);

    charactor->ChangeDirection(false);
    // Only an archer shoots into a blocked hole; anyone else stands and takes the blows.
    const bool heroAttacks = !stepHole->blockWeapon || charactor->weaponType == WeaponType::Archery;
    encounter = FightRule::Decide({H, E, IsExactly<Boss>(enemy), heroAttacks});
    const int n = encounter.fightingCount;
    stepHole->Fighting(n);
    if (heroAttacks) {
        fighting = true;
        charactor->Fighting(n);
    } else {
        fighting = false;
        charactor->DoIdle();
    }
    AnimFighting(enemy->listenemiesObj, n, heroAttacks);
    AttackHealth(encounter, enemy);
    co_await WaitForSeconds(n * double(encounter.time));
}

platform::Sequence Level1_1::IEAfterEncounter(Hole* stepHole, Enemy* enemy) {
    // From here an enemy waiting to attack the hero may come.
    moving = false;
    if (encounter.heroFalls()) {
        EndLostFight(encounter, *enemy);
        EncounterSteps::PlayDieEffect(*this, !encounter.bothFall);
        co_await WaitForSeconds(0.5);
        ReportLoss();
        FinishWalk();
        co_return;
    }

    enemy->DoLose();
    co_await WaitForSeconds(0.25);
    if (charactor->UpgradeLevel(encounter.initialHealth) && effects)
        effects->PlaceLevelUpAnim(charactor->gameObject());
    charactor->UpdateCharactorObj();
    if (swapCharactorWeapon && effects) effects->SwapCharactorWeapon(enemy->weaponType);
    charactor->UpdateHealthTextPos();
    stepHole->DoLose(true);
    fighting = false;
    charactor->DoWin();

    co_await WaitUntil([this] { return !enemyAttack; });
    // The enemy that came out may have decided the level while the walk waited.
    if (isWin || isLose) {
        FinishWalk();
        co_return;
    }
    if (EncounterSteps::AllWinHolesCleared(*this)) {
        ReportWin();
        FinishWalk();
        isWin = true;
        charactor->VictoryAnim();
        if (IsExactly<Boss>(enemy)) AllEnemyLoseAnim();
        co_return;
    }
    if (WolfGuardsPrincess(enemy, stepHole)) {
        co_await IEWalkToPrincess(listWinHole.front());
        co_return;
    }
    co_await WaitForSeconds(0.5);
    isCollisionWithTrap = false;
    charactor->hole = stepHole;
    HoleEventDispacher::Dispatch(EventName::OnPassingHole, stepHole);
}

// A beaten wolf that stood right before the princess opens the way to her.
bool Level1_1::WolfGuardsPrincess(const Enemy* enemy, Hole* stepHole) const {
    if (!IsExactly<Wolf>(enemy) || stepHole != targetHole || listWinHole.size() != 1) return false;
    return std::any_of(
        stepHole->connections.begin(), stepHole->connections.end(), [](const Hole* next) {
            return next && !next->passing && IsExactly<Princess>(next->enemyAttackable);
        });
}

platform::Sequence Level1_1::IEWalkToPrincess(Hole* winHole) {
    co_await WaitForSeconds(0.25);
    const Vector3 to = PositionOf(winHole);
    const Vector3 from = PositionOf(charactor);
    winHole->fightingDirection = SideOf(to, from);
    const float t = Vector3::Distance(from, to) / EncounterSteps::kWalkSpeed;
    charactor->ChangeDirection(winHole->fightingDirection == FightingDirection::Left);
    charactor->Moving();
    platform::Tweens::Move(charactor->transform(), to, t).SetEase(platform::Ease::Linear);
    if (winHole->enemyAttackable && !winHole->passing) {
        TaskUtil::Delay(
            *this,
            [this, winHole] {
                auto* princess = dynamic_cast<Enemy*>(winHole->enemyAttackable);
                if (!princess) return;
                winHole->Place(charactor->listCharactorObj, princess->listenemiesObj);
                princess->DoWin();
            },
            0.7f * t);
    }
    co_await WaitForSeconds(t);
    ReportWin();
    FinishWalk();
    isWin = true;
    charactor->VictoryAnim();
}

// The walk is over: nothing of it runs any more, and the next tap could be taken (a won or
// lost level refuses it through isWin and isLose).
void Level1_1::FinishWalk() {
    coMoving = {};
    compleleMoving = true;
}
