/*
 * Every cue asks for the sound manager anew, chooses a clip and passes it to one of the manager's
 * playing methods. No state is kept here, so cues need no set-up and may be asked for in any
 * order, except that the crowd and footstep cues come in start and stop pairs.
 */
#include "actors/ActorSounds.h"

#include "audio/SoundManager.h"

namespace {

// Read at each call, never cached, so a cue uses whichever manager is current at that moment.
SoundManager* Manager() {
    return SoundManager::instance;
}

}  // namespace

// A weapon for which the manager gives no clip ends here without a sound.
void ActorSounds::HeroWeapon(WeaponType weapon) {
    if (SoundManager* sound = Manager())
        if (auto clip = sound->CharactorWeaponClip(weapon)) sound->PlayAudioClipCharactor(clip);
}

void ActorSounds::EnemyWeapon(WeaponType weapon) {
    if (SoundManager* sound = Manager())
        if (auto clip = sound->EnemyWeaponClip(weapon)) sound->PlayAudioClipEnemy(clip);
}

// Growth and won fights use the general PlayAudioClip rather than the hero's own channel.
void ActorSounds::HeroGrows() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClip(sound->duplicate);
}

void ActorSounds::HeroWinsAFight() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClip(sound->lineWin);
}

void ActorSounds::HeroFalls() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClipCharactor(sound->charactorFail);
}

void ActorSounds::FightCrowd() {
    if (SoundManager* sound = Manager()) sound->PlayCrownBattle();
}

void ActorSounds::StopFightCrowd() {
    if (SoundManager* sound = Manager()) sound->StopCrownBattle();
}

void ActorSounds::Footsteps() {
    if (SoundManager* sound = Manager()) sound->PlayMoving();
}

void ActorSounds::StopFootsteps() {
    if (SoundManager* sound = Manager()) sound->StopMoving();
}

void ActorSounds::BossSwing() {
    if (SoundManager* sound = Manager()) sound->PlayRandomAudioClipBoss(sound->bossAttack);
}

void ActorSounds::BossFalls() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClipBoss(sound->bossDie);
}

void ActorSounds::WolfSwing() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClipBoss(sound->wolfAttack);
}

void ActorSounds::PrincessRescued() {
    if (SoundManager* sound = Manager()) sound->PlayAudioClipCharactor(sound->rescuePrincess);
}
