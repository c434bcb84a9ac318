/*
 * Checks how the main camera converts between world units and screen pixels, and when
 * Camera::main() finds it. The tests create a camera in a headless app, vary the screen, render
 * target or transform, and compare the results with worked numbers. The z of a screen point is the
 * distance in front of the camera, which is what allows a conversion to be undone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

using platform::Camera;
using platform::Vector2;
using platform::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The orthographic size is half the view height: 2 * 6.4 = 12.8 units over 1280 pixels gives 100
// pixels per unit, and 12.8 * 0.5625 = 7.2 units of width. So {1, -2} lands at 360 + 100, 640 -
// 200.
TEST(MainCamera, ShowsSevenPointTwoByTwelvePointEightUnitsAtTheReferenceScreen) {
    platform::HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.4f);
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 100);
    EXPECT_NEAR(camera.viewSize().x, 7.2f, 1e-5f);
    EXPECT_NEAR(camera.viewSize().y, 12.8f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
    // Screen origin at the lower left, y up.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    ExpectNear(camera.WorldToScreenPoint({-3.6f, -6.4f, 0}), {0, 0, 10});
    ExpectNear(camera.WorldToScreenPoint({3.6f, 6.4f, 0}), {720, 1280, 10});
    ExpectNear(camera.WorldToScreenPoint({1, -2, 0}), {460, 440, 10});
}

TEST(MainCamera, LowerActorsGetHigherDrawingOrder) {
    platform::HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    // Screen y grows upwards, so subtracting it puts lower actors in front: y -2 is pixel 440 and
    // gives 3360, y 0 is pixel 640 and gives 3160.
    auto order = [&](float worldY) {
        return static_cast<int>(std::lround(3800 - camera.WorldToScreenPoint({0, worldY, 0}).y));
    };
    EXPECT_EQ(order(-2), 3360);
    EXPECT_EQ(order(0), 3160);
    EXPECT_GT(order(-2.5f), order(-2));
}

TEST(MainCamera, ScreenPressAtDepthZeroLandsOnTheCameraPlane) {
    platform::HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    // Depth 0 gives the camera's own z of -10; a press must carry depth 10 to reach the board at z
    // 0.
    ExpectNear(camera.ScreenToWorldPoint({460, 440, 0}), {1, -2, -10});
    ExpectNear(camera.ScreenToWorldPoint({460, 440, 10}), {1, -2, 0});
}

struct RoundTripCase {
    Vector2 screen;
    Vector3 cameraPosition;
    float cameraAngle;
    Vector3 world;
};

class CameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenPointMapsBackToTheSameWorldPoint) {
    const RoundTripCase& c = GetParam();
    platform::HeadlessApp app;
    app.engine().Get<platform::Screen>().SetSize(c.screen);
    Camera& camera = Camera::CreateMain(app.scene());
    camera.transform().SetPosition(c.cameraPosition);
    camera.transform().SetEulerAngles({0, 0, c.cameraAngle});
    Vector3 screen = camera.WorldToScreenPoint(c.world);
    ExpectNear(camera.ScreenToWorldPoint(screen), c.world);
}

// Covers the reference screen, a taller one, a wider one with a shifted camera, and a camera
// turned by 30 degrees; world z differs too, so depth must survive the trip.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRoundTrip,
    ::testing::Values(RoundTripCase{{720, 1280}, {0, 0, -10}, 0, {1.5f, -2.25f, 0}},
                      RoundTripCase{{1080, 2160}, {0, 0, -10}, 0, {-3, 5, 1}},
                      RoundTripCase{{1536, 2048}, {2, -1, -10}, 0, {0.3f, 0.7f, -2}},
                      RoundTripCase{{720, 1280}, {1, 1, -10}, 30, {2, 3, 0}}));

// Height stays 12.8 units, so width shrinks to 12.8 * 0.5 = 6.4 and the top right corner is at
// {3.2, 6.4}.
TEST(MainCamera, TallScreenKeepsTheHeightAndWidensNothing) {
    platform::HeadlessApp app;
    app.engine().Get<platform::Screen>().SetSize({1080, 2160});
    Camera& camera = Camera::CreateMain(app.scene());
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    EXPECT_NEAR(camera.viewSize().x, 6.4f, 1e-5f);
    ExpectNear(camera.WorldToScreenPoint({3.2f, 6.4f, 0}), {1080, 2160, 10});
}

TEST(MainCamera, RenderTargetSizeReplacesTheScreen) {
    platform::HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    camera.SetTargetSize(Vector2{360, 640});
    ExpectNear(camera.WorldToScreenPoint({3.6f, 6.4f, 0}), {360, 640, 10});
    // 640 pixels over 12.8 units.
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 50);
}

TEST(MainCamera, FoundOnlyWhenTaggedActiveAndEnabled) {
    platform::HeadlessApp app;
    EXPECT_EQ(Camera::main(), nullptr);
    app.scene().CreateObject("capture camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = Camera::CreateMain(app.scene());
    EXPECT_EQ(Camera::main(), &main);
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.gameObject().SetActive(true);
    main.enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again, so that only the destruction can explain the null below.
    main.enabled = true;
    app.scene().Destroy(main.gameObject());
    app.RunFrame();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(MainCamera, ZeroSizesAreRefused) {
    platform::HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    camera.SetOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.4f);
    // One zero side is enough for refusal; the target stays unset and the screen remains in use.
    camera.SetTargetSize(Vector2{0, 640});
    EXPECT_FALSE(camera.targetSize());
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
}

}  // namespace
