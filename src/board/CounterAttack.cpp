/*
 * Works out the path of an enemy that attacks the hero and runs the attack as a timed sequence.
 * The path helpers place the final stop point, and the distance passed in sets the walking time at
 * constant speed. The sequence walks the enemy, waits until the hero is neither fighting nor
 * moving, lets FightRule decide, and ends in the enemy's defeat or the hero's loss. The level and
 * enemy must outlive its waits, since it holds them by reference and pointer.
 */
#include "board/CounterAttack.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/FightRule.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"

using platform::Vector3;

float CounterAttack::StopFraction(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    // The angle runs from -180 to 180 degrees. A step of (2, 0) gives 0 and stops half way; (1, 1)
    // gives 45 and (-2, 0) gives 180, so both stop at 0.8.
    const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
    return std::fabs(angle) > kSteepAngle ? 0.8f : 0.5f;
}

std::vector<Vector3> CounterAttack::StraightPath(Vector3 enemyPosition, Vector3 startHole,
                                                 Vector3 targetHole) {
    const float f = StopFraction(startHole, targetHole);
    return {enemyPosition, Vector3::Lerp(startHole, targetHole, f)};
}

std::vector<Vector3> CounterAttack::RoutePath(Vector3 enemyPosition,
                                              const std::vector<Vector3>& route) {
    std::vector<Vector3> points{enemyPosition};
    if (route.empty()) return points;
    // For a route A, B, C this adds A and B; the stop point between B and C follows.
    for (size_t j = 0; j + 1 < route.size(); ++j) points.push_back(route[j]);
    const Vector3 last = route.back();
    // With only the target left the stretch starts at the target itself: the enemy walks
    // right onto it.
    const Vector3 before = route.size() >= 2 ? route[route.size() - 2] : last;
    points.push_back(Vector3::Lerp(before, last, StopFraction(before, last)));
    return points;
}

float CounterAttack::PathLength(const std::vector<Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x;
        const float dy = points[i].y - points[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

namespace {

bool IsBoss(const Enemy& enemy) {
    // Compares the exact type, so a class derived from Boss would not count as one.
    return typeid(enemy) == typeid(Boss);
}

// Walks the enemy through the path points: Catmull-Rom, resolution 10, linear, full 3D.
void StartPathMove(platform::Transform& transform, const std::vector<Vector3>& points,
                   float duration) {
    platform::Tweens::Path(transform, points, duration, 10).SetEase(platform::Ease::Linear);
}

bool AnyWinHoleLeft(const Level& level) {
    for (const Hole* hole : level.listWinHole)
        if (!hole->passing) return true;
    return false;
}

}  // namespace

platform::Sequence CounterAttack::IEEnemyAttackPlayer(Level& level, Enemy* enemy,
                                                      std::vector<Vector3> pathPoints,
                                                      float distance) {
    Charactor* hero = level.charactor;
    co_await platform::WaitForSeconds(kFirstWait);

    // A distance of 7 units takes 2 seconds; the same value times both the tween and the wait,
    // which keeps them in step.
    const float walk = distance / kSpeed;
    StartPathMove(enemy->transform(), pathPoints, walk);
    enemy->Moving();
    co_await platform::WaitForSeconds(walk);

    // The hero may have fallen in another fight while this enemy was walking.
    if (hero->Health() == 0) {
        enemy->DoWin();
        co_return;
    }
    // The enemy keeps swinging in place until the hero has finished his own step or fight.
    enemy->Fighting(10);
    level.enemyAttackWaiting = true;
    co_await platform::WaitUntil([&level] { return !level.fighting && !level.moving; });
    level.enemyAttackWaiting = false;
    // The fight just waited for may have ended with the hero's death.
    if (hero->Health() == 0) co_return;

    // Read before the fight, so that FightRule and the later UpgradeLevel work from the same
    // value.
    const int E = enemy->Health();
    const FightRule::Fight fight = FightRule::Decide({hero->Health(), E, IsBoss(*enemy)});
    const int n = fight.fightingCount;
    hero->ChangeDirection(!(enemy->transform().position().x > hero->transform().position().x));
    level.fighting = true;
    hero->Fighting(n);
    platform::Log::Info("Fighting");
    enemy->Fighting(n);

    level.AnimFighting(enemy->listenemiesObj, n, true);
    level.AttackHealth(fight, enemy);
    co_await platform::WaitForSeconds(n * double(fight.time));

    if (fight.enemyDead) {
        // Marked before AnyWinHoleLeft runs, so a win hole cleared by this fight no longer counts
        // as left.
        if (Hole* hole = level.GetHole(enemy)) hole->passing = true;
        enemy->DoLose();
        co_await platform::WaitForSeconds(kAfterEnemyFall);
        // Growth first, so that a figure that joins stands in the group at once.
        const bool grown = hero->UpgradeLevel(E);
        hero->UpdateCharactorObj();
        hero->UpdateHealthTextPos();
        if (grown && level.effects) level.effects->PlaceLevelUpAnim(hero->gameObject());
        if (AnyWinHoleLeft(level)) {
            level.fighting = false;
            hero->DoWin();
        } else {
            level.ReportWin();
            level.isWin = true;
            level.AllEnemyLoseAnim();
            hero->VictoryAnim();
        }
    } else {
        level.EndLostFight(fight, *enemy);
        if (level.dieSkeleton) {
            level.dieSkeleton->transform().SetPosition(hero->transform().position());
            level.dieSkeleton->SetAnimation(0, "die_enemy", false);
        }
        // The loss is reported by a delayed task, so the sequence goes straight on to clear
        // enemyAttack. The lambda keeps its own pointer to the level and needs nothing from the
        // finished coroutine.
        TaskUtil::Delay(
            level, [level = &level] { level->ReportLoss(); }, static_cast<float>(kHeroFallToLose));
    }
    level.enemyAttack = false;
}
