#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "persist/SectionSettings.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/BaseButton.h"

namespace {

// A button with its press feel, the game's sound manager and a count of its action.
class Pulse : public ::testing::Test {
  protected:
    platform::HeadlessApp app;
    SoundManager& sound = app.scene().CreateObject("Sound").AddComponent<SoundManager>();
    platform::GameObject& object = app.scene().CreateObject("button");
    BaseButton& button = object.AddComponent<BaseButton>();
    int actions = 0;

    void SetUp() override {
        object.transform().SetLocalScale({2, 2, 1});
        button.completedAnimCallback.AddListener([this] { ++actions; });
        app.RunFrame();
    }
    int Clicks() {
        int n = 0;
        for (const auto& played : app.engine().Get<platform::AudioService>().headless()->plays())
            if (!played.muted && played.clip == sound.mainButton->name()) ++n;
        return n;
    }
};

TEST_F(Pulse, ActsOneTenthOfASecondAfterThePressWithAClickSound) {
    button.ButtonClick();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(button.isAnimRun);
    app.RunFrames(5);
    EXPECT_EQ(actions, 0);
    app.RunFrame();  // 0.1 s
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button.isAnimRun);
    EXPECT_EQ(object.transform().localScale(), (platform::Vector3{2, 2, 1}));
}

TEST_F(Pulse, GrowsToItsPercentAtTheTopOfThePulse) {
    for (float percent : {110.f, 90.f}) {
        button.percentScale = percent;
        button.ButtonClick();
        app.RunFrames(3);  // 0.05 s: the top
        EXPECT_NEAR(object.transform().localScale().x, 2 * percent / 100, 1e-4) << percent;
        app.RunFrames(5);
        EXPECT_EQ(object.transform().localScale(), (platform::Vector3{2, 2, 1})) << percent;
    }
    EXPECT_EQ(actions, 2);
}

TEST_F(Pulse, PressesDuringThePulseAreDropped) {
    button.ButtonClick();
    app.RunFrames(2);  // 0.03 s later
    button.ButtonClick();
    app.RunFrames(2);
    button.ButtonClick();
    app.RunFrames(10);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Clicks(), 1);
    button.ButtonClick();  // once the pulse is over, presses count again
    app.RunFrames(10);
    EXPECT_EQ(actions, 2);
}

TEST_F(Pulse, SilentWithoutItsSoundOrWithTheSoundSwitchedOff) {
    button.isSound = false;
    button.ButtonClick();
    app.RunFrames(10);
    button.isSound = true;
    sound.soundEnable = false;
    button.ButtonClick();
    app.RunFrames(10);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(actions, 2);
}

// A pulse cut short, by its screen going away or by something stopping every tween of the
// button, leaves the button at rest and ready for its next press.
TEST_F(Pulse, ACutShortPulseNeverLeavesTheButtonDeaf) {
    button.ButtonClick();
    app.RunFrames(2);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(button.isAnimRun);
    EXPECT_EQ(object.transform().localScale(), (platform::Vector3{2, 2, 1}));
    button.ButtonClick();
    app.RunFrames(2);
    platform::Tweens::Kill(object.transform());
    button.ButtonClick();
    app.RunFrames(10);
    EXPECT_EQ(actions, 1);
}

}  // namespace
