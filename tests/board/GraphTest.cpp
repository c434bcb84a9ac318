#include <gtest/gtest.h>

#include <stdexcept>

#include "BoardFixture.h"

using Names = std::vector<std::string>;

class ShortestPath : public BoardFixture {};

TEST_F(ShortestPath, StartEqualsEndIsThatHoleAloneWhateverTheConnections) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    LinkBoth(a, b);
    Link(a, a);
    EXPECT_EQ(Route(a, a), Names{"A"});
}

TEST_F(ShortestPath, WeighsStepsByThreeDimensionalDistanceNotByCount) {
    // Three nearly straight steps beat two steps round a wide detour.
    Hole& a = AddHole("A", {0, 0});
    Hole& detour = AddHole("X", {2, 3});
    Hole& p = AddHole("P", {1, 0.1f});
    Hole& q = AddHole("Q", {2, 0.1f});
    Hole& d = AddHole("D", {3, 0});
    Link(a, detour);
    Link(detour, d);
    Link(a, p);
    Link(p, q);
    Link(q, d);
    EXPECT_EQ(Route(a, d), (Names{"A", "P", "Q", "D"}));

    // B is the nearer way on the ground plane but lies deep in z: only a 3D cost avoids it.
    Hole& b = AddHole("B", {1, 0, 10});
    Hole& e = AddHole("E", {2, 0});
    Hole& f = AddHole("F", {1, 1});
    Link(a, b);
    Link(b, e);
    Link(a, f);
    Link(f, e);
    EXPECT_EQ(Route(a, e), (Names{"A", "F", "E"}));
}

TEST_F(ShortestPath, ConnectionsAreOneWay) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Link(a, b);
    EXPECT_EQ(Route(a, b), (Names{"A", "B"}));
    EXPECT_EQ(Route(b, a), Names{"A"});
}

TEST_F(ShortestPath, UnreachableEndComesBackAlone) {
    Hole& start = AddHole("S", {0, 0});
    Hole& island = AddHole("I", {5, 0});
    Hole& end = AddHole("E", {6, 0});
    Hole& near = AddHole("N", {1, 0});
    Link(start, near);
    Link(island, end);  // the end is only reachable from a hole the start cannot reach
    EXPECT_EQ(Route(start, end), Names{"E"});
}

TEST_F(ShortestPath, EndOutsideTheNodeListGivesAnEmptyPath) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Link(a, b);
    graph->m_Nodes.pop_back();
    EXPECT_TRUE(graph->GetShortestPath(&a, &b).m_Nodes.empty());
}

TEST_F(ShortestPath, StartOutsideTheNodeListReachesNothing) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Link(a, b);
    graph->m_Nodes.erase(graph->m_Nodes.begin());
    EXPECT_EQ(Route(a, b), Names{"B"});
}

TEST_F(ShortestPath, MissingHoleIsAnInvalidArgument) {
    Hole& a = AddHole("A", {0, 0});
    EXPECT_THROW(graph->GetShortestPath(nullptr, &a), std::invalid_argument);
    EXPECT_THROW(graph->GetShortestPath(&a, nullptr), std::invalid_argument);
    EXPECT_THROW(graph->GetShortestPath(nullptr, nullptr), std::invalid_argument);
}

// Two equally long ways round a square, through L or through R.
class EqualRoutes : public BoardFixture {
  protected:
    void Build(bool leftFirstInNodes, bool leftFirstInConnections) {
        s = &AddHole("S", {0, 0});
        l = &AddHole("L", {-1, 1});
        r = &AddHole("R", {1, 1});
        e = &AddHole("E", {0, 2});
        if (!leftFirstInNodes) std::swap(graph->m_Nodes[1], graph->m_Nodes[2]);
        if (leftFirstInConnections) {
            Link(*s, *l);
            Link(*s, *r);
        } else {
            Link(*s, *r);
            Link(*s, *l);
        }
        Link(*l, *e);
        Link(*r, *e);
    }
    Hole* s = nullptr;
    Hole* l = nullptr;
    Hole* r = nullptr;
    Hole* e = nullptr;
};

TEST_F(EqualRoutes, TheHoleEarlierInTheNodeListIsExpandedFirstAndKeepsTheEnd) {
    struct Case {
        bool leftFirstInNodes;
        bool leftFirstInConnections;
        Names expected;
    };
    for (const Case& c :
         {Case{true, true, {"S", "L", "E"}}, Case{true, false, {"S", "L", "E"}},
          Case{false, true, {"S", "R", "E"}}, Case{false, false, {"S", "R", "E"}}}) {
        graph->m_Nodes.clear();  // a fresh board of four holes for each case
        Build(c.leftFirstInNodes, c.leftFirstInConnections);
        SCOPED_TRACE(testing::Message() << "left first in nodes " << c.leftFirstInNodes
                                        << ", in connections " << c.leftFirstInConnections);
        EXPECT_EQ(Route(*s, *e), c.expected);
        EXPECT_EQ(Route(*s, *e), c.expected) << "the same query twice must give the same route";
    }
}

TEST_F(ShortestPath, EqualDistancesKeepTheOrderOfThePreviousRound) {
    // X comes before Y in the node list, but Y reaches distance 3 a round earlier than X.
    // After that round Y sorts ahead of X, and the stable re-sort keeps it there once X ties,
    // so Y is expanded first and its way to E is the one kept.
    Hole& s = AddHole("S", {0, 0});
    Hole& x = AddHole("X", {1, 2});
    Hole& y = AddHole("Y", {0, 3});
    Hole& m = AddHole("M", {1, 0});
    Hole& e = AddHole("E", {1.5f, 3.5f});
    Link(s, y);  // 3
    Link(s, m);  // 1
    Link(m, x);  // 1 + 2 = 3
    Link(x, e);
    Link(y, e);  // both sqrt(2.5)
    EXPECT_EQ(Route(s, e), (Names{"S", "Y", "E"}));
}

TEST_F(ShortestPath, UsesAConnectionAddedSinceTheLastSearch) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Hole& c = AddHole("C", {2, 0});
    Link(a, b);
    EXPECT_EQ(Route(a, c), Names{"C"});
    Link(b, c);  // a hidden hole has appeared and opened the way
    EXPECT_EQ(Route(a, c), (Names{"A", "B", "C"}));
}

TEST_F(ShortestPath, LeadsThroughPassingHolesLikeAnyOther) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Hole& c = AddHole("C", {2, 0});
    b.passing = true;
    Link(a, b);
    Link(b, c);
    EXPECT_EQ(Route(a, c), (Names{"A", "B", "C"}));
}

TEST_F(ShortestPath, SkipsAndReportsAConnectionThatLeavesTheBoard) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Hole& c = AddHole("C", {2, 0});
    Hole& stray = AddHole("Stray", {0.5f, 0});
    graph->m_Nodes.pop_back();
    Link(a, stray);
    Link(a, b);
    Link(b, c);
    EXPECT_EQ(Route(a, c), (Names{"A", "B", "C"}));
    EXPECT_TRUE(app.log().Contains("Graph: connection from 'A' leads to a hole outside the board"));
}

TEST_F(ShortestPath, AHoleListedTwiceCountsOnceAndIsReported) {
    Hole& a = AddHole("A", {0, 0});
    Hole& b = AddHole("B", {1, 0});
    Hole& c = AddHole("C", {2, 0});
    graph->m_Nodes.push_back(&b);
    Link(a, b);
    Link(b, c);
    EXPECT_EQ(Route(a, c), (Names{"A", "B", "C"}));
    EXPECT_TRUE(app.log().Contains("Graph: hole 'B' is listed twice"));
}

TEST_F(ShortestPath, NodesIsTheNodeListItself) {
    Hole& a = AddHole("A", {0, 0});
    EXPECT_EQ(&graph->nodes(), &graph->m_Nodes);
    EXPECT_EQ(graph->nodes().front(), &a);
}
