/*
 * Tests single UI parts in a headless app: image sizes, rectangles, alpha groups, canvases,
 * buttons, events, sliders and lines. The Widgets fixture creates named objects, under a parent
 * where the rule being tested runs down or up the hierarchy. Button presses run from a table that
 * combines the states deciding whether a click counts.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRegistry.h"

namespace {

using namespace platform;

class Widgets : public ::testing::Test {
  protected:
    HeadlessApp app;
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        return app.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(Widgets, NativeSizeTakesThePictureSizeFromTheRegistry) {
    auto& sprites = app.engine().Get<SpriteRegistry>();
    sprites.Register("bgBig", {180, 190});
    sprites.Register("bgSmall", {120, 126});
    auto& frame = Make("frame");
    auto& rect = frame.AddComponent<RectTransform>(Vector2{10, 10});
    auto& image = frame.AddComponent<Image>(sprites.Get("bgSmall"));
    // Copies the sprite's size into the rectangle once; a later change of sprite does not repeat
    // it.
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), (Vector2{120, 126}));
    image.SetSprite(sprites.Get("bgBig"));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{120, 126}));  // swapping the picture keeps the size
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), (Vector2{180, 190}));
    // An unknown name gives no size to take, so the rectangle keeps 180 by 190.
    image.SetSprite(sprites.Get("never registered"));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), (Vector2{180, 190}));
}

TEST_F(Widgets, NativeSizeGivesARectangleToAnImageWithoutOne) {
    auto& icon = Make("icon");
    // The object has no rectangle yet, so SetNativeSize has to add one before it can store 64 by
    // 80.
    icon.AddComponent<Image>(Sprite{"lock", {64, 80}}).SetNativeSize();
    ASSERT_NE(icon.GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(icon.GetComponent<RectTransform>()->sizeDelta(), (Vector2{64, 80}));
}

TEST_F(Widgets, RectangleSitsOnItsPivotAndAnchoredPositionIsTheLocalPosition) {
    auto& panel = Make("panel");
    auto& rect = panel.AddComponent<RectTransform>(Vector2{200, 100});
    // Pivot (0, 1) is the top left corner, so the rectangle reaches 200 to the right and 100 down
    // from it.
    rect.SetPivot({0, 1});
    EXPECT_EQ(rect.rect(), (RectTransform::Rect{0, -100, 200, 100}));
    panel.transform().SetLocalPosition({5, 6, 7});
    rect.SetAnchoredPosition({30, 40});
    // Only x and y are replaced; the z of 7 set before stays.
    EXPECT_EQ(panel.transform().localPosition(), (Vector3{30, 40, 7}));
    // With its pivot at (30, 40) the panel covers x 30 to 230 and y -60 to 40, so y 50 misses it.
    EXPECT_TRUE(rect.ContainsWorldPoint({100, 0, 0}));
    EXPECT_FALSE(rect.ContainsWorldPoint({100, 50, 0}));
}

TEST_F(Widgets, CanvasGroupAlphaMultipliesDownTheBranch) {
    auto& popup = Make("popup");
    auto& group = popup.AddComponent<CanvasGroup>(0.5f);
    auto& body = Make("body", &popup);
    body.AddComponent<CanvasGroup>(0.5f);
    auto& label = Make("label", &body);
    // The label has no group itself; the two above it give 0.5 * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.25f);
    // Set through the Colored base, a group takes only the alpha, clamped from 1.5 to 1, and its
    // colour reads as white.
    Colored& fadeTarget = group;
    fadeTarget.SetColor({0.1f, 0.2f, 0.3f, 1.5f});  // an overshooting ease
    EXPECT_EQ(fadeTarget.color(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.5f);
}

TEST_F(Widgets, CanvasOfAWidgetIsTheNearestAbove) {
    auto& screen = Make("screen");
    auto& outer = screen.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 1);
    auto& actor = Make("actor", &screen);
    auto& label = actor.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    auto& text = Make("text", &actor);
    // The search starts at the object itself and goes up, so the actor's canvas is met before the
    // screen's.
    EXPECT_EQ(Canvas::Of(text), &label);
    EXPECT_EQ(Canvas::Of(screen), &outer);
    label.SetSortingOrder(3360);
    EXPECT_EQ(label.sortingOrder(), 3360);
}

struct ButtonCase {
    const char* name;
    bool interactable, enabled, active, groupInteractable;
    bool clicks;
};

// Widgets already derives from the googletest Test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class ButtonPress : public Widgets, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPress, RunsItsListenersOnlyWhenItCanTakePresses) {
    const ButtonCase& c = GetParam();
    auto& panel = Make("panel");
    // The group sits on the parent, so the button has to look above itself for it.
    panel.AddComponent<CanvasGroup>().interactable = c.groupInteractable;
    auto& object = Make("button", &panel);
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.interactable = c.interactable;
    button.enabled = c.enabled;
    object.SetActive(c.active);
    // Click returns whether the press was taken, which must agree with the listener's count.
    EXPECT_EQ(button.Click(), c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

// Each refused case turns off exactly one condition, so a failing name points at the check that
// broke.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonPress,
    ::testing::Values(ButtonCase{"Ready", true, true, true, true, true},
                      ButtonCase{"Disabled", false, true, true, true, false},
                      ButtonCase{"ComponentOff", true, false, true, true, false},
                      ButtonCase{"Hidden", true, true, false, true, false},
                      ButtonCase{"GroupBlocks", true, true, true, false, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(UIEventListeners, RunInOrderAndMayRemoveThemselves) {
    UIEvent<int> event;
    std::vector<int> calls;
    // Declared ahead of the listener, which captures it by reference: the id is known only once
    // AddListener has returned.
    UIEvent<int>::ListenerId once = 0;
    once = event.AddListener([&](int v) {
        calls.push_back(v);
        // Removing itself during Invoke must not make the event skip the next listener: the first
        // call still gives 1 and 10, the second only 20.
        event.RemoveListener(once);
    });
    event.AddListener([&](int v) { calls.push_back(v * 10); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
}

TEST_F(Widgets, SliderStaysInItsRangeAndReportsChanges) {
    auto& slider = Make("slider").AddComponent<Slider>(0.f, 1.f, 0.f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(2.f / 3);
    slider.SetValue(2.f / 3);  // no change, no report
    slider.SetValue(1.5f);
    slider.SetValue(-1);
    // 1.5 and -1 are reported as the clamped 1 and 0, not as they were passed.
    EXPECT_EQ(heard, (std::vector<float>{2.f / 3, 1, 0}));
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    slider.SetRange(10, 2);  // backwards
    // The swapped limits become 2 to 10, and the value 0.5 is pulled up to the new minimum.
    EXPECT_FLOAT_EQ(slider.minValue(), 2);
    EXPECT_FLOAT_EQ(slider.value(), 2);
    slider.SetNormalizedValue(0.5f);
    // Halfway through the range: 2 + 0.5 * 8.
    EXPECT_FLOAT_EQ(slider.value(), 6);
}

TEST_F(Widgets, LineKeepsItsPointsAndRefusesWritesPastTheEnd) {
    auto& line = Make("way line").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(line.positionCount(), 3);
    line.SetPositionCount(0);
    EXPECT_TRUE(line.GetPositions().empty());
    line.SetPositionCount(2);
    line.SetPosition(1, {4, 2, 0});
    // Points gained by raising the count start at the origin.
    EXPECT_EQ(line.GetPosition(0), (Vector3{}));
    EXPECT_EQ(line.GetPosition(1), (Vector3{4, 2, 0}));
    // Index 2 is one past the end: the write is dropped and logged, and the line does not grow.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_FALSE(app.log().Lines().empty());
    // A negative count is treated as 0.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
