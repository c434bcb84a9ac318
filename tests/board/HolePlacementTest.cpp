/*
 * Checks where a hole puts groups of figures, first in the slot tables and then through Hole
 * itself. A list of game objects follows the general pattern, a list of skeleton views takes one
 * side of a fight, and two such lists set up a whole fight with the hero's side delayed. The
 * fixture supplies a hole with slots and figures parked away from it, and the tests run frames
 * until glides are over before comparing positions. The last tests call Fighting and DoLose with
 * occupants that record the calls or ignore them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "board/Attackable.h"
#include "board/HolePlacement.h"
#include "platform/skeleton/SkeletonView.h"

using platform::GameObject;
using platform::SkeletonView;
using platform::Vector3;
using Slots = std::vector<int>;

namespace {

// An occupant that remembers what its hole asked of it.
class RecordingOccupant : public Attackable {
  public:
    // Keeps the argument of each call, so a test can check both how often the occupant was called
    // and with what count.
    std::vector<int> fights;
    int losses = 0;
    void Fighting(int fightingCount) override { fights.push_back(fightingCount); }
    void DoLose() override { ++losses; }
};

// An occupant with nothing to answer, like a trap.
class SilentOccupant : public Attackable {};

// std::span has no equality operator, so the slots are copied into a vector that EXPECT_EQ can
// compare and print.
Slots ToVector(std::span<const int> slots) {
    return {slots.begin(), slots.end()};
}

}  // namespace

TEST(HolePlacementTables, GeneralPatternForEachGroupSize) {
    // The position in this list is the group size: three objects take slots 3, 7 and 5, in that
    // order. Zero, seven and eight have no pattern and give an empty span.
    const std::vector<Slots> expected = {
        {}, {4}, {3, 5}, {3, 7, 5}, {0, 6, 2, 8}, {1, 3, 4, 5, 7}, {0, 1, 3, 5, 7, 8}, {}, {}};
    for (int count = 0; count < static_cast<int>(expected.size()); ++count)
        EXPECT_EQ(ToVector(HolePlacement::GeneralSlots(count)), expected[count])
            << count << " objects";
    // A negative size must be caught before it is used as an index.
    EXPECT_TRUE(HolePlacement::GeneralSlots(-1).empty());
}

TEST(HolePlacementTables, FightPatternForEachSideAndSize) {
    struct Case {
        int count;
        Slots hero;
        Slots occupant;
    };
    // The hero's side fills 6, 3, 0 and the occupant's side 8, 5, 2. Only the occupant has a
    // pattern for four, which adds slot 4, and five has none on either side.
    const Case cases[] = {
        {0, {}, {}},           {1, {3}, {5}}, {2, {6, 0}, {8, 2}}, {3, {6, 3, 0}, {8, 5, 2}},
        {4, {}, {8, 5, 2, 4}}, {5, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToVector(HolePlacement::FightSlots(c.count, true)), c.hero) << c.count;
        EXPECT_EQ(ToVector(HolePlacement::FightSlots(c.count, false)), c.occupant) << c.count;
    }
}

// Holds one hole with its slots; each test makes its own figures and moves them only through that
// hole.
class Placement : public BoardFixture {
  protected:
    void SetUp() override {
        hole = &AddHole("Hole", {3, 2, 0.5f});
        AddSlots(*hole);
    }

    // All objects of a group start on the same point, so one position is enough to check that none
    // has moved. Names repeat between calls, so tests keep the returned pointers and do not look
    // objects up by name.
    std::vector<GameObject*> MakeObjects(int count, Vector3 at = {-5, -5, 0}) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            GameObject& object = app.scene().CreateObject("Figure" + std::to_string(i));
            object.transform().SetPosition(at);
            objects.push_back(&object);
        }
        return objects;
    }

    // The element type picks the overload of Place, and with it the meaning of the bool: for game
    // objects it says whether to glide, for skeleton views whether this is the hero's side.
    std::vector<SkeletonView*> MakeFigures(int count, Vector3 at) {
        std::vector<SkeletonView*> figures;
        for (GameObject* object : MakeObjects(count, at))
            figures.push_back(&object->AddComponent<SkeletonView>());
        return figures;
    }

    Vector3 SlotPosition(int index) const { return hole->listSlot[index]->transform().position(); }

    template <class T>
    void ExpectOnSlots(const std::vector<T*>& figures, const Slots& slots) {
        // Figures are matched to slots by order, so the sizes must agree before slots[i] is read.
        // A failed ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_EQ(figures.size(), slots.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            const Vector3 at = figures[i]->transform().position();
            const Vector3 want = SlotPosition(slots[i]);
            // A glide adds up float steps, so each coordinate is compared with a tolerance of a
            // few rounding units.
            EXPECT_FLOAT_EQ(at.x, want.x) << "figure " << i << " on slot " << slots[i];
            EXPECT_FLOAT_EQ(at.y, want.y) << "figure " << i << " on slot " << slots[i];
            EXPECT_FLOAT_EQ(at.z, want.z) << "figure " << i << " on slot " << slots[i];
        }
    }

    template <class T>
    void ExpectAt(const std::vector<T*>& figures, Vector3 where) {
        // Exact comparison, because a figure that was left alone still has the very position it
        // was given.
        for (T* figure : figures) EXPECT_EQ(figure->transform().position(), where);
    }

    Hole* hole = nullptr;
};

TEST_F(Placement, EachGroupSizeTakesItsGeneralSlotsExactly) {
    const std::vector<Slots> expected = {{4},          {3, 5},          {3, 7, 5},
                                         {0, 6, 2, 8}, {1, 3, 4, 5, 7}, {0, 1, 3, 5, 7, 8}};
    for (int count = 1; count <= 6; ++count) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " objects, animated " << animated);
            auto objects = MakeObjects(count);
            // The same hole takes all twelve groups in turn without being emptied, so totalObj
            // must be replaced by each placement and not added to.
            hole->Place(objects, animated);
            EXPECT_EQ(hole->totalObj, count);
            app.RunSeconds(Hole::kPlaceMoveTime + 2 * platform::HeadlessApp::kFrame);
            ExpectOnSlots(objects, expected[count - 1]);
        }
    }
}

TEST_F(Placement, AnimatedPlacementGlidesForAFifthOfASecondInstantOneJumps) {
    auto glide = MakeObjects(1, {-5, 0, 0});
    auto jump = MakeObjects(1, {-5, 0, 0});
    hole->Place(jump, false);
    // Checked before any frame has run: an instant placement is finished when Place returns.
    ExpectOnSlots(jump, {4});

    hole->Place(glide, true);
    app.RunSeconds(Hole::kPlaceMoveTime / 2);
    const float x = glide[0]->transform().position().x;
    // Halfway through the time the figure must be strictly between start and slot, which rules out
    // both a jump and a late start.
    EXPECT_GT(x, -5.0f);
    EXPECT_LT(x, SlotPosition(4).x);
    app.RunSeconds(Hole::kPlaceMoveTime / 2 + platform::HeadlessApp::kFrame);
    ExpectOnSlots(glide, {4});
}

TEST_F(Placement, SevenObjectsAreAFullHoleAndNothingMoves) {
    for (bool animated : {false, true}) {
        // The log is cleared for each pass, so the message from the instant case cannot satisfy
        // the animated one.
        app.log().Clear();
        auto objects = MakeObjects(7);
        hole->Place(objects, animated);
        app.RunSeconds(0.5);
        // The count is stored even though the group is refused.
        EXPECT_EQ(hole->totalObj, 7);
        EXPECT_TRUE(app.log().Contains("Full hole slot")) << "animated " << animated;
        ExpectAt(objects, {-5, -5, 0});
    }
}

TEST_F(Placement, AnEmptyListIsRejectedToo) {
    // Starting from 3 shows that the 0 below was written by the call.
    hole->totalObj = 3;
    hole->Place(std::vector<GameObject*>{}, false);
    EXPECT_EQ(hole->totalObj, 0);
    EXPECT_TRUE(app.log().Contains("Full hole slot"));
}

TEST_F(Placement, FightSidesTakeTheirColumns) {
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(testing::Message() << count << " figures a side");
        auto heroes = MakeFigures(count, {-5, 0, 0});
        auto occupants = MakeFigures(count, {9, 0, 0});
        // Here the bool chooses the side: true for the hero, false for the occupant. Both glide,
        // so one wait covers them.
        hole->Place(heroes, true);
        hole->Place(occupants, false);
        app.RunSeconds(Hole::kPlaceMoveTime + 2 * platform::HeadlessApp::kFrame);
        ExpectOnSlots(occupants, ToVector(HolePlacement::FightSlots(count, false)));
        if (count < 4)
            ExpectOnSlots(heroes, ToVector(HolePlacement::FightSlots(count, true)));
        else
            ExpectAt(heroes, {-5, 0, 0});  // a hero's group is never four strong
    }
}

// Unlike the general pattern, a fight side without slots writes nothing to the log.
TEST_F(Placement, FightSideWithoutPatternStaysQuietly) {
    auto occupants = MakeFigures(5, {9, 0, 0});
    hole->Place(occupants, false);
    hole->Place(std::vector<SkeletonView*>{}, true);
    app.RunSeconds(0.5);
    ExpectAt(occupants, {9, 0, 0});
    EXPECT_TRUE(app.log().Lines().empty());
}

TEST_F(Placement, FightPutsTheOccupantFirstAndTheHeroAFifthOfASecondLater) {
    auto heroes = MakeFigures(2, {-5, 0, 0});
    auto occupants = MakeFigures(4, {9, 0, 0});
    hole->Place(heroes, occupants);
    // Two frames before the hero is due, the occupants are already on their way.
    app.RunSeconds(Hole::kPlaceMoveTime - 2 * platform::HeadlessApp::kFrame);
    ExpectAt(heroes, {-5, 0, 0});
    EXPECT_NE(occupants[0]->transform().position(), (Vector3{9, 0, 0})) << "occupants set off";
    // Now two frames past the hero's start: the occupants have landed, while the hero is between
    // his old place and slot 6.
    app.RunSeconds(4 * platform::HeadlessApp::kFrame);
    ExpectOnSlots(occupants, {8, 5, 2, 4});
    EXPECT_NE(heroes[0]->transform().position(), (Vector3{-5, 0, 0})) << "the hero sets off";
    EXPECT_NE(heroes[0]->transform().position(), SlotPosition(6)) << "and glides there";
    app.RunSeconds(Hole::kPlaceMoveTime);
    ExpectOnSlots(heroes, {6, 0});
}

TEST_F(Placement, HoleThatKeepsItsOccupantStillMovesTheHero) {
    // Turns off only the occupant's move; the hero still waits his turn first, which is why two
    // move times are run.
    hole->placeWhenAttack = false;
    auto heroes = MakeFigures(1, {-5, 0, 0});
    auto occupants = MakeFigures(2, {9, 0, 0});
    hole->Place(heroes, occupants);
    app.RunSeconds(2 * Hole::kPlaceMoveTime + 2 * platform::HeadlessApp::kFrame);
    ExpectAt(occupants, {9, 0, 0});
    ExpectOnSlots(heroes, {3});
}

TEST_F(Placement, HeroNeverArrivesInAHoleThatIsGone) {
    auto heroes = MakeFigures(1, {-5, 0, 0});
    hole->Place(heroes, std::vector<SkeletonView*>{});
    // The hero's move is still waiting at this point and must end with the hole. The 0.6 seconds
    // run next would cover both the wait and the glide.
    app.scene().Destroy(hole->gameObject());
    app.RunSeconds(0.6);
    ExpectAt(heroes, {-5, 0, 0});
}

TEST_F(Placement, MissingSlotLeavesThatFigureAndBlamesTheHole) {
    Hole& small = AddHole("Small", {0, 0});
    AddSlots(small, 5);  // slots 0..4 only
    auto objects = MakeObjects(4);
    small.Place(objects, false);  // wants 0, 6, 2, 8
    // The missing slots are skipped one by one: slot 2 is still filled after slot 6 was not found,
    // so one gap does not end the placement.
    EXPECT_EQ(objects[0]->transform().position(), small.listSlot[0]->transform().position());
    EXPECT_EQ(objects[1]->transform().position(), (Vector3{-5, -5, 0}));
    EXPECT_EQ(objects[2]->transform().position(), small.listSlot[2]->transform().position());
    EXPECT_EQ(objects[3]->transform().position(), (Vector3{-5, -5, 0}));
    EXPECT_TRUE(app.log().Contains("Hole 'Small' has no slot 6"));
    EXPECT_TRUE(app.log().Contains("Hole 'Small' has no slot 8"));
}

TEST_F(Placement, FightingClearsTheHoleAndSetsTheOccupantOn) {
    auto& occupant = app.scene().CreateObject("Enemy").AddComponent<RecordingOccupant>();
    hole->enemyAttackable = &occupant;
    hole->Fighting(4);
    EXPECT_TRUE(hole->passing);
    // The count reaches the occupant unchanged, in a single call.
    EXPECT_EQ(occupant.fights, std::vector<int>{4});
}

TEST_F(Placement, LosingClearsTheHoleAndFellsTheOccupantWithoutMovingTheHero) {
    auto& occupant = app.scene().CreateObject("Enemy").AddComponent<RecordingOccupant>();
    hole->enemyAttackable = &occupant;
    hole->DoLose(false);
    EXPECT_TRUE(hole->passing);
    EXPECT_EQ(occupant.losses, 1);
    EXPECT_TRUE(occupant.fights.empty());
}

TEST_F(Placement, LosingWorksForHolesWithATrapOrNothing) {
    auto& trap = app.scene().CreateObject("Trap").AddComponent<SilentOccupant>();
    hole->enemyAttackable = &trap;
    hole->DoLose(false);
    EXPECT_TRUE(hole->passing);

    Hole& empty = AddHole("Empty", {0, 0});
    // No occupant has been given to this hole, so both calls must cope without one and still mark
    // it as passed.
    empty.DoLose(false);
    empty.Fighting(2);
    EXPECT_TRUE(empty.passing);
}
