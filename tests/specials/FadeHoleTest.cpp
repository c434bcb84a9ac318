/*
 * Raises OnPassingHole by hand, with no taps or walks, and checks what a FadeHole does with it:
 * passages join the live graph and pictures fade in. The fixture links just start and target, so a
 * route to hidden or beaten can exist only once a part's records have been applied. Tests add
 * their parts before board.Begin(), then raise the event. Routes can be checked straight after the
 * dispatch, while alphas need frames to run first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Graph.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "specials/FadeHole.h"
#include "specials/SpecialsBoard.h"

namespace {

using specialstest::kOneFrame;
using specialstest::SpecialsBoard;

// start <-> target is the board at first; `hidden` (with its enemy) and `beaten` (an enemy
// already passed) join only once the part shown by winning in `target` appears.
class FadeBoard : public ::testing::Test {
  protected:
    SpecialsBoard board;
    Hole& start = board.AddHoleWithSlots("start", {0, 0, 0});
    Hole& target = board.AddHoleWithSlots("target", {2, 0, 0});
    Hole& hidden = board.AddHoleWithSlots("hidden", {4, 0, 0});
    Hole& beaten = board.AddHoleWithSlots("beaten", {2, 2, 0});
    Dijkstras::Graph* graph = nullptr;
    FadeHole* fade = nullptr;

    void SetUp() override {
        graph = &board.level->gameObject().AddComponent<Dijkstras::Graph>();
        // All four holes are graph nodes from the outset, so hidden and beaten are out of reach
        // purely for want of connections.
        graph->m_Nodes = {&start, &target, &hidden, &beaten};
        start.connections = {&target};
        target.connections = {&start};
        board.PutHeroAt(start);
        // Standing under the level's transform ties the FadeHole to the level's life, which the
        // listener count after DestroyLevel relies on.
        fade = &board.app.scene()
                    .CreateObject("FadeHole", &board.level->transform())
                    .AddComponent<FadeHole>();
    }

    // A part shown by `shownBy`: one picture of each kind, and the given passage records.
    // Returns its index (a reference would not survive the next part being added).
    size_t AddPart(Hole& shownBy, std::vector<HoleConnection> records) {
        FadeHoleItem item;
        item.targetHole = &shownBy;
        platform::GameObject& image = board.app.scene().CreateObject("part-image");
        item.targetImage = {&image.AddComponent<platform::Image>()};
        item.targetSkeleton = {&board.Picture("part-figure", 0)};
        item.targetText = {&board.Label("part-label", &board.level->transform())};
        // Pictures start fully transparent, so a part that has not appeared stays at alpha 0 and a
        // finished fade reads 1.
        for (platform::Colored* c : Pictures(item)) c->SetColor({1, 1, 1, 0});
        item.holeConnections = std::move(records);
        fade->fadeHoleItems.push_back(std::move(item));
        return fade->fadeHoleItems.size() - 1;
    }
    static std::vector<platform::Colored*> Pictures(const FadeHoleItem& item) {
        // Takes element 0 of each list, so it fits items built by AddPart, which puts exactly one
        // picture in each.
        return {item.targetImage[0], item.targetSkeleton[0], item.targetText[0]};
    }
    bool AllAt(size_t part, float alpha) const {
        auto pictures = Pictures(fade->fadeHoleItems[part]);
        // The comparison is exact: a part halfway through its fade matches neither 0 nor 1.
        return std::all_of(pictures.begin(), pictures.end(),
                           [alpha](platform::Colored* c) { return c->color().a == alpha; });
    }
    Enemy& HiddenEnemy(Hole& hole) {
        // Both the figures and the health text are hidden, so a test can tell whether each of them
        // comes back.
        Enemy& enemy = board.AddEnemy(hole, 3);
        for (auto* figure : enemy.listenemiesObj) figure->SetColor({1, 1, 1, 0});
        enemy.healthText->SetColor({1, 1, 1, 0});
        return enemy;
    }
    bool Reachable(Hole& from, Hole& to) const {
        // A route lists both of its ends, so anything shorter than two nodes counts as no way
        // through.
        return graph->GetShortestPath(&from, &to).m_Nodes.size() >= 2;
    }
};

TEST_F(FadeBoard, PassagesOpenTheMomentTheHeroWinsInTheTargetHole) {
    const size_t part =
        AddPart(target, {{&target, {&hidden}}, {&hidden, {&target}}, {&hidden, {&beaten}}});
    board.Begin();
    EXPECT_FALSE(Reachable(start, hidden));
    EXPECT_FALSE(Reachable(start, beaten));

    SpecialsBoard::RaisePassingHole(start);  // another hole: nothing opens
    board.app.RunSeconds(0.5);
    EXPECT_FALSE(Reachable(start, hidden));
    EXPECT_TRUE(AllAt(part, 0));

    SpecialsBoard::RaisePassingHole(target);
    // No frame in between: a route searched right now already goes through the new part.
    const auto route = graph->GetShortestPath(&start, &beaten).m_Nodes;
    EXPECT_EQ(route, (std::vector<Hole*>{&start, &target, &hidden, &beaten}));
    EXPECT_TRUE(Reachable(hidden, target));

    // No frame has run since the event, so this measures the fade from the dispatch itself.
    EXPECT_NEAR(board.SecondsUntil([&] { return AllAt(part, 1); }), FadeHoleItem::kFadeTime,
                kOneFrame);
}

TEST_F(FadeBoard, EnemyOfANewHoleShowsUnlessItsHoleIsPassing) {
    Enemy& waiting = HiddenEnemy(hidden);
    Enemy& gone = HiddenEnemy(beaten);
    beaten.passing = true;
    // Both enemies' holes head a record, which leaves the passing flag as the difference between
    // them. target heads one too, although it has no enemy to show.
    AddPart(target, {{&hidden, {&target}}, {&beaten, {&hidden}}, {&target, {&hidden}}});
    board.Begin();

    SpecialsBoard::RaisePassingHole(target);
    board.app.RunSeconds(0.2);
    EXPECT_EQ(waiting.listenemiesObj[0]->color().a, 1.f);
    EXPECT_EQ(waiting.healthText->color().a, 1.f);
    EXPECT_EQ(gone.listenemiesObj[0]->color().a, 0.f);
    EXPECT_EQ(gone.healthText->color().a, 0.f);
}

TEST_F(FadeBoard, OnlyTheFirstPartOfATargetHoleAppears) {
    const size_t first = AddPart(target, {{&target, {&hidden}}});
    // If this part were applied as well, start - target - hidden - beaten would become a route, so
    // the unreachable beaten below proves that its passages stayed out.
    const size_t second = AddPart(target, {{&hidden, {&beaten}}});
    board.Begin();

    SpecialsBoard::RaisePassingHole(target);
    board.app.RunSeconds(0.2);
    EXPECT_TRUE(AllAt(first, 1));
    EXPECT_TRUE(AllAt(second, 0));
    EXPECT_TRUE(Reachable(start, hidden));
    EXPECT_FALSE(Reachable(start, beaten));
}

TEST_F(FadeBoard, PartWithoutPassagesNeverAppears) {
    // The target hole matches, but the record list is empty, and that alone keeps the pictures at
    // alpha 0.
    const size_t part = AddPart(target, {});
    board.Begin();
    SpecialsBoard::RaisePassingHole(target);
    board.app.RunSeconds(0.5);
    EXPECT_TRUE(AllAt(part, 0));
}

TEST_F(FadeBoard, WinningThereAgainAddsThePassagesAgainWithoutChangingRoutes) {
    AddPart(target, {{&target, {&hidden}}, {&hidden, {&beaten}}});
    board.Begin();
    SpecialsBoard::RaisePassingHole(target);
    const auto once = graph->GetShortestPath(&start, &beaten).m_Nodes;
    SpecialsBoard::RaisePassingHole(target);
    // Connections are appended without a check for duplicates, so two wins leave hidden in the
    // list twice. The second edge joins the same two holes and the shortest route stays the same.
    EXPECT_EQ(std::count(target.connections.begin(), target.connections.end(), &hidden), 2);
    EXPECT_EQ(graph->GetShortestPath(&start, &beaten).m_Nodes, once);
}

TEST_F(FadeBoard, DestroyedLevelsPartHearsNothingMore) {
    // Counted after SetUp has created the FadeHole but before the board begins, so the extra
    // listener below shows that it subscribes when it starts, not when it is added.
    const auto before = HoleEventDispacher::ListenerCount(EventName::OnPassingHole);
    AddPart(target, {{&target, {&hidden}}});
    board.Begin();
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnPassingHole), before + 1);
    board.DestroyLevel();
    EXPECT_EQ(HoleEventDispacher::ListenerCount(EventName::OnPassingHole), before);
}

}  // namespace
