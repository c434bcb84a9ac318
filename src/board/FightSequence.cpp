/*
 * Plays a decided fight as coroutines: one steps the power numbers, others time the hit flashes.
 * The number sequence rereads both powers at each swing and passes them through Swing, which is
 * pure arithmetic, so the last swing can rebuild the opening totals from what the earlier ones
 * took. The number and flash sequences run on separate clocks and share no state.
 */
#include "board/FightSequence.h"

#include <algorithm>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Level.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"

// Won 7 against 5 in two swings of 2: 9 and 3, then 12 and 0. Lost 3 against 8 in two swings of 1:
// 2 and 7, then 0 and 5.
FightSequence::Powers FightSequence::Swing(const Fight& fight, int k, int heroStart, Powers now) {
    const int n = fight.fightingCount;
    const bool boss = n == FightRule::kBossFightingCount;
    const bool last = k == n - 1;
    Powers next = now;
    if (fight.enemyDead) {
        if (!last) {
            if (!boss) next.hero += fight.damage;
            next.enemy -= fight.damage;
        } else {
            // Adding back the k earlier swings recovers the opening power: 5 + 9 - 2 * 1 = 12.
            // Against the boss the hero's number stays put on a win.
            if (!boss) next.hero = fight.initialHealth + now.hero - fight.damage * k;
            next.enemy = now.enemy + fight.damage * k - fight.initialHealth;
        }
    } else {
        // A boss that wins keeps its full power, as does an enemy the hero could not strike.
        const bool heroStrikes = !boss && fight.charactorAttack;
        if (!last) {
            next.hero -= fight.damage;
            if (heroStrikes) next.enemy -= fight.charactorDamage;
        } else {
            next.hero = now.hero + fight.damage * k - fight.initialHealth;
            if (heroStrikes) next.enemy = now.enemy + fight.charactorDamage * k - heroStart;
        }
    }
    // Losing 3 against 8 computes -5 on the last swing, which shows as 0.
    next.hero = std::max(0, next.hero);
    next.enemy = std::max(0, next.enemy);
    return next;
}

namespace {

double Now() {
    return platform::Engine::Current().time().time();
}

std::vector<platform::GameObject*> ObjectsOf(const std::vector<platform::SkeletonView*>& figures) {
    std::vector<platform::GameObject*> objects;
    objects.reserve(figures.size());
    for (platform::SkeletonView* figure : figures) objects.push_back(&figure->gameObject());
    return objects;
}

void HitHero(const Level& level) {
    if (level.effects && level.charactor)
        level.effects->PlaceHitAnim(true, ObjectsOf(level.charactor->listCharactorObj));
}

void HitEnemy(const Level& level, const std::vector<platform::SkeletonView*>& figures) {
    if (level.effects) level.effects->PlaceHitAnim(false, ObjectsOf(figures));
}

}  // namespace

// The fight is taken by value because the coroutine outlives the caller's statement. Hero and
// enemy must both exist until the last swing.
platform::Sequence FightSequence::IEAttackHealth(Level& level, Fight fight, Enemy* enemy) {
    Charactor* hero = level.charactor;
    // Read before the first wait, since each swing overwrites the hero's health.
    const int heroStart = hero->Health();
    const double start = Now();
    for (int k = 0; k < fight.fightingCount; ++k) {
        co_await platform::WaitForSeconds(start + (k + 1) * double(fight.time) - Now());
        const Powers next = Swing(fight, k, heroStart, {hero->Health(), enemy->Health()});
        hero->SetHealth(next.hero);
        enemy->SetHealth(next.enemy);
    }
}

platform::Sequence FightSequence::IEFightingAnim(
    Level& level, std::vector<platform::SkeletonView*> listEnemySkeleton, int fightingCount,
    bool charactorAttack) {
    // The boss fight runs at one and a half times the speed.
    const double f = fightingCount == FightRule::kBossFightingCount ? 1.5 : 1.0;
    // The hero's figures are looked up anew at each hit, while the enemy's are the list handed
    // over at the start.
    auto hit = [&] {
        HitHero(level);
        if (charactorAttack) HitEnemy(level, listEnemySkeleton);
    };
    // With f at 1.5 the boss flashes fall at about 0.33, 0.8, 1.4 and 2.0 s.
    co_await platform::WaitForSeconds(0.5 / f);
    hit();
    co_await platform::WaitForSeconds(0.7 / f);
    hit();
    if (fightingCount != FightRule::kBossFightingCount) co_return;
    co_await platform::WaitForSeconds(0.9 / f);
    hit();
    co_await platform::WaitForSeconds(0.9 / f);
    hit();
}

platform::Sequence FightSequence::IEFightingAnimTrap(Level& level) {
    co_await platform::WaitForSeconds(0.6);
    // Both flashes land on the figures the trap struck first.
    const auto figures =
        level.charactor ? ObjectsOf(level.charactor->listCharactorObj) : decltype(ObjectsOf({})){};
    if (level.effects) level.effects->PlaceHitAnim(true, figures);
    co_await platform::WaitForSeconds(0.6);
    if (level.effects) level.effects->PlaceHitAnim(true, figures);
}
