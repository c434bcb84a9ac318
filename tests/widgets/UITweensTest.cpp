/*
 * Runs tweens on a slider's value and a rectangle's size by advancing the headless app's time,
 * then looks at the state midway and at the end. It also covers the two ways a tween stops early:
 * killed through its target, or its object destroyed.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITweens.h"

namespace {

using namespace platform;

TEST(WidgetTweens, ProgressBarMovesOneSlotInOneAndAHalfSeconds) {
    HeadlessApp app;
    auto& slider = app.scene().CreateObject("sliderIcon").AddComponent<Slider>(0.f, 1.f, 1.f / 3);
    bool done = false;
    UITweens::Value(slider, 2.f / 3, 1.5f).OnComplete([&] { done = true; });
    app.RunSeconds(0.75);
    // No ease is set here, so only the bounds are checked midway, not an exact value.
    EXPECT_GT(slider.value(), 1.f / 3);
    EXPECT_LT(slider.value(), 2.f / 3);
    EXPECT_FALSE(done);
    app.RunSeconds(0.75);
    EXPECT_TRUE(done);
    EXPECT_EQ(slider.value(), 2.f / 3);
}

TEST(WidgetTweens, RectangleGrowsToItsTargetSizeAndCanBeKilledByIt) {
    HeadlessApp app;
    auto& rect = app.scene().CreateObject("panel").AddComponent<RectTransform>(Vector2{0, 0});
    // A linear ease makes the midpoint predictable: 0.1 of 0.2 seconds gives about 150 by 60.
    UITweens::Size(rect, {300, 120}, 0.2f).SetEase(Ease::Linear);
    app.RunSeconds(0.1);
    EXPECT_NEAR(rect.sizeDelta().x, 150, 1);
    EXPECT_NEAR(rect.sizeDelta().y, 60, 1);
    // Kill returns how many tweens it stopped on this target.
    EXPECT_EQ(Tweens::Kill(rect), 1);
    Vector2 stopped = rect.sizeDelta();
    app.RunSeconds(0.2);
    EXPECT_EQ(rect.sizeDelta(), stopped);
    UITweens::Size(rect, {300, 120}, 0.2f);
    app.RunSeconds(0.2);
    EXPECT_EQ(rect.sizeDelta(), (Vector2{300, 120}));
}

TEST(WidgetTweens, SliderTweenEndsWithItsObject) {
    HeadlessApp app;
    auto& slider = app.scene().CreateObject("bar").AddComponent<Slider>(0.f, 1.f, 0.f);
    UITweens::Value(slider, 1, 1);
    app.RunSeconds(0.2);
    app.scene().Destroy(slider.gameObject());
    app.RunSeconds(1.0);  // must not touch the freed slider (the sanitizers would tell)
    EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace
