#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "specials/Dark.h"
#include "specials/EnemyDarkIcon.h"
#include "specials/SpecialsBoard.h"

namespace {

using specialstest::kOneFrame;
using specialstest::SpecialsBoard;

// A dark level: a window of 1200 x 1200 in the cover and icons over its hidden enemies.
class DarkBoard : public ::testing::Test {
  protected:
    SpecialsBoard board;
    Hole& start = board.AddHoleWithSlots("start", {0, 0, 0});
    Hole& marked = board.AddHoleWithSlots("marked", {2, 0, 0});
    Hole& plain = board.AddHoleWithSlots("plain", {4, 0, 0});
    Dark* dark = nullptr;
    double startedAt = 0;

    void SetUp() override {
        board.level->readyPlay = false;
        board.PutHeroAt(start);
        platform::GameObject& object =
            board.app.scene().CreateObject("Dark", &board.level->transform());
        dark = &object.AddComponent<Dark>();
        platform::GameObject& window =
            board.app.scene().CreateObject("circle", &object.transform());
        dark->circle = &window.AddComponent<platform::RectTransform>(platform::Vector2{1200, 1200});
    }

    EnemyDarkIcon& AddIcon(Hole& hole) {
        platform::GameObject& object = board.app.scene().CreateObject("icon", &dark->transform());
        EnemyDarkIcon& icon = object.AddComponent<EnemyDarkIcon>();
        icon.hole = &hole;
        icon.skeletonGraphic = &board.Picture("icon-picture", 0);
        dark->enemyIcons.push_back(&icon);
        return icon;
    }
    static float Alpha(const EnemyDarkIcon& icon) { return icon.skeletonGraphic->color().a; }
    platform::Vector2 Window() const { return dark->circle->sizeDelta(); }
    // Runs the frame in which the dark component starts.
    void Begin() {
        startedAt = board.app.time().time();
        board.Begin();
    }
    // Game time since the dark component started, once `condition` holds; -1 if it never does.
    double SinceStartWhen(const std::function<bool()>& condition) {
        if (board.SecondsUntil(condition) < 0) return -1;
        return board.app.time().time() - startedAt;
    }
    // Starts the dark component and waits for the opening to finish.
    void Settle() {
        Begin();
        ASSERT_GE(board.SecondsUntil([&] { return board.level->readyPlay; }), 0);
        board.app.RunSeconds(EnemyDarkIcon::kFadeTime + kOneFrame);
    }
};

TEST_F(DarkBoard, WindowClosesAndLevelTakesTapsAfter2_35Seconds) {
    EnemyDarkIcon& first = AddIcon(marked);
    EnemyDarkIcon& second = AddIcon(plain);
    Begin();

    // Nothing moves for the first 0.1 s + 1.5 s.
    const double moves = SinceStartWhen([&] { return Window().x != 1200.f; });
    EXPECT_NEAR(moves, 1.6, kOneFrame);
    EXPECT_FALSE(board.level->readyPlay);

    EXPECT_NEAR(SinceStartWhen([&] { return Window().x == 450.f; }), 2.1, kOneFrame);
    EXPECT_EQ(Window().y, 450.f);
    EXPECT_FALSE(board.level->readyPlay);
    EXPECT_EQ(Alpha(first), 0.f);

    EXPECT_NEAR(SinceStartWhen([&] { return board.level->readyPlay; }), 2.35, kOneFrame);

    // Every icon fades in together with the level opening for play.
    EXPECT_NEAR(SinceStartWhen([&] { return Alpha(first) == 1.f && Alpha(second) == 1.f; }), 2.6,
                kOneFrame);
}

TEST_F(DarkBoard, ArrivalFadesTheFirstIconOfTheHoleOnly) {
    EnemyDarkIcon& first = AddIcon(marked);
    EnemyDarkIcon& twin = AddIcon(marked);
    EnemyDarkIcon& elsewhere = AddIcon(plain);
    Settle();

    SpecialsBoard::RaiseMoveToHole(start);  // no icon there
    const double hidden = [&] {
        SpecialsBoard::RaiseMoveToHole(marked);
        return board.SecondsUntil([&] { return Alpha(first) == 0.f; }, 2);
    }();
    EXPECT_NEAR(hidden, EnemyDarkIcon::kFadeTime, kOneFrame);
    board.app.RunSeconds(0.5);
    EXPECT_EQ(Alpha(twin), 1.f);
    EXPECT_EQ(Alpha(elsewhere), 1.f);

    // A second arrival still finds the first icon and leaves the twin alone.
    SpecialsBoard::RaiseMoveToHole(marked);
    board.app.RunSeconds(0.5);
    EXPECT_EQ(Alpha(twin), 1.f);
}

TEST_F(DarkBoard, WinOpensTheWindowWideAndLeavesShownIconsShown) {
    EnemyDarkIcon& reached = AddIcon(marked);
    EnemyDarkIcon& unseen = AddIcon(plain);
    Settle();
    SpecialsBoard::RaiseMoveToHole(marked);
    board.app.RunSeconds(0.5);

    SpecialsBoard::RaiseWin();
    board.app.RunSeconds(Dark::kSizeTime / 2);
    EXPECT_GT(Window().x, 450.f);
    EXPECT_LT(Window().x, 4000.f);
    const double opened = board.SecondsUntil([&] { return Window().x == 4000.f; });
    EXPECT_NEAR(Dark::kSizeTime / 2 + opened, Dark::kSizeTime, kOneFrame);
    EXPECT_EQ(Window().y, 4000.f);
    EXPECT_EQ(Alpha(reached), 0.f);
    EXPECT_EQ(Alpha(unseen), 1.f);
}

TEST_F(DarkBoard, WinWhileTheWindowIsClosingStillOpensItFully) {
    Begin();
    board.app.RunSeconds(1.85);  // halfway through the close
    ASSERT_LT(Window().x, 1200.f);
    SpecialsBoard::RaiseWin();
    board.app.RunSeconds(1);
    EXPECT_EQ(Window().x, 4000.f);
    EXPECT_EQ(Window().y, 4000.f);
}

// The window may stand anywhere in the level, not only under the dark's own object; a dark
// that goes while its window is still closing must not be reached when the closing ends.
TEST_F(DarkBoard, DarkGoneWhileItsWindowClosesIsNotReachedWhenTheClosingEnds) {
    platform::GameObject& cover =
        board.app.scene().CreateObject("cover", &board.level->transform());
    dark->circle = &cover.AddComponent<platform::RectTransform>(platform::Vector2{1200, 1200});
    EnemyDarkIcon& icon = AddIcon(marked);
    icon.transform().SetParent(&cover.transform(), false);
    Begin();
    board.app.RunSeconds(1.85);  // halfway through the close
    ASSERT_LT(Window().x, 1200.f);

    board.app.scene().Destroy(dark->gameObject());
    board.app.RunSeconds(1.5);
    EXPECT_EQ(cover.GetComponent<platform::RectTransform>()->sizeDelta().x, 450.f);
    EXPECT_FALSE(board.level->readyPlay);
    EXPECT_EQ(Alpha(icon), 0.f);
}

TEST_F(DarkBoard, WithoutIconsOnlyTheReadinessWaits) {
    Begin();
    EXPECT_NEAR(SinceStartWhen([&] { return board.level->readyPlay; }), 2.35, kOneFrame);
    SpecialsBoard::RaiseMoveToHole(marked);  // nothing to hide
    board.app.RunFrame();
}

TEST_F(DarkBoard, LeavesTheEventTableWithItsLevel) {
    const auto moveTo = HoleEventDispacher::ListenerCount(EventName::OnMoveToHole);
    const auto win = EventDispacher<>::ListenerCount(EventName::DoWin);
    AddIcon(marked);
    board.Begin();
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnMoveToHole), moveTo + 1);
    EXPECT_EQ(EventDispacher<>::ListenerCount(EventName::DoWin), win + 1);

    board.DestroyLevel();  // while the opening is still pending
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnMoveToHole), moveTo);
    EXPECT_EQ(EventDispacher<>::ListenerCount(EventName::DoWin), win);
    SpecialsBoard::RaiseMoveToHole(marked);
    SpecialsBoard::RaiseWin();
    board.app.RunSeconds(3);  // the opening died with its object
}

}  // namespace
