#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/Charactor.h"
#include "app/GameScene.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneDrawer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/LosePopup.h"
#include "ui/WinPopup.h"

using namespace platform;

namespace {

const Vector2 kScreen{720, 1280};

size_t ViewTriangles(const DrawList& list) {
    size_t count = 0;
    for (const DrawList& view : list.views()) count += view.triangleCount();
    return count;
}

// The window's corners on the reference screen, from its own rectangle and the canvas.
std::vector<Vector2> WindowOnScreen(const GameObject& window, const Transform& canvas) {
    const RectTransform::Rect r = window.GetComponent<RectTransform>()->rect();
    std::vector<Vector2> corners;
    for (Vector3 corner : {Vector3{r.x, r.y, 0}, Vector3{r.x + r.width, r.y + r.height, 0}}) {
        Vector3 local = canvas.InverseTransformPoint(window.transform().TransformPoint(corner));
        corners.push_back({local.x + kScreen.x / 2, local.y + kScreen.y / 2});
    }
    return corners;
}

class CaptureView : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        game = GameScene::Build(app.scene());
        ASSERT_TRUE(app.RunUntil([&] { return game.controller->currentLevel != nullptr; }, 5));
        app.RunFrames(5);
        if (GetParam())
            game.winPopup->OnOpen(false);
        else
            game.losePopup->OnOpen();
        app.RunSeconds(1.5);  // the level view has flown in and the body faded in
    }

    DrawList DrawMain() { return SceneDrawer(nullptr).Draw(app.scene(), *game.camera, kScreen); }

    HeadlessApp app;
    GameScene::Parts game;
};

}  // namespace

// The solved level is seen only through the popup's window: one view, shown on the window's
// rectangle, holding the copy; the main list itself draws nothing of the copy.
TEST_P(CaptureView, TheMainListHoldsTheCopyOnlyThroughThePopupsWindow) {
    GameObject* window = app.scene().Find("capture_view");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetComponent<CameraView>(), nullptr);
    EXPECT_EQ(window->GetComponent<CameraView>()->camera, game.captureCamera);

    DrawList withCopy = DrawMain();
    ASSERT_EQ(withCopy.views().size(), 1u);
    EXPECT_GT(ViewTriangles(withCopy), 0u);

    // The view's quad covers the window exactly, in one batch of its own.
    const std::vector<Vector2> expected = WindowOnScreen(*window, game.canvas->transform());
    int viewBatches = 0;
    for (const DrawBatch& batch : withCopy.batches()) {
        if (batch.texture != DrawTexture::View) continue;
        ++viewBatches;
        ASSERT_EQ(batch.vertices.size(), 6u);
        for (const DrawVertex& v : batch.vertices) {
            EXPECT_GE(v.position.x, expected[0].x - 0.5f);
            EXPECT_LE(v.position.x, expected[1].x + 0.5f);
            EXPECT_GE(v.position.y, expected[0].y - 0.5f);
            EXPECT_LE(v.position.y, expected[1].y + 0.5f);
        }
    }
    EXPECT_EQ(viewBatches, 1);
    EXPECT_NEAR(withCopy.views()[0].size().x, expected[1].x - expected[0].x, 1);
    EXPECT_NEAR(withCopy.views()[0].size().y, expected[1].y - expected[0].y, 1);

    // Without the copy the window shows nothing, and the main list is just as it was.
    game.controller->currentLevelPrefabForCapture->SetActive(false);
    DrawList withoutCopy = DrawMain();
    EXPECT_EQ(ViewTriangles(withoutCopy), 0u);
    EXPECT_EQ(withoutCopy.triangleCount(), withCopy.triangleCount());
}

// The copy has flown so that the live hero's place lies on boardShowLevel, and that point is
// the middle of what the capture camera shows.
TEST_P(CaptureView, TheCopyLandsWithTheHeroAtTheMiddleOfTheWindow) {
    const Transform* board =
        GetParam() ? game.winPopup->boardShowLevel : game.losePopup->boardShowLevel;
    const GameObject* levelPlay = GetParam() ? game.winPopup->levelPlay : game.losePopup->levelPlay;
    ASSERT_NE(board, nullptr);
    ASSERT_NE(levelPlay, nullptr);
    const Vector3 hero = game.controller->currentLevel->charactor->transform().position();
    const Vector3 at = levelPlay->transform().position();
    EXPECT_NEAR(at.x, board->position().x - hero.x, 1e-3);
    EXPECT_NEAR(at.y, board->position().y - hero.y, 1e-3);
    const Vector3 middle = game.captureCamera->WorldToViewportPoint(board->position());
    EXPECT_NEAR(middle.x, 0.5f, 1e-3);
    EXPECT_NEAR(middle.y, 0.5f, 1e-3);
    // The main camera is not even asked to look at the copy.
    EXPECT_EQ(game.camera->cullingMask >> levelPlay->layer() & 1, 0);
}

// Closing the popup closes the window: nothing of the copy is drawn any more.
TEST_P(CaptureView, AClosedPopupShowsNoWindow) {
    if (GetParam())
        game.winPopup->OnClose();
    else
        game.losePopup->OnClose();
    DrawList list = DrawMain();
    EXPECT_TRUE(list.views().empty());
}

std::string PopupName(const ::testing::TestParamInfo<bool>& popup) {
    return popup.param ? "Win" : "Lose";
}

INSTANTIATE_TEST_SUITE_P(WinAndLose, CaptureView, ::testing::Bool(), PopupName);
