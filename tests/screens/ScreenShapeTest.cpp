// Every portrait screen from 3:4 to 9:21: the board stays inside the free area between the
// in-game top bar and the bottom edge, and the full-screen panels cover the whole screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/Hole.h"
#include "board/Level.h"
#include "persist/SectionSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreensFixture.h"
#include "ui/BoardFit.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"

namespace {

using screenstest::GameFixture;

// Size in screen pixels; the name only labels failure messages, so a failing pass of the loops
// tells its shape.
struct Shape {
    const char* name;
    float width, height;
};

// The last two have the same ratio, 720/1680 = 1080/2520, so they differ in pixel count alone.
constexpr Shape kShapes[] = {{"3:4", 960, 1280},        {"2:3", 800, 1200},    {"9:16", 720, 1280},
                             {"9:18", 720, 1440},       {"9:19.5", 720, 1560}, {"9:21", 720, 1680},
                             {"9:21 large", 1080, 2520}};

// Screen pixels of the top bar's lower edge, counted from the bottom.
float BarBottom(GameFixture& f) {
    const auto& rect = *f.game.topBar->GetComponent<platform::RectTransform>();
    const platform::Vector2 screen = f.app.engine().Get<platform::Screen>().size();
    const float scale = f.game.canvasScaler->ScaleFactor(screen);
    const float centre = f.game.topBar->transform().position().y;
    // The bar's y counts in canvas units up from the middle of the screen, so half its height is
    // taken off before scaling and half the screen is added after. With a screen 1280 high, scale
    // 1, a centre at 565 and a height of 150, the edge is at 640 + 565 - 75 = 1130.
    return screen.y / 2 + (centre - rect.sizeDelta().y / 2) * scale;
}

TEST(ScreenShapes, EveryLevelStaysBetweenTheTopBarAndTheBottomEdge) {
    for (const Shape& shape : kShapes) {
        // A new fixture for each shape, with every level unlocked, so nothing carries over from
        // the shape before.
        GameFixture f(false, SectionSettings::TotalLevel);
        f.app.engine().Get<platform::Screen>().SetSize({shape.width, shape.height});
        f.game.ui->HideMainMenu();
        int checked = 0;
        for (int id = 1; id <= SectionSettings::TotalLevel; ++id) {
            f.controller().LoadLevel(id);
            f.game.gamePlay->OnOpen();
            f.app.RunFrames(2);
            if (!f.controller().currentLevel) continue;  // not shipped yet
            ++checked;
            // Measured again for each level, after its two frames have run, rather than once per
            // shape.
            const float top = BarBottom(f);
            const platform::Camera& camera = *platform::Camera::main();
            const BoardFit::Bounds b = BoardFit::BoundsOf(*f.controller().currentLevel);
            // The board's bounds are in world units; their lower left and upper right corners go
            // through the main camera to be compared in pixels. The half pixel allowed on each
            // side absorbs rounding.
            const platform::Vector3 low = camera.WorldToScreenPoint({b.minX, b.minY, 0});
            const platform::Vector3 high = camera.WorldToScreenPoint({b.maxX, b.maxY, 0});
            EXPECT_GE(low.x, -0.5f) << shape.name << " level " << id;
            EXPECT_LE(high.x, shape.width + 0.5f) << shape.name << " level " << id;
            EXPECT_GE(low.y, -0.5f) << shape.name << " level " << id;
            EXPECT_LE(high.y, top + 0.5f) << shape.name << " level " << id;
        }
        // Levels that did not load are skipped above, so this floor keeps the test from passing
        // with hardly any board measured.
        EXPECT_GE(checked, 12) << shape.name;
    }
}

TEST(ScreenShapes, ABoardThatFitsStaysWhereItsAuthorPutIt) {
    const BoardFit::Bounds small{-2, -4, 2, 3};
    // The last two arguments are the screen's width over its height and the bar's share of the
    // height. With a half height of 6.4 the view is 12.8 units tall and the bar takes 150/1280 of
    // it, 1.5 units, so the free area ends at 4.9. A top at 3 is below that, and the view stays
    // put.
    const BoardFit::View view = BoardFit::Fit(small, 720.f / 1280, 150.f / 1280);
    EXPECT_FLOAT_EQ(view.orthographicSize, platform::Camera::kDefaultOrthographicSize);
    EXPECT_FLOAT_EQ(view.centre.x, 0);
    EXPECT_FLOAT_EQ(view.centre.y, 0);
    // Reaching under the bar: the camera rises just enough, keeping its size.
    const BoardFit::View raised = BoardFit::Fit({-2, -4, 2, 5.5f}, 720.f / 1280, 150.f / 1280);
    EXPECT_FLOAT_EQ(raised.orthographicSize, platform::Camera::kDefaultOrthographicSize);
    // The top at 5.5 is 0.6 above the free area's 4.9, so the camera rises by 0.6. The bottom at
    // -4 is still in view, as the lower edge moves only to -5.8.
    EXPECT_NEAR(raised.centre.y, 5.5f - 6.4f + 1.5f, 1e-4);
}

TEST(ScreenShapes, FullScreenPanelsCoverTheWholeScreen) {
    for (const Shape& shape : kShapes) {
        GameFixture f(false, 3);
        f.app.engine().Get<platform::Screen>().SetSize({shape.width, shape.height});
        // The fixture ran its first frame at the starting size, so another runs after the resize
        // before the panels are read.
        f.app.RunFrame();
        const platform::Vector2 canvas =
            f.game.canvasScaler->CanvasSize({shape.width, shape.height});
        // Panel sizes are compared in canvas units, not pixels, which is why the screen size first
        // goes through the scaler.
        for (platform::Image* panel : {f.game.ui->panelPopup, f.game.ui->fadeScreen}) {
            panel->gameObject().SetActive(true);
            const auto& rect = *panel->gameObject().GetComponent<platform::RectTransform>();
            EXPECT_GE(rect.sizeDelta().x, canvas.x - 0.5f) << shape.name;
            EXPECT_GE(rect.sizeDelta().y, canvas.y - 0.5f) << shape.name;
        }
    }
}

}  // namespace
