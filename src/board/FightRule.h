#pragma once

// How every fight on the board is decided, from plain values: the walk into an enemy's hole
// (both level variants) and an enemy that comes out to attack the hero all ask this one rule.
// It decides; FightSequence plays the decision out on the power numbers.
class FightRule {
  public:
    // Who meets whom. H and E are the hero's and the enemy's power as the fight begins.
    struct Encounter {
        int heroPower = 0;        // H
        int enemyPower = 0;       // E
        bool boss = false;        // the boss fight has four quicker swings
        bool heroStrikes = true;  // false: the hero cannot strike into a blocked hole
        bool ally = false;        // an ally is fought too, and always won
    };

    // The decision: the swings, their time, the damage per swing and who falls.
    struct Fight {
        int fightingCount = 2;    // n: 2, or 4 against the boss
        float time = 0;           // seconds per swing
        int damage = 0;           // E / n when the enemy falls, else H / n
        int charactorDamage = 0;  // H / n, taken off the enemy while the hero strikes and loses
        int initialHealth = 0;    // E
        bool enemyDead = false;   // the enemy falls and the hero takes its power
        bool charactorAttack = true;
        bool bothFall = false;  // the hero falls to an enemy of his own power, which falls too

        bool heroFalls() const { return !enemyDead; }
    };

    // The enemy falls only when the hero strikes and its power is below his (an ally always
    // falls); otherwise the hero falls, and with equal powers the enemy falls with him.
    static Fight Decide(const Encounter& encounter);

    static constexpr int kOrdinaryFightingCount = 2;
    static constexpr int kBossFightingCount = 4;
    // The boss swings at one and a half times the speed of an ordinary fight (0.867 s).
    static constexpr float kBossSwingTime = 0.578f;
};
