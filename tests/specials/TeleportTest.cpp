/*
 * Raises the arrival and win events by hand and checks how a Teleport picks a pair, carries the
 * hero and fades the portals. An arrival marks the pair used during the dispatch, while the jump
 * and the fade follow over later frames, so tests check some results at once and others after
 * running time. A win in a pair's holeToShow brings its portals back without making a used pair
 * usable again. The hero stays where PutHeroAt left him unless a jump moves him, because the
 * raised events involve no walking.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "specials/SpecialsBoard.h"
#include "specials/Teleport.h"
#include "specials/TeleportItem.h"

namespace {

using specialstest::kOneFrame;
using specialstest::SpecialsBoard;

// start - other - h1 ... h2 - reveal, with one pair h1 -> h2 revealed by winning in `reveal`.
class TeleportBoard : public ::testing::Test {
  protected:
    SpecialsBoard board;
    Hole& start = board.AddHoleWithSlots("start", {0, 0, 0});
    Hole& other = board.AddHoleWithSlots("other", {2, 0, 0});
    Hole& h1 = board.AddHoleWithSlots("h1", {4, 0, 0});
    Hole& h2 = board.AddHoleWithSlots("h2", {9, 3, 0});
    Hole& reveal = board.AddHoleWithSlots("reveal", {6, 0, 0});
    Teleport* teleport = nullptr;

    void SetUp() override {
        board.PutHeroAt(start);
        platform::GameObject& object =
            board.app.scene().CreateObject("Teleport", &board.level->transform());
        teleport = &object.AddComponent<Teleport>();
        // The board begins before any pair exists. Tests add pairs to the running Teleport, so it
        // has to read teleportItems when an event arrives, not once at its start.
        board.Begin();
    }

    TeleportItem& AddPair(Hole& entrance, Hole& exit, Hole* shownBy, float alpha = 1) {
        platform::GameObject& object =
            board.app.scene().CreateObject("pair", &teleport->transform());
        TeleportItem& item = object.AddComponent<TeleportItem>();
        item.hole1 = &entrance;
        item.hole2 = &exit;
        item.holeToShow = shownBy;
        // The portal pictures hang under the level, not under the pair's own object.
        item.hole1Skeleton = &board.Picture("portal1", alpha);
        item.hole2Skeleton = &board.Picture("portal2", alpha);
        teleport->teleportItems.push_back(&item);
        return item;
    }

    platform::Vector3 FigurePosition() const {
        // The figures have positions of their own, apart from the hero's transform, so a jump is
        // complete only when both have arrived.
        return board.hero->listCharactorObj.front()->transform().position();
    }
    // Where Place puts a lone figure in `hole`.
    platform::Vector3 LoneSlot(Hole& hole) {
        // A separate probe hole at the same position gives the expected spot without filling a
        // slot of the hole under test.
        Hole& probe = board.AddHoleWithSlots("probe", hole.transform().position());
        platform::GameObject& dummy = board.app.scene().CreateObject("dummy");
        probe.Place({&dummy}, false);
        // Read with no frame run in between, so the dummy must already stand on its slot when
        // Place returns.
        return dummy.transform().position();
    }
};

TEST_F(TeleportBoard, EntranceCarriesHeroAndGroupToExitAQuarterSecondLater) {
    TeleportItem& pair = AddPair(h1, h2, &reveal);
    const platform::Vector3 exitSlot = LoneSlot(h2);
    EXPECT_TRUE(teleport->CanTeleport(&h1));
    EXPECT_TRUE(teleport->CanTeleport(&h2));

    const double arrival = board.app.time().time();
    // The event is all that happens here. The hero has not walked to h1, which is why his hole is
    // still start just below.
    SpecialsBoard::RaiseMoveToHole(h1);
    EXPECT_TRUE(pair.teleported);  // used at once, before the jump
    EXPECT_FALSE(teleport->CanTeleport(&h1));
    EXPECT_EQ(board.hero->hole, &start);

    const double jump = board.SecondsUntil([&] { return board.hero->hole == &h2; });
    // No frame has run since the event, so the time measured is the whole delay from arrival to
    // jump.
    EXPECT_NEAR(jump, Teleport::kTeleportDelay, kOneFrame);
    EXPECT_EQ(board.hero->transform().position(), h2.transform().position());
    EXPECT_TRUE(h1.passing);
    EXPECT_TRUE(h2.passing);
    EXPECT_EQ(pair.hole1Skeleton->color().a, 1.f);  // the portals wait a further 0.25 s

    // The figures need kPlaceMoveTime to walk to their slot after the jump, and two spare frames
    // absorb rounding to whole frames.
    board.app.RunSeconds(Hole::kPlaceMoveTime + 2 * platform::HeadlessApp::kFrame);
    EXPECT_EQ(FigurePosition(), exitSlot);  // the group walked onto its slot in the exit

    ASSERT_GE(board.SecondsUntil([&] {
        return pair.hole1Skeleton->color().a == 0.f && pair.hole2Skeleton->color().a == 0.f;
    }),
              0);
    // Arrival to faded out: 0.25 s to the jump, 0.25 s more, then a 0.25 s fade.
    EXPECT_NEAR(board.app.time().time() - arrival, 0.75, kOneFrame);
}

TEST_F(TeleportBoard, ExitEnteredFromElsewhereKeepsHimThereAndUsesThePair) {
    TeleportItem& pair = AddPair(h1, h2, &reveal);
    // He stands in neither end of the pair, so finding him in h2 later shows that the arrival
    // handling put him there.
    board.PutHeroAt(other);
    const platform::Vector3 exitSlot = LoneSlot(h2);

    SpecialsBoard::RaiseMoveToHole(h2);
    board.app.RunSeconds(0.25 + Hole::kPlaceMoveTime + 3 * platform::HeadlessApp::kFrame);

    EXPECT_EQ(board.hero->hole, &h2);
    EXPECT_EQ(board.hero->transform().position(), h2.transform().position());
    EXPECT_EQ(FigurePosition(), exitSlot);
    EXPECT_TRUE(pair.teleported);
    // Entering by the exit uses up the entrance as well: both holes become passing and neither can
    // teleport any more.
    EXPECT_TRUE(h1.passing);
    EXPECT_TRUE(h2.passing);
    EXPECT_FALSE(teleport->CanTeleport(&h1));
    EXPECT_FALSE(teleport->CanTeleport(&h2));
}

TEST_F(TeleportBoard, UsedPairCarriesNobodyAgain) {
    AddPair(h1, h2, &reveal);
    SpecialsBoard::RaiseMoveToHole(h1);
    board.app.RunSeconds(1);
    ASSERT_EQ(board.hero->hole, &h2);

    // Either end of a used pair must be inert. He is moved to other before each try, since he
    // already stands in h2 and a second jump there would go unnoticed.
    for (Hole* end : {&h1, &h2}) {
        board.PutHeroAt(other);
        SpecialsBoard::RaiseMoveToHole(*end);
        board.app.RunSeconds(1);
        EXPECT_EQ(board.hero->hole, &other) << end->gameObject().name();
        EXPECT_EQ(board.hero->transform().position(), other.transform().position());
        EXPECT_FALSE(teleport->CanTeleport(end));
    }
}

TEST_F(TeleportBoard, WinningInTheChosenHoleRevealsThePortals) {
    TeleportItem& pair = AddPair(h1, h2, &reveal, 0);
    // Set by hand so the test can see the reveal clear it. A win in another hole must leave it
    // alone.
    h1.passing = true;

    SpecialsBoard::RaisePassingHole(other);  // not the revealing hole
    board.app.RunSeconds(0.5);
    EXPECT_EQ(pair.hole1Skeleton->color().a, 0.f);
    EXPECT_TRUE(h1.passing);
    // The message is logged for a win in a hole that reveals nothing, so it does not show that a
    // pair was found.
    EXPECT_TRUE(board.app.log().Contains("Passing Hole"));

    SpecialsBoard::RaisePassingHole(reveal);
    EXPECT_FALSE(h1.passing);  // a stop again at once
    const double shown = board.SecondsUntil([&] {
        return pair.hole1Skeleton->color().a == 1.f && pair.hole2Skeleton->color().a == 1.f;
    });
    EXPECT_NEAR(shown, TeleportItem::kFadeTime, kOneFrame);
    // Revealing shows the portals but does not count as using the pair.
    EXPECT_FALSE(pair.teleported);
}

TEST_F(TeleportBoard, ShowAfterUseBringsPortalsBackButThePairStaysUsed) {
    TeleportItem& pair = AddPair(h1, h2, &reveal);
    SpecialsBoard::RaiseMoveToHole(h1);
    board.app.RunSeconds(1);
    ASSERT_EQ(pair.hole1Skeleton->color().a, 0.f);

    SpecialsBoard::RaisePassingHole(reveal);
    board.app.RunSeconds(0.5);
    EXPECT_EQ(pair.hole1Skeleton->color().a, 1.f);
    EXPECT_EQ(pair.hole2Skeleton->color().a, 1.f);
    // The reveal clears the passing flag even on a used pair, so that flag cannot tell whether the
    // pair still works. CanTeleport goes by teleported, which stays true.
    EXPECT_FALSE(h1.passing);
    EXPECT_TRUE(pair.teleported);
    EXPECT_FALSE(teleport->CanTeleport(&h1));

    // Back to start first: he is in h2 after the first jump, and a repeated one would otherwise
    // look the same as none.
    board.PutHeroAt(start);
    SpecialsBoard::RaiseMoveToHole(h1);
    board.app.RunSeconds(1);
    EXPECT_EQ(board.hero->hole, &start);
}

TEST_F(TeleportBoard, HoleEndingTwoPairsObeysTheFirstOnly) {
    TeleportItem& first = AddPair(h1, h2, &reveal);
    // h1 is the entrance of the first pair and the exit of the second, so the order in
    // teleportItems decides which of them answers for it.
    TeleportItem& second = AddPair(other, h1, &reveal);

    // Both pairs end in h1; the first takes the arrival and the second is never touched.
    SpecialsBoard::RaiseMoveToHole(h1);
    board.app.RunSeconds(1);
    EXPECT_TRUE(first.teleported);
    EXPECT_FALSE(second.teleported);
    EXPECT_EQ(board.hero->hole, &h2);

    // Now h1 looks used although the second pair is not.
    EXPECT_FALSE(teleport->CanTeleport(&h1));
    EXPECT_TRUE(teleport->CanTeleport(&other));
    board.PutHeroAt(start);
    SpecialsBoard::RaiseMoveToHole(h1);
    board.app.RunSeconds(1);
    // The search for h1 stops at the first pair even when that pair is used. It does not go on to
    // the unused second one, so nobody moves.
    EXPECT_FALSE(second.teleported);
    EXPECT_EQ(board.hero->hole, &start);

    // Winning in `reveal` shows only the first pair revealed by it.
    first.hole1Skeleton->SetColor({1, 1, 1, 0});
    // The second pair was never used and its portal is still at alpha 1, so it is hidden by hand
    // to give both pairs the same starting point.
    second.hole1Skeleton->SetColor({1, 1, 1, 0});
    SpecialsBoard::RaisePassingHole(reveal);
    board.app.RunSeconds(0.5);
    EXPECT_EQ(first.hole1Skeleton->color().a, 1.f);
    EXPECT_EQ(second.hole1Skeleton->color().a, 0.f);
}

TEST_F(TeleportBoard, HolesOfNoPairAreIgnored) {
    EXPECT_FALSE(teleport->CanTeleport(&h1));  // no pairs at all
    EXPECT_FALSE(teleport->CanTeleport(nullptr));
    // Raised while teleportItems is still empty, so an arrival has to cope with having no pair to
    // look through.
    SpecialsBoard::RaiseMoveToHole(h1);
    AddPair(h1, h2, &reveal);
    EXPECT_FALSE(teleport->CanTeleport(&other));
    SpecialsBoard::RaiseMoveToHole(other);
    SpecialsBoard::RaisePassingHole(other);
    board.app.RunSeconds(1);
    EXPECT_EQ(board.hero->hole, &start);
    // An arrival or win in a hole outside the pair leaves the pair's own holes untouched as well.
    EXPECT_FALSE(h1.passing);
}

TEST_F(TeleportBoard, IsTheLiveInstanceUntilItsLevelGoes) {
    EXPECT_EQ(Teleport::instance, teleport);
    TeleportItem& pair = AddPair(h1, h2, &reveal);
    SpecialsBoard::RaiseMoveToHole(h1);  // a jump is pending when the level goes
    board.DestroyLevel();

    EXPECT_EQ(Teleport::instance, nullptr);
    // The expected count is a plain zero, not a difference, which holds as long as nothing else
    // alive in the test listens for these two events.
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnMoveToHole), 0u);
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnPassingHole), 0u);
    (void)pair;
    board.app.RunSeconds(1);  // the pending jump died with the level: nothing to crash on
}

}  // namespace
