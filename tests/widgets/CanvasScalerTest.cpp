/*
 * Checks the factor by which CanvasScaler turns canvas units into screen pixels, and the canvas
 * size that follows from it. The reference is 720 by 1280; match 0 scales by width, 1 by height,
 * and values between blend the two. A scaler can be asked about a given size or, as a component,
 * follow the app's Screen.
 */
#include <gtest/gtest.h>

#include "platform/Vector3.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using platform::CanvasScaler;
using platform::Vector2;

struct ScaleCase {
    Vector2 screen;
    float match;
    float scale;
};

class Scaler : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaler, MapsCanvasUnitsToScreenPixels) {
    const ScaleCase& c = GetParam();
    CanvasScaler scaler(c.match);
    EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The blend is geometric, not a plain average: 1440x640 has ratios 2 and 0.5, giving sqrt(2 * 0.5)
// = 1, and 1440x1280 has 2 and 1, giving sqrt(2) = 1.41421.
INSTANTIATE_TEST_SUITE_P(
    Screens, Scaler,
    ::testing::Values(ScaleCase{{720, 1280}, 0, 1}, ScaleCase{{720, 1280}, 1, 1},
                      ScaleCase{{1080, 1920}, 0.5f, 1.5f},
                      // a tall 9:18 phone: by width 1.5, by height 1.6875
                      ScaleCase{{1080, 2160}, 0, 1.5f}, ScaleCase{{1080, 2160}, 1, 1.6875f},
                      // a 3:4 tablet: by width 2.1333, by height 1.6
                      ScaleCase{{1536, 2048}, 0, 2.13333f}, ScaleCase{{1536, 2048}, 1, 1.6f},
                      // halving one side and doubling the other cancel out half way
                      ScaleCase{{1440, 640}, 0.5f, 1}, ScaleCase{{1440, 1280}, 0.5f, 1.41421f}));

// Canvas size is the screen divided by the factor: 2160 / 1.5 = 1440 by width, 1080 / 1.6875 = 640
// by height.
TEST(Scaler, TallPhoneMatchedByWidthGetsMoreRoomAboveAndBelow) {
    CanvasScaler byWidth(0), byHeight(1);
    Vector2 size = byWidth.CanvasSize({1080, 2160});
    EXPECT_NEAR(size.x, 720, 1e-3f);
    EXPECT_NEAR(size.y, 1440, 1e-3f);
    size = byHeight.CanvasSize({1080, 2160});
    EXPECT_NEAR(size.x, 640, 1e-3f);
    EXPECT_NEAR(size.y, 1280, 1e-3f);
}

TEST(Scaler, MatchStaysBetweenWidthAndHeight) {
    CanvasScaler scaler;
    // Out-of-range values are clamped to the nearer end, not rejected.
    scaler.SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1);
    scaler.SetMatchWidthOrHeight(-1);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0);
}

TEST(Scaler, FollowsTheCurrentScreen) {
    platform::HeadlessApp app;
    auto& scaler = app.scene().CreateObject("canvas").AddComponent<CanvasScaler>(1.f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 1);
    app.engine().Get<platform::Screen>().SetSize({1080, 2160});
    EXPECT_NEAR(scaler.scaleFactor(), 1.6875f, 1e-4f);
    app.engine().Get<platform::Screen>().SetSize({0, 0});  // a minimised window changes nothing
    EXPECT_NEAR(scaler.scaleFactor(), 1.6875f, 1e-4f);
}

}  // namespace
