// Route search on a board the size of the biggest levels: 40 holes, about 100 one-way links.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "board/Graph.h"
#include "board/Hole.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// An 8 x 5 lattice of holes, slightly jittered like a hand-made board. Neighbours along a row
// are linked both ways (70); every other column leads up, the one beside it down (32).
struct Board {
    platform::HeadlessApp app;
    Dijkstras::Graph* graph = nullptr;
    std::vector<Hole*> holes;
    int links = 0;

    Board() {
        constexpr int kColumns = 8, kRows = 5;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        graph = &app.scene().CreateObject("Graph").AddComponent<Dijkstras::Graph>();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                auto& object = app.scene().CreateObject("Hole" + std::to_string(holes.size()));
                object.transform().SetPosition(
                    {column * 1.6f + jitter(random), row * 2.0f + jitter(random), 0});
                holes.push_back(&object.AddComponent<Hole>());
            }
        graph->m_Nodes = holes;
        auto at = [&](int column, int row) { return holes[row * kColumns + column]; };
        auto link = [&](Hole* from, Hole* to) {
            from->connections.push_back(to);
            ++links;
        };
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column + 1 < kColumns; ++column) {
                link(at(column, row), at(column + 1, row));
                link(at(column + 1, row), at(column, row));
            }
        for (int row = 0; row + 1 < kRows; ++row)
            for (int column = 0; column < kColumns; column += 2) {
                link(at(column, row), at(column, row + 1));
                link(at(column + 1, row + 1), at(column + 1, row));
            }
    }
};

void BM_ShortestPathAcrossTheBoard(benchmark::State& state) {
    Board board;
    Hole* start = board.holes.front();
    Hole* end = board.holes.back();
    size_t length = 0;
    for (auto _ : state) {
        Dijkstras::Path path = board.graph->GetShortestPath(start, end);
        length = path.m_Nodes.size();
        benchmark::DoNotOptimize(path.m_Nodes.data());
    }
    state.counters["holes"] = static_cast<double>(board.holes.size());
    state.counters["links"] = board.links;
    state.counters["route"] = static_cast<double>(length);
}
BENCHMARK(BM_ShortestPathAcrossTheBoard)->Unit(benchmark::kMicrosecond);

// The worst case: the end cannot be reached, so every hole is taken before the search gives up.
void BM_ShortestPathToAnUnreachableHole(benchmark::State& state) {
    Board board;
    Hole* start = board.holes.back();
    Hole* end = board.holes.front();
    for (Hole* hole : board.holes) std::erase(hole->connections, end);
    for (auto _ : state) {
        Dijkstras::Path path = board.graph->GetShortestPath(start, end);
        benchmark::DoNotOptimize(path.m_Nodes.data());
    }
}
BENCHMARK(BM_ShortestPathToAnUnreachableHole)->Unit(benchmark::kMicrosecond);

}  // namespace
