/*
 * Plays the game's music and effects through a set of audio channels reached by one shared
 * instance. Awake has to run first: it claims the instance, reads the switches and fills in the
 * channels and clips the play calls rely on. Effects are one-shots that pass a common gate, while
 * footsteps and crowd take turns on one looping source. Music changes go through a single fade
 * sequence that swaps or clears the clip at silence. Weapon lookups only return a clip and leave
 * playing it to the caller.
 */
#include "audio/SoundManager.h"

#include <algorithm>

#include "audio/SoundBank.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::AudioSource;
using platform::Engine;

SoundManager* SoundManager::instance = nullptr;

namespace {
constexpr float kMusicFade = 2.0f;
}  // namespace

// --- start-up ---------------------------------------------------------------------------------

void SoundManager::Awake() {
    soundEnable = ReadSoundSwitch();
    musicEnable = SectionSettings::MusicEnable();
    // A second manager removes its own object and returns before it creates channels or fills
    // clips, so the first one stays in charge.
    if (instance && instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    // Channels come before clips: the page-turn sound plays whatever clip its source already
    // holds, so that source must exist when the bank fills in defaults.
    CreateMissingChannels();
    SoundBank::Fill(*this);
}

void SoundManager::Start() {
    if (instance != this) return;
    volSound = 1;
    if (backgroundSound) backgroundSound->SetVolume(volSound);
}

void SoundManager::OnDestroy() {
    // The guard keeps a destroyed duplicate from clearing the pointer to the manager still in use.
    if (instance == this) instance = nullptr;
}

void SoundManager::CreateMissingChannels() {
    // The scene may wire its own channels; any it leaves out get a child object of their own,
    // named after the field, so that logs and tests can tell the channels apart.
    const std::pair<AudioSource**, const char*> channels[] = {
        {&audioSource, "audioSource"},
        {&audioSourceLoop, "audioSourceLoop"},
        {&audioSourceForEnemy, "audioSourceForEnemy"},
        {&audioSourceForCharactor, "audioSourceForCharactor"},
        {&audioSourceForBoss, "audioSourceForBoss"},
        {&backgroundSound, "backgroundSound"},
        {&nextPageLevelAudioSource, "nextPageLevelAudioSource"},
    };
    for (auto [field, name] : channels) {
        if (*field) continue;
        *field = &scene().CreateObject(name, &transform()).AddComponent<AudioSource>();
    }
    // Set after the loop so that channels wired in the scene repeat as well as created ones.
    audioSourceLoop->loop = true;
    backgroundSound->loop = true;
}

// --- the switch -----------------------------------------------------------------------------

bool SoundManager::ReadSoundSwitch() {
    return SectionSettings::SoundEnable();
}

void SoundManager::WriteSoundSwitch(bool enable) {
    SectionSettings::SetSoundEnable(enable);
}

void SoundManager::SetSoundEnable(bool enable) {
    soundEnable = enable;
    WriteSoundSwitch(enable);
}

void SoundManager::UpdateSoundBG() {
    if (soundEnable && musicEnable)
        PlayBackgroundSound(listMusicMainMenu);
    else
        StopMusicSound();
}

// --- music ------------------------------------------------------------------------------------

void SoundManager::PlayBackgroundSound(const ClipList& listBg) {
    if (!soundEnable || !musicEnable || !backgroundSound || listBg.empty()) return;
    if (!backgroundSound->clip()) {
        // The first music since start-up, or since the music was stopped: no fade.
        backgroundSound->SetClip(RandomClip(listBg));
        backgroundSound->Play();
        return;
    }
    // Every later call cross-fades to a fresh draw, also from the list already playing.
    StartMusicFade([this, listBg] {
        // Runs at silence, many frames after the call, which is why the lambda holds its own copy
        // of the list.
        backgroundSound->SetClip(RandomClip(listBg));
        backgroundSound->Play();
    });
}

void SoundManager::StopMusicSound() {
    if (!backgroundSound) return;
    StartMusicFade([this] {
        backgroundSound->Stop();
        // Clearing the clip marks the music as stopped: the next PlayBackgroundSound finds no clip
        // and starts without a fade.
        backgroundSound->SetClip(nullptr);
    });
}

void SoundManager::StartMusicFade(std::function<void()> atSilence) {
    // Two fades at once would both set the volume. Stopping the old one before its silent point
    // also drops its callback, so the latest request wins.
    if (coFadeBackgroundSound) StopSequence(coFadeBackgroundSound);
    coFadeBackgroundSound =
        StartSequence(IEFadeInSound(backgroundSound, kMusicFade, std::move(atSilence)));
}

// Volume follows scaled game time in two linear halves, so a time scale of 0 holds the fade where
// it is. With duration 2 each half lasts 1 second: at t = 0.25 the first loop sets three quarters
// of volSound, the second one quarter.
platform::Sequence SoundManager::IEFadeInSound(AudioSource* source, float duration,
                                               std::function<void()> callback) {
    if (!source) co_return;
    // Summed frame times fall a hair short of an exact second; that is not one more frame.
    constexpr double kSlack = 1e-6;
    const double half = duration * 0.5;
    double t = 0;
    while (t < half - kSlack) {
        t += Engine::Current().time().scaledDeltaPrecise();
        float k = static_cast<float>(std::clamp(t / half, 0.0, 1.0));
        source->SetVolume(volSound + (0 - volSound) * k);
        co_await platform::NextFrame();
    }
    // The last step can end within the slack just short of half, so silence is set exactly before
    // the clip changes.
    source->SetVolume(0);
    if (callback) callback();
    t = 0;
    while (t < half - kSlack) {
        t += Engine::Current().time().scaledDeltaPrecise();
        float k = static_cast<float>(std::clamp(t / half, 0.0, 1.0));
        source->SetVolume(volSound * k);
        co_await platform::NextFrame();
    }
    source->SetVolume(1);
}

void SoundManager::UpdateVolume() {
    volSound = 1;
    SoundBackground();
}

void SoundManager::SoundBackground() {
    if (backgroundSound) backgroundSound->SetVolume(volSound);
}

// --- effects ----------------------------------------------------------------------------------

void SoundManager::PlayOneShotOn(AudioSource* channel, const Clip& audio) {
    // Common gate for one-shots: a null clip, such as the one returned for NoneWeapon, is ignored
    // here, so callers need not test for it.
    if (!soundEnable || !channel || !audio) return;
    channel->PlayOneShot(audio, volSound);
}

void SoundManager::PlayAudioClip(const Clip& audio) {
    PlayOneShotOn(audioSource, audio);
}

void SoundManager::PlayAudioClipCharactor(const Clip& audio) {
    PlayOneShotOn(audioSourceForCharactor, audio);
}

void SoundManager::PlayAudioClipEnemy(const Clip& audio) {
    PlayOneShotOn(audioSourceForEnemy, audio);
}

void SoundManager::PlayAudioClipBoss(const Clip& audio) {
    PlayOneShotOn(audioSourceForBoss, audio);
}

void SoundManager::PlayRandomAudioClip(const ClipList& list) {
    // The switch is checked before the draw, so a muted call does not advance the random
    // generator.
    if (!soundEnable || list.empty()) return;
    PlayAudioClip(RandomClip(list));
}

void SoundManager::PlayRandomAudioClipBoss(const ClipList& list) {
    if (!soundEnable || list.empty()) return;
    PlayAudioClipBoss(RandomClip(list));
}

void SoundManager::PlayWin() {
    PlayRandomAudioClip(listDialogWin);
}

void SoundManager::PlayLose() {
    PlayRandomAudioClip(listDialogLose);
}

void SoundManager::PlayLoop(const Clip& audio) {
    if (!soundEnable || !audioSourceLoop) return;
    // Replaces whatever the channel holds, so starting the crowd ends the footsteps.
    audioSourceLoop->SetClip(audio);
    audioSourceLoop->Play();
}

void SoundManager::StopLoop() {
    // Footsteps and crowd share the channel: either stop ends whichever holds it.
    if (!soundEnable || !audioSourceLoop) return;
    audioSourceLoop->Stop();
    audioSourceLoop->SetClip(nullptr);
}

void SoundManager::PlayMoving() {
    PlayLoop(step);
}

void SoundManager::PlayCrownBattle() {
    PlayLoop(crowdBattle);
}

void SoundManager::StopMoving() {
    StopLoop();
}

void SoundManager::StopCrownBattle() {
    StopLoop();
}

void SoundManager::PlayNextPageLevel() {
    if (!soundEnable || !nextPageLevelAudioSource) return;
    // Uses the clip set on the source itself; a call while it still sounds is ignored, so quick
    // page turns do not restart it.
    if (!nextPageLevelAudioSource->isPlaying()) nextPageLevelAudioSource->Play();
}

// --- weapons ----------------------------------------------------------------------------------

SoundManager::Clip SoundManager::CharactorWeaponClip(WeaponType weapon) const {
    switch (weapon) {
        case WeaponType::Sword:
            return swordMc;
        case WeaponType::Archery:
            return archeryMc;
        case WeaponType::Spear:
            return spearMc;
        case WeaponType::Mace:
            return maceMc;
        case WeaponType::Shield:
            return shieldMc;
        case WeaponType::SwordShield:
            return swordShieldMc;
        case WeaponType::NoneWeapon:
            break;
    }
    return nullptr;
}

SoundManager::Clip SoundManager::EnemyWeaponClip(WeaponType weapon) const {
    switch (weapon) {
        case WeaponType::Sword:
            return swordEn;
        case WeaponType::Archery:
            return archeryEn;
        case WeaponType::Spear:
            return spearEn;
        case WeaponType::Mace:
            return maceEn;
        case WeaponType::Shield:
            return shieldEn;
        case WeaponType::SwordShield:
            return swordShieldEn;
        case WeaponType::NoneWeapon:
            break;
    }
    return nullptr;
}

SoundManager::Clip SoundManager::RandomClip(const ClipList& list) {
    // An empty list must leave here, as size() - 1 would wrap around to a huge unsigned value. The
    // range is inclusive: three clips give indexes 0 to 2.
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(random_)];
}
