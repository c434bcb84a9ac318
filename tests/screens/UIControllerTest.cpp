/*
 * Drives the screen controller mostly by calling its click handlers and fades directly, then steps
 * an exact number of frames and reads the result. Each test starts as a returning player at the
 * menu, with its own fixture. The frame counts matter: at 60 frames a second they pin down how
 * long an animation lasts and what holds halfway through it. The sound and music tests also
 * compare the stored switches with the live sound manager and the button pictures.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ScreensFixture.h"
#include "ui/UIController.h"

namespace {

using screenstest::GameFixture;

TEST(ScreenFades, FadeInWithNoTimeSetsTheTargetAndCallsBackAtOnce) {
    GameFixture f(false);
    platform::Image& image = *f.game.ui->hintObj;
    image.SetColor({1, 0, 0, 0.9f});
    bool called = false;
    f.game.ui->FadeIn(0.4f, &image, 0, Callback<>([&] { called = true; }));
    // No frame has run since the call, so a time of 0 has to finish inside FadeIn itself.
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(image.color().a, 0.4f);
    // Red was set to 1 beforehand to show that the fade changes the alpha and leaves the colour
    // alone.
    EXPECT_FLOAT_EQ(image.color().r, 1);
}

TEST(ScreenFades, DimPanelFadesToItsAlphaAndBackThenHides) {
    GameFixture f(false);
    platform::Image& panel = *f.game.ui->panelPopup;
    f.game.ui->FadeInPanel();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.color().a, 0);  // always from 0
    // The whole fade takes 12 frames, 0.2 seconds, and is linear: after 6 of them the alpha is
    // half of kPanelAlpha.
    f.app.RunFrames(6);
    EXPECT_NEAR(panel.color().a, UIController::kPanelAlpha / 2, 1e-3);
    f.app.RunFrames(6);
    EXPECT_FLOAT_EQ(panel.color().a, UIController::kPanelAlpha);
    f.game.ui->FadeOutPanel();
    f.app.RunFrames(6);
    EXPECT_NEAR(panel.color().a, UIController::kPanelAlpha / 2, 0.02);
    // The panel stays active while it fades and is switched off only at the end.
    EXPECT_TRUE(panel.gameObject().activeSelf());
    f.app.RunFrames(6);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST(ScreenFades, FadeOutWithNoTimeEndsInsteadOfDividingByZero) {
    GameFixture f(false);
    platform::Image& image = *f.game.ui->hintObj;
    bool done = false;
    f.game.ui->FadeOut(&image, 0, [&] { done = true; });
    // Unlike the fade in above, the end is looked for after one frame, not straight after the
    // call.
    f.app.RunFrame();
    EXPECT_TRUE(done);
}

TEST(SoundButton, TogglingTwiceRestoresTheSwitchAndThePicture) {
    GameFixture f(false);
    UIController& ui = *f.game.ui;
    EXPECT_EQ(ui.soundImage->sprite(), ui.soundEnableSprite);
    ui.OnSoundButtonClick();
    // One click has to reach three places: the stored setting, the running sound manager and the
    // picture.
    EXPECT_FALSE(SectionSettings::SoundEnable());
    EXPECT_FALSE(SoundManager::instance->soundEnable);
    EXPECT_EQ(ui.soundImage->sprite(), ui.soundDisableSprite);
    ui.OnSoundButtonClick();
    EXPECT_TRUE(SectionSettings::SoundEnable());
    EXPECT_EQ(ui.soundImage->sprite(), ui.soundEnableSprite);
}

// The music switch silences the music alone: button clicks and the other effects still
// sound, and the sound switch keeps silencing everything.
TEST(MusicButton, SilencesTheMusicAloneAndAStartWithItOffPlaysNone) {
    {
        // The braces end this app before the second one is built, so the two starts never share a
        // live scene.
        GameFixture f(false);
        UIController& ui = *f.game.ui;
        SoundManager& sound = *SoundManager::instance;
        f.app.RunSeconds(0.5);
        EXPECT_TRUE(sound.backgroundSound->isPlaying());
        EXPECT_EQ(ui.musicImage->sprite(), ui.musicEnableSprite);
        ui.OnMusicButtonClick();
        // The music is given 2.5 seconds to stop before it is checked.
        f.app.RunSeconds(2.5);
        EXPECT_FALSE(SectionSettings::MusicEnable());
        EXPECT_TRUE(SectionSettings::SoundEnable());
        EXPECT_FALSE(sound.backgroundSound->isPlaying());
        EXPECT_EQ(ui.musicImage->sprite(), ui.musicDisableSprite);
        sound.PlayAudioClip(sound.mainButton);
        EXPECT_TRUE(sound.audioSource->isPlaying());
        // Stopping the current track is not enough: a later request for music must also stay
        // silent while the switch is off.
        sound.PlayBackgroundSound(sound.listMusicSelectLevel);  // a screen asking for music
        f.app.RunFrame();
        EXPECT_FALSE(sound.backgroundSound->isPlaying());
    }
    {
        GameFixture f(false, 1, false);  // a start with the music switched off
        f.app.RunSeconds(0.5);
        EXPECT_FALSE(SoundManager::instance->backgroundSound->isPlaying());
        EXPECT_EQ(f.game.ui->musicImage->sprite(), f.game.ui->musicDisableSprite);
        // Switching on has to start the music by itself, even in a run that began without any.
        f.game.ui->OnMusicButtonClick();
        f.app.RunSeconds(0.5);
        EXPECT_TRUE(SoundManager::instance->backgroundSound->isPlaying());
        EXPECT_TRUE(SectionSettings::MusicEnable());
    }
}

TEST(SettingsGroup, ClicksDuringItsHalfSecondAnimationAreDropped) {
    GameFixture f(false);
    UIController& ui = *f.game.ui;
    ui.OnSettingButtonClick();
    EXPECT_TRUE(ui.settingGroupShowing);
    // Half a second is 30 frames, so after 29 the group is still opening. The click is dropped,
    // not queued: one more frame completes the zoom to full size, and only the click after that
    // closes the group.
    f.app.RunFrames(29);
    ui.OnSettingButtonClick();  // still animating
    EXPECT_TRUE(ui.settingGroupShowing);
    f.app.RunFrame();
    EXPECT_EQ(ui.listSettingButton[0]->localScale(), (platform::Vector3{1, 1, 1}));
    ui.OnSettingButtonClick();
    EXPECT_FALSE(ui.settingGroupShowing);
    f.app.RunFrames(30);
    EXPECT_EQ(ui.listSettingButton[0]->localScale(), (platform::Vector3{0, 0, 0}));
    ui.ZoomOutSetting();
    // With no frame between the two calls, the reset must leave both flags clear even right after
    // a zoom out was asked for.
    ui.ResetZoomSetting();
    EXPECT_FALSE(ui.isPlaySettingAnim);
    EXPECT_FALSE(ui.settingGroupShowing);
}

TEST(Singletons, SecondScreenControllerDoesNotTakeOver) {
    GameFixture f(false);
    auto& second = f.app.scene().CreateObject("UIController 2").AddComponent<UIController>();
    (void)second;
    // The first controller keeps the shared pointer while a second one is added to the same scene.
    EXPECT_EQ(UIController::instance, f.game.ui);
}

}  // namespace
