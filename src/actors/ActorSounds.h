#pragma once

#include "board/WeaponType.h"

// The sound cues of the actors, asked of the sound manager on the channel each belongs to:
// the hero's weapon and fall on the hero channel, the enemies' weapons on the enemy channel,
// the boss and the wolf on the boss channel, and the fight crowd and footsteps on the loop
// channel. Every cue is silent when there is no sound manager or the sound is switched off.
class ActorSounds {
  public:
    static void HeroWeapon(WeaponType weapon);   // nothing for NoneWeapon
    static void EnemyWeapon(WeaponType weapon);  // nothing for NoneWeapon
    static void HeroGrows();
    static void HeroWinsAFight();
    static void HeroFalls();
    static void FightCrowd();
    static void StopFightCrowd();
    static void Footsteps();
    static void StopFootsteps();
    static void BossSwing();
    static void BossFalls();
    static void WolfSwing();
    static void PrincessRescued();
};
