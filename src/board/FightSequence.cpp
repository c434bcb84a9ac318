#include "board/FightSequence.h"

#include <algorithm>

FightSequence::Powers FightSequence::Swing(const Fight& fight, int k, int heroStart, Powers now) {
    const int n = fight.fightingCount;
    const bool boss = n == kBossFightingCount;
    const bool last = k == n - 1;
    Powers next = now;
    if (fight.enemyDead) {
        if (!last) {
            if (!boss) next.hero += fight.damage;
            next.enemy -= fight.damage;
        } else {
            if (!boss) next.hero = fight.initialHealth + now.hero - fight.damage * k;
            next.enemy = now.enemy + fight.damage * k - fight.initialHealth;
        }
    } else {
        const bool heroStrikes = !boss && fight.charactorAttack;
        if (!last) {
            next.hero -= fight.damage;
            if (heroStrikes) next.enemy -= fight.charactorDamage;
        } else {
            next.hero = now.hero + fight.damage * k - fight.initialHealth;
            if (heroStrikes) next.enemy = now.enemy + fight.charactorDamage * k - heroStart;
        }
    }
    next.hero = std::max(0, next.hero);
    next.enemy = std::max(0, next.enemy);
    return next;
}
