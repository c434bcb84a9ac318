/*
 * Derives a fight's outcome by integer division: hero 7 against enemy 5 over two swings gives
 * damage 2 and a fallen enemy, and the lost remainder is made good later by FightSequence::Swing.
 */
#include "board/FightRule.h"

#include "persist/SectionSettings.h"

FightRule::Fight FightRule::Decide(const Encounter& encounter) {
    const int H = encounter.heroPower;
    const int E = encounter.enemyPower;
    Fight fight;
    fight.fightingCount = encounter.boss ? kBossFightingCount : kOrdinaryFightingCount;
    fight.time = encounter.boss ? kBossSwingTime : SectionSettings::fightingTime;
    const int n = fight.fightingCount;
    fight.charactorAttack = encounter.heroStrikes;
    // An ally falls even at 9 against 4, but not if the hero cannot strike.
    fight.enemyDead = encounter.heroStrikes && (encounter.ally || E < H);
    fight.damage = fight.enemyDead ? E / n : H / n;
    fight.charactorDamage = H / n;
    fight.initialHealth = E;
    fight.bothFall = !fight.enemyDead && H == E;
    return fight;
}
