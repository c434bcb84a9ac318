#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "board/WeaponType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

// The game's one sound player: music picked at random from a list per screen or level type,
// cross-faded when the list changes; one-shot effects on four channels (general, hero, enemy,
// boss); the footsteps and battle crowd on a loop channel; the level select's page-turn sound.
// Everything obeys the sound switch, the music also its own switch; both are kept in the
// settings store.
//
// Start-up: Awake makes the first manager `instance` (a second one destroys its own object),
// reads the switch, and gives every channel and clip that the scene left unset its default
// (a child object per channel, the synthesised clips of SoundBank). Start sets the volume.
class SoundManager : public platform::Component {
  public:
    using Clip = platform::AudioClipPtr;
    using ClipList = std::vector<platform::AudioClipPtr>;

    static SoundManager* instance;

    // Music lists; one clip is drawn at random each time a list is started.
    ClipList listMusicGamePlayNormal;
    ClipList listMusicGamePlayBoss;
    ClipList listMusicMainMenu;
    ClipList listMusicSelectLevel;
    // Dialog lists, one clip at random on the general channel.
    ClipList listDialogWin;
    ClipList listDialogLose;

    // Channels.
    platform::AudioSource* audioSource = nullptr;      // general effects and dialogs
    platform::AudioSource* audioSourceLoop = nullptr;  // footsteps or battle crowd, one at a time
    platform::AudioSource* audioSourceForEnemy = nullptr;
    platform::AudioSource* audioSourceForCharactor = nullptr;
    platform::AudioSource* audioSourceForBoss = nullptr;  // boss and wolf
    platform::AudioSource* backgroundSound = nullptr;     // music
    platform::AudioSource* nextPageLevelAudioSource = nullptr;

    // Single clips.
    Clip mainButton, playButton, choiceLevelButton;
    Clip crowdBattle, step;
    Clip duplicate, lineWin, charactorFail, rescuePrincess, hotWater;
    ClipList bossAttack;
    Clip bossDie, wolfAttack;
    // Weapon clips: the hero's (Mc) and the enemies' (En).
    Clip swordMc, archeryMc, spearMc, maceMc, shieldMc, swordShieldMc;
    Clip swordEn, archeryEn, spearEn, maceEn, shieldEn, swordShieldEn;

    bool soundEnable = true;
    // The music switch, read from the settings at start-up: off silences the music alone.
    bool musicEnable = true;
    float volSound = 1;
    platform::SequenceHandle coFadeBackgroundSound;

    // The switch; setting it also stores it in the settings.
    bool SoundEnable() const { return soundEnable; }
    void SetSoundEnable(bool enable);

    void UpdateSoundBG();
    void PlayBackgroundSound(const ClipList& listBg);
    void StopMusicSound();  // runs whatever the switch

    void PlayAudioClip(const Clip& audio);
    void PlayAudioClipCharactor(const Clip& audio);
    void PlayAudioClipEnemy(const Clip& audio);
    void PlayAudioClipBoss(const Clip& audio);
    void PlayRandomAudioClip(const ClipList& list);
    void PlayRandomAudioClipBoss(const ClipList& list);
    void PlayWin();
    void PlayLose();

    void PlayMoving();
    void PlayCrownBattle();
    void StopMoving();
    void StopCrownBattle();
    void PlayNextPageLevel();

    void UpdateVolume();
    void SoundBackground();

    // The weapon clip for a striking hero or enemy; none for NoneWeapon.
    Clip CharactorWeaponClip(WeaponType weapon) const;
    Clip EnemyWeaponClip(WeaponType weapon) const;

    // Fades `source` out over half of `duration`, calls `callback`, and fades it back in.
    platform::Sequence IEFadeInSound(platform::AudioSource* source, float duration,
                                     std::function<void()> callback);

    // Fixes the random draws (tests, the simulator).
    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static bool ReadSoundSwitch();
    static void WriteSoundSwitch(bool enable);
    void CreateMissingChannels();
    void PlayOneShotOn(platform::AudioSource* channel, const Clip& audio);
    void PlayLoop(const Clip& audio);
    void StopLoop();
    Clip RandomClip(const ClipList& list);
    void StartMusicFade(std::function<void()> atSilence);

    std::mt19937 random_{std::random_device{}()};
};
