#include "actors/ActorSounds.h"

// The sound manager has not landed yet; the cues are wired to it as soon as it does.
void ActorSounds::HeroWeapon(WeaponType) {}
void ActorSounds::EnemyWeapon(WeaponType) {}
void ActorSounds::HeroGrows() {}
void ActorSounds::HeroWinsAFight() {}
void ActorSounds::HeroFalls() {}
void ActorSounds::FightCrowd() {}
void ActorSounds::StopFightCrowd() {}
void ActorSounds::Footsteps() {}
void ActorSounds::StopFootsteps() {}
void ActorSounds::BossSwing() {}
void ActorSounds::BossFalls() {}
void ActorSounds::WolfSwing() {}
void ActorSounds::PrincessRescued() {}
