#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "specials/TapGesture.h"

using platform::Vector3;

namespace {

constexpr float kNear = 1e-3f;

// A hand standing at (2, 1), shown, with its tap loop.
class TapLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        hand.transform().SetLocalPosition(kRest);
        gesture = &hand.AddComponent<TapGesture>();
    }

    // Runs until `seconds` into the loop (frame-exact: the loop began on the frame it showed).
    void RunTo(double seconds) {
        while (app.time().time() - shownAt + 1e-9 < seconds) app.RunFrame();
    }
    void ExpectAt(Vector3 at, float scale) {
        const Vector3 p = hand.transform().localPosition();
        EXPECT_NEAR(p.x, at.x, kNear);
        EXPECT_NEAR(p.y, at.y, kNear);
        EXPECT_NEAR(hand.transform().localScale().x, scale, kNear);
        EXPECT_NEAR(hand.transform().localScale().y, scale, kNear);
    }

    static constexpr Vector3 kRest{2, 1, 0};
    platform::HeadlessApp app;
    platform::GameObject& hand = app.scene().CreateObject("tutorial_hand");
    TapGesture* gesture = nullptr;
    double shownAt = app.time().time();
};

}  // namespace

// Lifted at the start, all the way in and squeezed while held, lifted again and resting at
// the end of each loop; the next loop does the same.
TEST_F(TapLoop, TheHandPressesInAlongItsFingerAndComesBackEveryLoop) {
    const Vector3 pressed = kRest + gesture->press;
    const float small = 1 - gesture->squeeze;
    for (int loop = 0; loop < 2; ++loop) {
        const double at = loop * TapGesture::kPeriod;
        RunTo(at + 0.4);
        ExpectAt(pressed, small);
        RunTo(at + 1.0);
        ExpectAt(kRest, 1);
    }
    EXPECT_FLOAT_EQ(TapGesture::PressAt(0), 0);
    EXPECT_FLOAT_EQ(TapGesture::PressAt(0.42), 1);
    EXPECT_GT(TapGesture::PressAt(0.2), 0);
    EXPECT_LT(TapGesture::PressAt(0.2), 1);
    EXPECT_FLOAT_EQ(TapGesture::PressAt(TapGesture::kPeriod - 0.01), 0);
}

// A hint that puts the hand on another hole mid-press moves the loop there: it rests exactly
// where it was put, and hiding the hand leaves it there too.
TEST_F(TapLoop, AHandPutElsewhereLoopsFromItsNewPlace) {
    RunTo(0.3);
    const Vector3 elsewhere{-1, 3, 0};
    hand.transform().SetLocalPosition(elsewhere);
    RunTo(TapGesture::kPeriod + 0.4);
    ExpectAt(elsewhere + gesture->press, 1 - gesture->squeeze);
    hand.SetActive(false);
    ExpectAt(elsewhere, 1);
}
