#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListCellView.h"
#include "platform/ui/ListViewDataSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/UIInput.h"

namespace {

using namespace platform;

// A 1080 x 1920 phone: the screen canvas, matched by width, has 1.5 pixels per canvas unit.
class ScreenPresses : public ::testing::Test {
  protected:
    HeadlessApp app;
    Input& input = app.engine().Get<Input>();
    GameObject& canvas = app.scene().CreateObject("canvas");
    int clicks = 0;

    void SetUp() override {
        app.engine().Get<Screen>().SetSize({1080, 1920});
        canvas.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 0);
        canvas.AddComponent<CanvasScaler>(0.f);
    }
    GameObject& Picture(const char* name, GameObject& parent, Vector2 at, Vector2 size) {
        auto& object = app.scene().CreateObject(name, &parent.transform());
        object.AddComponent<RectTransform>(size).SetAnchoredPosition(at);
        object.AddComponent<Image>();
        return object;
    }
    Button& MakeButton(GameObject& parent, Vector2 at) {
        auto& button = Picture("button", parent, at, {200, 100}).AddComponent<Button>();
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }
    // Screen pixels of a canvas point.
    static Vector2 OnScreen(Vector2 canvasPoint) {
        return {540 + canvasPoint.x * 1.5f, 960 + canvasPoint.y * 1.5f};
    }
    void Tap(Vector2 screen) {
        input.Press(screen);
        app.RunFrame();
        input.Release();
        app.RunFrame();
    }
};

TEST_F(ScreenPresses, TapOnAButtonClicksItOnceWhenTheFingerLifts) {
    MakeButton(canvas, {0, -300});
    input.Press(OnScreen({90, -260}));
    app.RunFrame();
    EXPECT_EQ(clicks, 0);
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
    Tap(OnScreen({110, -300}));  // just outside its right edge
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenPresses, TapShorterThanAFrameStillClicks) {
    MakeButton(canvas, {0, 0});
    input.Press(OnScreen({0, 0}));
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenPresses, SlidingOffTheButtonBeforeLiftingCancelsTheClick) {
    MakeButton(canvas, {0, 0});
    input.Press(OnScreen({0, 0}));
    app.RunFrame();
    input.Move(OnScreen({0, 200}));
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenPresses, PressOnTheButtonsIconClicksTheButton) {
    Button& button = MakeButton(canvas, {0, 0});
    Picture("icon", button.gameObject(), {50, 0}, {40, 40});
    Tap(OnScreen({50, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenPresses, DimPanelOnAHigherCanvasShieldsTheButtonsBelow) {
    MakeButton(canvas, {0, 0});
    auto& popupCanvas = app.scene().CreateObject("popup canvas");
    popupCanvas.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 5);
    popupCanvas.AddComponent<CanvasScaler>(0.f);
    auto& panel = Picture("panelPopup", popupCanvas, {0, 0}, {720, 1280});
    Tap(OnScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(OnScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    panel.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    panel.SetActive(false);
    Tap(OnScreen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenPresses, LaterSiblingDrawsOnTopAndTakesThePress) {
    MakeButton(canvas, {0, 0});
    Picture("cover", canvas, {0, 0}, {300, 300});
    Tap(OnScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(app.engine().Get<UIInput>().Raycast(OnScreen({0, 0}))->name(), "cover");
}

TEST_F(ScreenPresses, DisabledButtonTakesThePressButDoesNothing) {
    MakeButton(canvas, {0, 0}).interactable = false;
    Tap(OnScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenPresses, ButtonDestroyedDuringThePressIsNotClicked) {
    Button& button = MakeButton(canvas, {0, 0});
    input.Press(OnScreen({0, 0}));
    app.RunFrame();
    app.scene().Destroy(button.gameObject());
    app.RunFrame();
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 0);
}

struct Rows : ListViewDataSource {
    int* clicks;
    Prefab row = [this](Scene& scene, Transform* parent) -> GameObject& {
        auto& object = scene.CreateObject("row", parent);
        object.AddComponent<RectTransform>(Vector2{720, 275});
        object.AddComponent<Image>();
        object.AddComponent<ListCellView>();
        object.AddComponent<Button>().onClick.AddListener([this] { ++*clicks; });
        return object;
    };
    int GetNumberOfCells(RecyclingListView&) override { return 22; }
    float GetCellViewSize(RecyclingListView&, int) override { return 275; }
    ListCellView* GetCellView(RecyclingListView& list, int, int) override {
        return list.GetCellView(row);
    }
};

// A list of `rows` on `object`, filled and at its top.
RecyclingListView& ShowRows(GameObject& object, Rows& rows) {
    auto& list = object.AddComponent<RecyclingListView>();
    list.SetDataSource(&rows);
    list.ReloadData(0);
    return list;
}

TEST_F(ScreenPresses, DraggingTheLevelListScrollsItAndClicksNoRow) {
    Rows rows;
    rows.clicks = &clicks;
    auto& list = ShowRows(app.scene().CreateObject("scroller", &canvas.transform()), rows);
    int drags = 0;
    list.onBeginDrag.AddListener([&] { ++drags; });

    input.Press(OnScreen({0, 0}));
    app.RunFrame();
    input.Move(OnScreen({0, 6}));  // within the drag threshold of 10 pixels
    app.RunFrame();
    EXPECT_EQ(drags, 0);
    input.Move(OnScreen({0, 100}));
    app.RunFrame();
    input.Move(OnScreen({0, 200}));
    app.RunFrame();
    // The first 6 units lay inside the threshold; the rest scrolled the list.
    EXPECT_NEAR(list.scrollPosition(), 194, 1e-2f);
    // The finger holds still before it lifts: the rows stay where it left them.
    app.RunFrames(20);
    input.Release();
    app.RunFrame();
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list.scrollPosition(), 194, 1);

    Tap(OnScreen({0, 0}));  // a plain tap on a row still clicks it
    EXPECT_EQ(clicks, 1);
}

// Rows flicked upwards glide on after the finger lifts and slow to a stop, further the faster
// the flick; a finger laid on gliding rows stops them without pressing a row.
TEST_F(ScreenPresses, FlickedListGlidesOnSlowsDownAndStopsUnderAFinger) {
    Rows rows;
    rows.clicks = &clicks;
    auto& list = ShowRows(app.scene().CreateObject("scroller", &canvas.transform()), rows);
    input.Press(OnScreen({0, 0}));
    app.RunFrame();
    for (int step = 1; step <= 4; ++step) {  // 40 units a frame: 2,400 units a second
        input.Move(OnScreen({0, 40.f * step}));
        app.RunFrame();
    }
    input.Release();
    app.RunFrame();
    const float lifted = list.scrollPosition();
    EXPECT_GT(list.glideVelocity(), 1000);
    app.RunFrames(10);
    const float gliding = list.scrollPosition();
    EXPECT_GT(gliding, lifted + 100);
    const float speed = list.glideVelocity();
    app.RunFrames(10);
    EXPECT_LT(list.glideVelocity(), speed);  // slowing down

    Tap(OnScreen({0, 0}));
    EXPECT_EQ(list.glideVelocity(), 0);
    EXPECT_EQ(clicks, 0);
    const float stopped = list.scrollPosition();
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(list.scrollPosition(), stopped);
}

// A wheel notch glides one step (150 units) whatever the frame rate; the wheel turned away
// from the player goes back towards the first row, and neither end is passed.
TEST_F(ScreenPresses, WheelOverTheListGlidesAStepPerNotch) {
    auto& listObject = app.scene().CreateObject("scroller", &canvas.transform());
    listObject.AddComponent<RectTransform>(Vector2{720, 1280});
    listObject.AddComponent<Image>();
    Rows rows;
    rows.clicks = &clicks;
    auto& list = ShowRows(listObject, rows);
    input.Scroll(OnScreen({0, 0}), -2);  // towards the player: further down the list
    app.RunFrames(240);
    EXPECT_NEAR(list.scrollPosition(), 2 * list.wheelStep, 1);
    EXPECT_EQ(list.glideVelocity(), 0);
    input.Scroll(OnScreen({0, 0}), 5);
    app.RunFrames(240);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 0);
    // Off the list the wheel turns nothing.
    input.Scroll(OnScreen({0, 900}), -2);
    app.RunFrames(60);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 0);
}

TEST(WorldPresses, ButtonOnAWorldCanvasIsFoundThroughTheMainCamera) {
    HeadlessApp app;
    Camera::CreateMain(app.scene());
    auto& canvas = app.scene().CreateObject("actor canvas");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, 3160);
    canvas.transform().SetPosition({1, 2, 0});
    canvas.transform().SetLocalScale({0.01f, 0.01f, 1});
    auto& object = app.scene().CreateObject("button", &canvas.transform());
    object.AddComponent<RectTransform>(Vector2{100, 100});
    int clicks = 0;
    object.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Input& input = app.engine().Get<Input>();
    input.Press({460, 840});  // world (1, 2)
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
    input.Press({460 + 60, 840});  // 0.6 units to the right: outside the 1 x 1 button
    input.Release();
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
