// The special holes and hands on a real tap-to-move level: the level's own taps, walks and
// fights raise the events they hear.

#include <gtest/gtest.h>

#include "levels/Level1_1.h"
#include "levels/VariantBoard.h"
#include "persist/SectionSettings.h"
#include "platform/ui/RectTransform.h"
#include "specials/Dark.h"
#include "specials/EnemyDarkIcon.h"
#include "specials/FadeHole.h"
#include "specials/Teleport.h"
#include "specials/TeleportItem.h"
#include "specials/TutorialLevel1.h"
#include "specials/TutorialLevel2.h"

namespace {

using Board = variantstest::VariantBoard<Level1_1>;

template <class T>
T& AddToLevel(Board& board, const std::string& name) {
    // The component sits under the level and has not started yet, so callers fill in its fields
    // before board.Begin().
    return board.app.scene().CreateObject(name, &board.level->transform()).AddComponent<T>();
}

platform::SkeletonView& Picture(Board& board, const std::string& name, float alpha) {
    platform::SkeletonView& view = board.Figure(name, &board.level->transform());
    view.SetColor({1, 1, 1, alpha});
    return view;
}

// start - marked, with an enemy of the given power in `marked` under a dark cover.
class DarkLevel : public ::testing::Test {
  protected:
    Board board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& marked = board.AddHole("marked", {2, 0, 0});
    EnemyDarkIcon* icon = nullptr;

    // A method with a parameter instead of SetUp, because the enemy's power decides whether the
    // hero wins or falls in marked.
    void Build(int enemyPower) {
        board.Chain({&start, &marked});
        board.PutHeroAt(start);
        board.AddEnemy(marked, enemyPower);
        board.level->listWinHole = {&marked};
        // The level starts closed to taps, and the Dark's opening is what sets this to true. Left
        // true, the early tap in the first test would be accepted.
        board.level->readyPlay = false;
        Dark& dark = AddToLevel<Dark>(board, "Dark");
        dark.circle = &board.app.scene()
                           .CreateObject("circle", &dark.transform())
                           .AddComponent<platform::RectTransform>(platform::Vector2{1500, 1500});
        icon = &AddToLevel<EnemyDarkIcon>(board, "icon");
        icon->hole = &marked;
        icon->skeletonGraphic = &Picture(board, "icon-picture", 0);
        dark.enemyIcons = {icon};
        board.Begin();
    }
};

TEST_F(DarkLevel, TapsBeforeTheDarknessSettlesAreRefused) {
    Build(3);
    // The opening ends 2.35 s after the start: 2.3 s falls just short of it, and the further 0.1 s
    // below brings the clock to 2.4 s, just past it.
    board.app.RunSeconds(2.3);
    board.Press(&marked);
    EXPECT_FALSE(board.level->moving);
    // A refused press raises no OnTap, so whatever listens for taps does not react to it either.
    EXPECT_EQ(board.events.Count(EventName::OnTap), 0);

    board.app.RunSeconds(0.1);
    board.Press(&marked);
    EXPECT_TRUE(board.level->moving);
    EXPECT_EQ(board.events.Count(EventName::OnTap), 1);
}

TEST_F(DarkLevel, IconGoesWhenTheHeroArrivesEvenIfHeThenFalls) {
    Build(20);  // the hero has 10
    board.app.RunSeconds(3);
    // By 3 s the opening (2.35 s) and the icon's fade-in are both over, so an alpha of 0 later on
    // can only come from the arrival.
    ASSERT_EQ(icon->skeletonGraphic->color().a, 1.f);
    board.Press(&marked);
    ASSERT_GE(board.SecondsUntil([&] { return board.level->isLose; }), 0);
    // The arrival in the hole comes before the fight is decided, so the icon has faded out by the
    // time the level is lost.
    EXPECT_EQ(icon->skeletonGraphic->color().a, 0.f);
}

TEST(FadingPartInLevel, WinningInTheTargetOpensTheWayOnAtOnce) {
    Board board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& target = board.AddHole("target", {2, 0, 0});
    Hole& beyond = board.AddHole("beyond", {4, 0, 0});
    // beyond is left out of the chain on purpose, so the part's records are its sole link to the
    // rest of the board.
    board.Chain({&start, &target});
    board.PutHeroAt(start);
    board.AddEnemy(target, 3);
    Enemy& waiting = board.AddEnemy(beyond, 4);
    waiting.listenemiesObj[0]->SetColor({1, 1, 1, 0});
    board.level->listWinHole = {&beyond};
    FadeHole& fade = AddToLevel<FadeHole>(board, "FadeHole");
    FadeHoleItem part;
    part.targetHole = &target;
    // This part has no pictures at all, just passages in both directions. It must still open the
    // way and show the enemy waiting in beyond.
    part.holeConnections = {{&target, {&beyond}}, {&beyond, {&target}}};
    fade.fadeHoleItems = {part};
    board.Begin();

    board.Press(&beyond);  // no way there yet
    // With no route to the pressed hole the hero does not set off, which makes the same press
    // further down a real test of the new passage.
    EXPECT_FALSE(board.level->moving);

    board.Press(&target);
    // Waits for the fight in target to raise the event itself, then allows 0.2 s for the enemy's
    // figure to fade in.
    ASSERT_GE(board.SecondsUntil([&] { return board.events.Count(EventName::OnPassingHole) == 1; }),
              0);
    board.app.RunSeconds(0.2);
    EXPECT_EQ(waiting.listenemiesObj[0]->color().a, 1.f);
    // The first walk has to be over before the next tap, or the press on beyond would come while
    // the hero is still busy.
    ASSERT_GE(board.SecondsUntil([&] { return board.level->compleleMoving; }), 0);

    board.Press(&beyond);
    EXPECT_TRUE(board.level->moving);
    ASSERT_GE(board.SecondsUntil([&] { return board.level->isWin; }), 0);
}

TEST(TeleportInLevel, WalkingIntoTheEntranceEndsTheWalkAtTheExit) {
    Board board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& entrance = board.AddHole("entrance", {2, 0, 0});
    Hole& exit = board.AddHole("exit", {2, 4, 0});
    Hole& after = board.AddHole("after", {4, 4, 0});
    // Two separate chains: no passage joins entrance to exit, so the hero can reach after, the
    // winning hole, only by being carried across.
    board.Chain({&start, &entrance});
    board.Chain({&exit, &after});
    board.PutHeroAt(start);
    board.AddEnemy(after, 3);
    board.level->listWinHole = {&after};
    Teleport& teleport = AddToLevel<Teleport>(board, "Teleport");
    TeleportItem& pair = AddToLevel<TeleportItem>(board, "pair");
    pair.hole1 = &entrance;
    pair.hole2 = &exit;
    pair.hole1Skeleton = &Picture(board, "portal1", 1);
    pair.hole2Skeleton = &Picture(board, "portal2", 1);
    teleport.teleportItems = {&pair};
    board.Begin();

    board.Press(&entrance);
    ASSERT_GE(board.SecondsUntil([&] { return board.level->compleleMoving; }), 0);
    // The jump comes Teleport::kTeleportDelay after the arrival and may fall after the walk counts
    // as complete, so the extra second leaves room for it and for the portals to fade.
    board.app.RunSeconds(1);
    EXPECT_EQ(board.hero->hole, &exit);
    EXPECT_EQ(board.hero->transform().position(), exit.transform().position());
    EXPECT_TRUE(entrance.passing);
    EXPECT_TRUE(exit.passing);

    // after is linked to exit alone, so winning there proves that the level searches its next
    // route from the hole the jump put the hero in.
    board.Press(&after);
    ASSERT_GE(board.SecondsUntil([&] { return board.level->isWin; }), 0);
}

TEST(TutorialInLevel, FirstLevelHandGoesWithTheFirstTap) {
    Board board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& next = board.AddHole("next", {2, 0, 0});
    board.Chain({&start, &next});
    board.PutHeroAt(start);
    board.AddEnemy(next, 3);
    TutorialLevel1& tutorial = AddToLevel<TutorialLevel1>(board, "Tutorial");
    tutorial.tap1Obj = &board.app.scene().CreateObject("hand", &board.level->transform());
    // Hidden by hand first, so finding it active 0.2 s after the start shows that the tutorial
    // brought it up.
    tutorial.tap1Obj->SetActive(false);
    board.Begin();
    board.app.RunSeconds(0.2);
    ASSERT_TRUE(tutorial.tap1Obj->activeSelf());

    board.Press(nullptr);  // the background is no tap
    EXPECT_TRUE(tutorial.tap1Obj->activeSelf());
    board.Press(&next);
    EXPECT_FALSE(tutorial.tap1Obj->activeSelf());
}

TEST(TutorialInLevel, SecondLevelWonByTheFirstWalkNeverShowsTheSecondHand) {
    Board board;
    // Stored before the board begins, so the value is already in place when the tutorial starts.
    ASSERT_TRUE(SectionSettings::SetBiggestPlayLevel(2));
    Hole& start = board.AddHole("start", {0, 0, 0});
    // One unit from start instead of the two used elsewhere here, which keeps the walk short
    // enough for the win to come within the 3.4 s allowed below.
    Hole& next = board.AddHole("next", {1, 0, 0});
    board.Chain({&start, &next});
    board.PutHeroAt(start);
    board.AddEnemy(next, 3);
    // The first hole walked to is also the winning one, so the level ends before a second tap is
    // called for.
    board.level->listWinHole = {&next};
    TutorialLevel2& tutorial = AddToLevel<TutorialLevel2>(board, "Tutorial");
    tutorial.tap1Obj = &board.app.scene().CreateObject("hand1", &board.level->transform());
    tutorial.tap2Obj = &board.app.scene().CreateObject("hand2", &board.level->transform());
    tutorial.tap1Obj->SetActive(false);
    tutorial.tap2Obj->SetActive(false);
    board.Begin();
    board.app.RunSeconds(0.2);

    board.Press(&next);
    EXPECT_FALSE(tutorial.tap1Obj->activeSelf());
    ASSERT_GE(board.SecondsUntil([&] { return board.level->isWin; }, 3.4), 0);
    // Keeps the game running well after the win, so a second hand that was merely delayed would be
    // caught too.
    board.app.RunSeconds(5);
    EXPECT_FALSE(tutorial.tap2Obj->activeSelf());
}

}  // namespace
