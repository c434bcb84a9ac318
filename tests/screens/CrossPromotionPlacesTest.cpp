// The one cross-promotion view travels between the screens' places: the menu's after start-up
// and on the way home, each popup's shortly after it opens, and out of sight on the way to play.

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "services/CrossAdsEvent.h"
#include "services/CrossAdsPrefab.h"
#include "services/ZMcrossinstall.h"
#include "ui/LosePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

class CrossPromotionPlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        // A returning player: the game opens on the menu.
        SectionSettings::SetFirstOpen(false);
        SectionSettings::SetBiggestPlayLevel(3);
        SectionSettings::SetCurrentLevel(3);
        app.scene().CreateObject("ZMcrossinstall").AddComponent<ZMcrossinstall>();
        game = GameScene::Build(app.scene());
        app.RunFrame();
        view = ZMcrossinstall::Instance()->crossAdsPrefab;
        ASSERT_NE(view, nullptr);
    }

    // Where the view stands now: the anchor whose container holds it, if it is shown.
    const CrossAdsEvent* ShownIn() const {
        if (!view->gameObject().activeSelf()) return nullptr;
        for (const CrossAdsEvent* place :
             {game.ui->crossAds, game.winPopup->crossAds, game.losePopup->crossAds}) {
            if (place && view->transform().parent() == &place->container->transform()) return place;
        }
        return nullptr;
    }
    // Runs until the view is shown in `place`; the seconds that took, or a negative number.
    double SecondsUntilShownIn(const CrossAdsEvent* place, double limit = 3) {
        const double from = app.time().time();
        for (int frame = 0; frame < limit * 60; ++frame) {
            if (ShownIn() == place) return app.time().time() - from;
            app.RunFrame();
        }
        return -1;
    }

    platform::HeadlessApp app;
    GameScene::Parts game;
    CrossAdsPrefab* view = nullptr;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(CrossPromotionPlaces, EveryScreenHasItsOwnPlace) {
    const CrossAdsEvent* places[] = {game.ui->crossAds, game.winPopup->crossAds,
                                     game.losePopup->crossAds};
    for (const CrossAdsEvent* place : places) {
        ASSERT_NE(place, nullptr);
        ASSERT_NE(place->container, nullptr);
        EXPECT_EQ(place->gameObject().name(), "CrossAds");
    }
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
}

TEST_F(CrossPromotionPlaces, TheViewMovesFromTheMenuToTheWinPopupAndBackHome) {
    // Half a second after start-up, in the menu.
    EXPECT_EQ(ShownIn(), nullptr);
    EXPECT_NEAR(SecondsUntilShownIn(game.ui->crossAds), 0.5, kFrame + 1e-6);

    // Play hides it at once, before the fade covers the screen.
    game.ui->OnPlayButtonClick();
    EXPECT_EQ(ShownIn(), nullptr);
    app.RunSeconds(1);
    ASSERT_EQ(game.controller->currentState, GameController::State::Play);
    EXPECT_EQ(ShownIn(), nullptr);

    game.controller->DoWin();
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 120 && !game.winPopup->gameObject().activeSelf(); ++frame)
            app.RunFrame();
        return game.winPopup->gameObject().activeSelf();
    }());
    EXPECT_NEAR(SecondsUntilShownIn(game.winPopup->crossAds), 0.1, kFrame + 1e-6);

    // Home: the menu takes the view back, and the popup closing behind it leaves it there.
    game.winPopup->OnClickBackToHome();
    app.RunSeconds(0.5);
    EXPECT_FALSE(game.winPopup->gameObject().activeSelf());
    EXPECT_TRUE(game.ui->menuObj->activeSelf());
    EXPECT_EQ(ShownIn(), game.ui->crossAds);
    app.RunSeconds(1);
    EXPECT_EQ(ShownIn(), game.ui->crossAds);
}

TEST_F(CrossPromotionPlaces, TheLosePopupShowsItAndItsReplayPutsItAway) {
    ASSERT_GT(SecondsUntilShownIn(game.ui->crossAds), 0);
    game.ui->OnClickSelectLevel();  // the level select has no place for it
    EXPECT_EQ(ShownIn(), nullptr);
    app.RunSeconds(1);
    game.controller->LoadLevel(3);
    app.RunFrame();
    game.controller->DoLose();
    EXPECT_GT(SecondsUntilShownIn(game.losePopup->crossAds, 3), 0);
    game.losePopup->OnReplaceButtonClick();
    EXPECT_EQ(ShownIn(), nullptr);
    EXPECT_FALSE(view->gameObject().activeSelf());
    app.RunSeconds(1);
    EXPECT_EQ(ShownIn(), nullptr);
}

}  // namespace
