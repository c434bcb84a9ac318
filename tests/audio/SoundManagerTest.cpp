/*
 * Drives SoundManager and LevelSound on a headless app and checks which clips reach which channel,
 * when and how loud. SoundFixture stores the sound switch if asked, adds the manager, replaces its
 * music lists and runs one frame so that it has started. Tests then call the manager, let frames
 * pass where a fade or a clip's length matters, and read the outcome from the channels'
 * AudioSource state and the plays HeadlessAudio recorded. Music changes take time, so the order of
 * calls and runs within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/LevelSound.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace {

// One frame's length in seconds, used below to turn frame counts into time and as the tolerance
// for fade steps.
constexpr double kFrame = HeadlessApp::kFrame;

// No layer is added, as these tests look at names and timing and not at samples. The default 30 s
// outlasts the music runs below.
AudioClipPtr Clip(const std::string& name, float seconds = 30) {
    ClipRecipe r;
    r.duration = seconds;
    return AudioClip::Make(name, r);
}

// A started sound manager with one-clip music lists, so that every draw is known.
struct SoundFixture {
    // The default -1 leaves the setting unwritten, which is how a first launch looks. The setting
    // has to be stored before the manager is added, and the lists filled before the frame runs, so
    // that both are in place when the manager starts.
    explicit SoundFixture(int storedSwitch = -1) {
        if (storedSwitch >= 0) app.engine().prefs().SetInt("SoundKey", storedSwitch);
        manager = &app.scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        manager->SetRandomSeed(7);
        manager->listMusicMainMenu = {Clip("menu")};
        manager->listMusicSelectLevel = {Clip("select")};
        manager->listMusicGamePlayNormal = {Clip("normal")};
        manager->listMusicGamePlayBoss = {Clip("boss")};
        app.RunFrame();  // Start
    }
    // Names come back in the order the plays were recorded, so a comparison checks sequence as
    // well as content.
    std::vector<std::string> ClipsOn(const std::string& channel) const {
        std::vector<std::string> out;
        for (const auto& p : audio.PlaysOn(channel)) out.push_back(p.clip);
        return out;
    }
    HeadlessApp app;
    HeadlessAudio& audio = *app.engine().Get<AudioService>().headless();
    SoundManager* manager = nullptr;
};

}  // namespace

TEST(SoundManager, FirstManagerIsTheInstanceAndASecondDestroysItself) {
    SoundFixture f;
    EXPECT_EQ(SoundManager::instance, f.manager);
    GameObject& second = f.app.scene().CreateObject("SoundManager (2)");
    second.AddComponent<SoundManager>();
    // The duplicate is marked destroyed as soon as it is added, but it leaves the scene during the
    // next frame. Its id is read before that frame because the reference must not be used
    // afterwards.
    EXPECT_TRUE(second.destroyed());
    const uint64_t id = second.id();
    f.app.RunFrame();
    EXPECT_FALSE(f.app.scene().IsAlive(id));
    EXPECT_EQ(SoundManager::instance, f.manager);
    f.app.scene().Destroy(f.manager->gameObject());
    f.app.RunFrame();
    EXPECT_EQ(SoundManager::instance, nullptr) << "a dead manager must not stay reachable";
}

TEST(SoundManager, SwitchIsReadFromTheSettingsAndWrittenBack) {
    struct Case {
        int stored;  // -1: never stored
        bool enabled;
    } cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
    // Each fixture ends with its iteration, before the next manager is created, so two managers
    // never compete for the instance. The stored 2 reads as off: a value other than 0 is not
    // enough to switch sound on.
    for (const Case& c : cases) {
        SoundFixture f(c.stored);
        EXPECT_EQ(f.manager->SoundEnable(), c.enabled) << "stored " << c.stored;
    }
    SoundFixture f;
    f.manager->SetSoundEnable(false);
    // The fallback -1 differs from both written values, so a setting that was never saved would
    // fail the check.
    EXPECT_EQ(f.app.engine().prefs().GetInt("SoundKey", -1), 0);
    f.manager->SetSoundEnable(true);
    EXPECT_EQ(f.app.engine().prefs().GetInt("SoundKey", -1), 1);
}

TEST(SoundManager, EffectsGoToTheirChannelsAtTheEffectVolume) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayAudioClip(m.mainButton);
    m.PlayAudioClipCharactor(m.charactorFail);
    m.PlayAudioClipEnemy(m.swordEn);
    m.PlayAudioClipBoss(m.wolfAttack);
    m.PlayRandomAudioClipBoss(m.bossAttack);
    m.PlayWin();
    m.PlayLose();
    const auto general = f.ClipsOn("audioSource");
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(general[0], "mainButton");
    // The win and lose clips are drawn at random from lists, so the test compares the name up to
    // the bracket and leaves the index open. A result of 0 from rfind with position 0 means the
    // name starts with that text.
    EXPECT_EQ(general[1].rfind("listDialogWin[", 0), 0u) << general[1];
    EXPECT_EQ(general[2].rfind("listDialogLose[", 0), 0u) << general[2];
    EXPECT_EQ(f.ClipsOn("audioSourceForCharactor"), std::vector<std::string>{"charactorFail"});
    EXPECT_EQ(f.ClipsOn("audioSourceForEnemy"), std::vector<std::string>{"swordEn"});
    ASSERT_EQ(f.ClipsOn("audioSourceForBoss").size(), 2u);
    EXPECT_EQ(f.ClipsOn("audioSourceForBoss")[0], "wolfAttack");
    EXPECT_EQ(f.ClipsOn("audioSourceForBoss")[1].rfind("bossAttack[", 0), 0u);
    for (const auto& p : f.audio.plays()) {
        EXPECT_TRUE(p.oneShot) << p.clip;
        EXPECT_FLOAT_EQ(p.volume, 1.0f) << p.clip;
    }
}

TEST(SoundManager, WeaponClipsFollowTheWeaponAndNoneWeaponHasNone) {
    SoundFixture f;
    struct Case {
        WeaponType weapon;
        const char* hero;
        const char* enemy;
    } cases[] = {
        {WeaponType::Sword, "swordMc", "swordEn"},
        {WeaponType::Archery, "archeryMc", "archeryEn"},
        {WeaponType::Spear, "spearMc", "spearEn"},
        {WeaponType::Mace, "maceMc", "maceEn"},
        {WeaponType::Shield, "shieldMc", "shieldEn"},
        {WeaponType::SwordShield, "swordShieldMc", "swordShieldEn"},
    };
    for (const Case& c : cases) {
        // Both clips are asserted first because the comparisons below dereference them.
        ASSERT_TRUE(f.manager->CharactorWeaponClip(c.weapon));
        ASSERT_TRUE(f.manager->EnemyWeaponClip(c.weapon));
        EXPECT_EQ(f.manager->CharactorWeaponClip(c.weapon)->name(), c.hero);
        EXPECT_EQ(f.manager->EnemyWeaponClip(c.weapon)->name(), c.enemy);
    }
    EXPECT_EQ(f.manager->CharactorWeaponClip(WeaponType::NoneWeapon), nullptr);
    EXPECT_EQ(f.manager->EnemyWeaponClip(WeaponType::NoneWeapon), nullptr);
    // Playing "no clip" is silent rather than a crash.
    f.manager->PlayAudioClipEnemy(f.manager->EnemyWeaponClip(WeaponType::NoneWeapon));
    EXPECT_TRUE(f.audio.plays().empty());
}

TEST(SoundManager, FootstepsAndCrowdShareTheLoopChannel) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayMoving();
    EXPECT_EQ(m.audioSourceLoop->clip(), m.step);
    // Starting the crowd replaces the footsteps on the shared source, so the two loops cannot
    // sound together.
    m.PlayCrownBattle();
    EXPECT_EQ(m.audioSourceLoop->clip(), m.crowdBattle);
    f.app.RunSeconds(10);
    EXPECT_TRUE(m.audioSourceLoop->isPlaying()) << "the crowd loops";
    // Stopping the footsteps stops whatever the loop channel holds.
    m.StopMoving();
    EXPECT_FALSE(m.audioSourceLoop->isPlaying());
    // Stopping also takes the clip off the source, so a later look at the channel finds it empty
    // and not merely silent.
    EXPECT_EQ(m.audioSourceLoop->clip(), nullptr);
    auto loops = f.audio.PlaysOn("audioSourceLoop");
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_TRUE(loops[0].loop && loops[1].loop);
}

TEST(SoundManager, WithTheSwitchOffNothingPlaysAndLoopsAreNotTouched) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayMoving();
    m.soundEnable = false;
    // The footsteps started above are already on record; clearing it makes an empty list mean that
    // nothing happened after the switch went off.
    f.audio.Clear();
    m.PlayAudioClip(m.mainButton);
    m.PlayAudioClipCharactor(m.hotWater);
    m.PlayAudioClipEnemy(m.maceEn);
    m.PlayAudioClipBoss(m.bossDie);
    m.PlayRandomAudioClip(m.listDialogWin);
    m.PlayRandomAudioClipBoss(m.bossAttack);
    m.PlayWin();
    m.PlayLose();
    m.PlayCrownBattle();
    m.PlayNextPageLevel();
    m.PlayBackgroundSound(m.listMusicMainMenu);
    // With the switch off even the stop calls do nothing: no stop is recorded and the footsteps'
    // clip stays on the loop source.
    m.StopMoving();
    m.StopCrownBattle();
    // Running on for half a second would reveal a play that was only delayed, such as one started
    // by a fade.
    f.app.RunSeconds(0.5);
    EXPECT_TRUE(f.audio.plays().empty());
    EXPECT_TRUE(f.audio.stops().empty());
    EXPECT_EQ(m.audioSourceLoop->clip(), m.step);
}

// The first music has nothing to fade from and starts at full volume. The second takes one second
// to fade the old clip out, swaps clips at silence and takes another second to fade in, so the
// volume passes 0.5 at about 0.5 s and again at about 1.5 s.
TEST(SoundManager, FirstMusicPlaysAtOnceAndTheNextCrossFadesOverTwoSeconds) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    AudioSource& music = *m.backgroundSound;
    m.PlayBackgroundSound(m.listMusicMainMenu);
    EXPECT_EQ(f.ClipsOn("backgroundSound"), std::vector<std::string>{"menu"});
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_TRUE(f.audio.plays().back().loop);

    m.PlayBackgroundSound(m.listMusicGamePlayNormal);
    const uint64_t start = f.app.time().frameCount();
    f.app.RunSeconds(0.5);
    EXPECT_NEAR(music.volume(), 0.5f, 0.02f) << "halfway through the fade-out";
    EXPECT_EQ(music.clip()->name(), "menu");
    // The new clip starts at silence, one second after the call.
    ASSERT_TRUE(f.app.RunUntil([&] { return music.clip()->name() == "normal"; }, 2));
    // The swap may land one frame to either side of the full second; the extra 1e-9 absorbs
    // rounding in the multiplication.
    EXPECT_NEAR((f.app.time().frameCount() - start) * kFrame, 1.0, kFrame + 1e-9);
    // A one-second fade raises the volume by one frame's length per frame, so after its first step
    // it is at most kFrame above silence.
    EXPECT_NEAR(music.volume(), 0.0f, kFrame + 1e-6) << "the fade-in takes its first step at once";
    EXPECT_EQ(f.audio.plays().back().clip, "normal");
    f.app.RunSeconds(0.5);
    EXPECT_NEAR(music.volume(), 0.5f, 0.02f) << "halfway through the fade-in";
    // This brings the fade-in to about 1.1 s, past its end, where the volume must rest at exactly
    // full.
    f.app.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_TRUE(music.isPlaying());
}

// The list holds a single clip, so the new draw is the one already playing. A second recorded play
// shows that the manager does not skip the change for that reason; 2.1 s covers the whole
// two-second fade.
TEST(SoundManager, SameListStillCrossFadesToAFreshDraw) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayBackgroundSound(m.listMusicGamePlayNormal);
    m.PlayBackgroundSound(m.listMusicGamePlayNormal);  // a replay of the level
    f.app.RunSeconds(2.1);
    EXPECT_EQ(f.ClipsOn("backgroundSound"), (std::vector<std::string>{"normal", "normal"}));
}

TEST(SoundManager, SwitchOffFadesMusicOutAndOnStartsMenuMusicAtOnce) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayBackgroundSound(m.listMusicGamePlayBoss);
    m.soundEnable = false;
    m.UpdateSoundBG();
    // The checks bracket the end of the one-second fade-out: at 0.95 s the clip is still there, at
    // 1.05 s it is gone. By 2.15 s the silent source is back at full volume.
    f.app.RunSeconds(0.95);
    EXPECT_TRUE(m.backgroundSound->clip()) << "still fading out";
    f.app.RunSeconds(0.1);
    EXPECT_EQ(m.backgroundSound->clip(), nullptr);
    EXPECT_FALSE(m.backgroundSound->isPlaying());
    f.app.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(m.backgroundSound->volume(), 1.0f) << "ready for the next music";

    m.soundEnable = true;
    // No frame runs between this call and the checks, so the menu music has to start within the
    // call. It is the menu list that plays, although the boss music was on before.
    m.UpdateSoundBG();
    EXPECT_EQ(m.backgroundSound->clip()->name(), "menu");
    EXPECT_TRUE(m.backgroundSound->isPlaying());
    EXPECT_FLOAT_EQ(m.backgroundSound->volume(), 1.0f);
}

TEST(SoundManager, CrossFadeAskedMidFadeRestartsFromFullVolume) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    m.PlayBackgroundSound(m.listMusicMainMenu);
    m.PlayBackgroundSound(m.listMusicSelectLevel);
    f.app.RunSeconds(0.5);
    // Confirms that the first fade had really lowered the volume; otherwise the check for a jump
    // back to nearly full would prove nothing.
    ASSERT_LT(m.backgroundSound->volume(), 0.6f);
    m.PlayBackgroundSound(m.listMusicGamePlayNormal);
    EXPECT_GT(m.backgroundSound->volume(), 0.95f) << "first step of the new fade";
    f.app.RunSeconds(2.1);
    // The stopped fade never switched to the select music.
    EXPECT_EQ(f.ClipsOn("backgroundSound"), (std::vector<std::string>{"menu", "normal"}));
}

TEST(SoundManager, PageTurnDoesNotRestartWhilePlaying) {
    SoundFixture f;
    SoundManager& m = *f.manager;
    // The fixture never sets this clip, so the manager must have put it on the source itself.
    ASSERT_TRUE(m.nextPageLevelAudioSource->clip());
    const double length = m.nextPageLevelAudioSource->clip()->length();
    m.PlayNextPageLevel();
    f.app.RunFrames(3);
    m.PlayNextPageLevel();
    EXPECT_EQ(f.audio.PlaysOn("nextPageLevelAudioSource").size(), 1u);
    // Together with the three frames above, this exceeds the clip's length, so the earlier play is
    // over and the next call may start a new one.
    f.app.RunSeconds(length);
    m.PlayNextPageLevel();
    EXPECT_EQ(f.audio.PlaysOn("nextPageLevelAudioSource").size(), 2u);
}

// UpdateVolume does not apply the 0.3 held in volSound: it sets both that field and the music
// source back to 1.
TEST(SoundManager, UpdateVolumeRestoresTheMusicVolume) {
    SoundFixture f;
    f.manager->backgroundSound->SetVolume(0.2f);
    f.manager->volSound = 0.3f;
    f.manager->UpdateVolume();
    EXPECT_FLOAT_EQ(f.manager->volSound, 1.0f);
    EXPECT_FLOAT_EQ(f.manager->backgroundSound->volume(), 1.0f);
}

TEST(LevelSound, WinSoundObeysTheSoundSwitch) {
    SoundFixture f;
    GameObject& level = f.app.scene().CreateObject("Level7");
    auto& level_sound = level.AddComponent<LevelSound>();
    // The source is added after LevelSound and no frame runs in between, so LevelSound cannot rely
    // on having found it at the moment it was itself added.
    auto& source = level.AddComponent<AudioSource>();
    source.SetClip(Clip("levelWin", 1));
    f.manager->soundEnable = false;
    level_sound.PlayWinSound();
    // Plays are looked up by the source's name, which here is that of the game object, "Level7".
    EXPECT_TRUE(f.audio.PlaysOn("Level7").empty());
    f.manager->soundEnable = true;
    level_sound.PlayWinSound();
    EXPECT_EQ(f.ClipsOn("Level7"), std::vector<std::string>{"levelWin"});
}
