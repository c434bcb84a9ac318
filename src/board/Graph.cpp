#include "board/Graph.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "board/Hole.h"
#include "platform/Log.h"
#include "platform/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Dijkstras {

namespace {

constexpr int kNone = -1;

// Working state of one search. Holes are addressed by their index in the node list so that
// the distance and predecessor tables are plain arrays.
struct Search {
    std::vector<Hole*> holes;
    std::vector<platform::Vector3> positions;
    std::vector<float> distance;
    std::vector<int> predecessor;
    std::vector<int> unvisited;  // indices; the live part starts at `head`
    std::unordered_map<const Hole*, int> indexOf;
    size_t head = 0;
};

std::string NameOf(const Hole* hole) {
    return hole->gameObject().name();
}

// A hole listed twice would otherwise split into two entries with separate distances; the
// first listing counts, and the level file gets blamed in the log.
void BuildWorkingSet(const std::vector<Hole*>& nodes, Search& s) {
    s.holes.reserve(nodes.size());
    s.indexOf.reserve(nodes.size() * 2);
    for (Hole* hole : nodes) {
        if (!hole) continue;
        auto [it, added] = s.indexOf.emplace(hole, static_cast<int>(s.holes.size()));
        if (!added) {
            platform::Log::Error("Graph: hole '" + NameOf(hole) + "' is listed twice");
            continue;
        }
        s.holes.push_back(hole);
        s.positions.push_back(hole->transform().position());
    }
    const size_t n = s.holes.size();
    s.distance.assign(n, std::numeric_limits<float>::max());
    s.predecessor.assign(n, kNone);
    s.unvisited.resize(n);
    for (size_t i = 0; i < n; ++i) s.unvisited[i] = static_cast<int>(i);
}

// Stable: holes at equal distance keep the order of the previous round. Insertion sort is
// stable and nearly linear here, since only a few distances drop between rounds.
void SortUnvisited(Search& s) {
    auto& u = s.unvisited;
    for (size_t i = s.head + 1; i < u.size(); ++i) {
        const int moving = u[i];
        const float d = s.distance[moving];
        size_t j = i;
        while (j > s.head && s.distance[u[j - 1]] > d) {
            u[j] = u[j - 1];
            --j;
        }
        u[j] = moving;
    }
}

int TakeNearest(Search& s) {
    SortUnvisited(s);
    return s.unvisited[s.head++];
}

void RelaxConnections(Search& s, int current) {
    const Hole* hole = s.holes[current];
    for (const Hole* next : hole->connections) {
        auto found = next ? s.indexOf.find(next) : s.indexOf.end();
        if (found == s.indexOf.end()) {
            platform::Log::Error("Graph: connection from '" + NameOf(hole) +
                                 "' leads to a hole outside the board");
            continue;
        }
        const int n = found->second;
        const float w = platform::Vector3::Distance(s.positions[current], s.positions[n]);
        const float alt = s.distance[current] + w;
        // Strictly shorter only: an equally long alternative never replaces the route found
        // first.
        if (alt < s.distance[n]) {
            s.distance[n] = alt;
            s.predecessor[n] = current;
        }
    }
}

Path TraceBack(const Search& s, int end) {
    Path path;
    for (int at = end; at != kNone; at = s.predecessor[at]) path.m_Nodes.push_back(s.holes[at]);
    std::reverse(path.m_Nodes.begin(), path.m_Nodes.end());
    return path;
}

}  // namespace

const std::vector<Hole*>& Graph::nodes() const {
    return m_Nodes;
}

Path Graph::GetShortestPath(Hole* start, Hole* end) const {
    if (!start) throw std::invalid_argument("GetShortestPath: start hole is missing");
    if (!end) throw std::invalid_argument("GetShortestPath: end hole is missing");

    if (start == end) return Path{{start}};

    Search s;
    BuildWorkingSet(m_Nodes, s);
    // A start outside the board leaves every distance at the maximum: the end, if it is a
    // node, is reached alone, like any hole with no route to it.
    if (auto it = s.indexOf.find(start); it != s.indexOf.end()) s.distance[it->second] = 0;

    while (s.head < s.unvisited.size()) {
        const int current = TakeNearest(s);
        if (s.holes[current] == end) return TraceBack(s, current);
        RelaxConnections(s, current);
    }
    return Path{};
}

}  // namespace Dijkstras
