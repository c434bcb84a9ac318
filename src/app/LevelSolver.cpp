#include "app/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "app/Simulator.h"
#include "levels/format/LevelLoader.h"

namespace {

using levels::format::LevelData;

bool ListsItself(const LevelData& level, const std::string& holeId) {
    int index = level.FindHole(holeId);
    if (index < 0) return false;
    const auto& connections = level.holes[static_cast<size_t>(index)].connections;
    return std::find(connections.begin(), connections.end(), holeId) != connections.end();
}

// The holes worth tapping from here: every hole a tap may choose, except the one the hero
// stands in (a walk needs a route of two holes) unless it lists itself as a neighbour.
std::vector<std::string> CandidateTaps(const Simulator& sim, const PlayReport& report) {
    std::vector<std::string> taps;
    for (std::string& hole : sim.TappableHoles())
        if (hole != report.hero.hole || ListsItself(sim.level(), hole))
            taps.push_back(std::move(hole));
    return taps;
}

// One tap tried from a position, and where it led.
struct Edge {
    std::string from;
    std::string tap;
    PlayOutcome outcome = PlayOutcome::Playing;
    std::string to;  // the position reached, while playing
};

struct Node {
    std::vector<std::string> taps;
    std::string key;
    std::vector<std::string> candidates;
    std::vector<std::string> path;  // the positions on the way here, this one last
};

Node MakeNode(std::vector<std::string> taps, std::string key, std::vector<std::string> candidates,
              const std::vector<std::string>& pathBefore) {
    std::vector<std::string> path = pathBefore;
    path.push_back(key);
    return Node{std::move(taps), std::move(key), std::move(candidates), std::move(path)};
}

class Search {
  public:
    // With `edges`, every reachable position is explored (not only up to the first win) and
    // every tap tried is recorded there.
    Search(Simulator& sim, SolverLimits limits, SolveResult& result,
           std::vector<Edge>* edges = nullptr)
        : sim_(sim), limits_(limits), result_(result), edges_(edges) {}

    const std::string& rootKey() const { return rootKey_; }

    void Run() {
        PlayOutcome start = Play({});
        if (start == PlayOutcome::Won) {
            result_.solvable = true;
            return;
        }
        if (start == PlayOutcome::Lost) {
            result_.exhausted = true;
            return;
        }
        PlayReport report = sim_.Report();
        const Node root = MakeNode({}, sim_.PositionKey(), CandidateTaps(sim_, report), {});
        rootKey_ = root.key;
        seen_.insert(root.key);
        std::deque<Node> layer{root};
        bool cut = false;
        for (int depth = 1; !layer.empty(); ++depth) {
            if (depth > limits_.maxDepth) {
                cut = true;
                break;
            }
            // The layer that holds the first win is played to its end, so that the counts
            // cover every sequence of the winning length.
            std::deque<Node> next;
            for (const Node& node : layer) {
                for (const std::string& tap : node.candidates) {
                    if (result_.sequencesTried >= limits_.maxSequences) return;
                    Extend(node, tap, next);
                }
            }
            if (result_.solvable && !edges_) break;
            layer = std::move(next);
        }
        if (!result_.solvable) {
            result_.exhausted = !cut;
            return;
        }
        // The hint table's run has met every position already; the first taps' figures are
        // the check's.
        if (!edges_) CountFirstTapsThatStillWin(root);
    }

  private:
    // Each first tap that changes the position: a win, a loss, or a position from which a
    // search of its own (fresh positions, the depth that is left) looks for a win.
    void CountFirstTapsThatStillWin(const Node& root) {
        for (const std::string& tap : root.candidates) {
            const std::vector<std::string> taps{tap};
            PlayOutcome outcome = Play(taps);
            if (outcome == PlayOutcome::Playing) {
                PlayReport report = sim_.Report();
                Node node = MakeNode(taps, sim_.PositionKey(), CandidateTaps(sim_, report), {});
                if (node.key == root.key) continue;  // refused: not a move
                ++result_.firstTaps;
                if (CanWinFrom(std::move(node))) ++result_.firstTapsWinning;
                continue;
            }
            ++result_.firstTaps;
            if (outcome == PlayOutcome::Won) ++result_.firstTapsWinning;
        }
    }

    // Breadth first, like the main search, within the taps that are left. What one first tap's
    // search learns serves the next: positions on a way to a win are winnable, and positions
    // searched without a win are not, within as many taps as were left there (a position met
    // again in the same search was met first with at least as many taps left).
    bool CanWinFrom(Node start) {
        std::unordered_set<std::string> seen{start.key};
        std::vector<std::pair<std::string, int>> searched;  // position, taps left there
        std::deque<Node> layer{std::move(start)};
        bool won = false;
        const int maxDepth = FirstTapSearchDepth();
        for (int depth = 2; depth <= maxDepth && !layer.empty() && !won; ++depth) {
            const int left = maxDepth - depth + 1;  // taps left from this layer's nodes
            std::deque<Node> next;
            for (const Node& node : layer) {
                if (winnable_.contains(node.key)) {
                    MarkWinnable(node.path);
                    won = true;
                    break;
                }
                if (auto it = noWinWithin_.find(node.key);
                    it != noWinWithin_.end() && it->second >= left)
                    continue;
                searched.emplace_back(node.key, left);
                for (const std::string& tap : node.candidates) {
                    std::vector<std::string> taps = node.taps;
                    taps.push_back(tap);
                    PlayOutcome outcome = Play(taps);
                    if (outcome == PlayOutcome::Won) {
                        MarkWinnable(node.path);
                        won = true;
                        break;
                    }
                    if (outcome == PlayOutcome::Lost) continue;
                    PlayReport report = sim_.Report();
                    std::string key = sim_.PositionKey();
                    if (!seen.insert(key).second) continue;
                    next.push_back(MakeNode(std::move(taps), std::move(key),
                                            CandidateTaps(sim_, report), node.path));
                }
                if (won) break;
            }
            layer = std::move(next);
        }
        if (!won)
            for (const auto& [key, left] : searched)
                noWinWithin_[key] = std::max(noWinWithin_[key], left);
        return won;
    }

    // A first tap "still leads to a win" when a win follows within a few taps more than the
    // shortest solution: a player who strays that far has lost the thread. The bound keeps
    // the searches after a losing first tap short; winnability itself is proven to the full
    // depth by the main search.
    int FirstTapSearchDepth() const {
        return std::min(limits_.maxDepth,
                        static_cast<int>(result_.shortest.size()) + SolverLimits::kFirstTapSlack);
    }

    void MarkWinnable(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) winnable_.insert(key);
    }

    PlayOutcome Play(const std::vector<std::string>& taps) {
        PlayOutcome outcome = sim_.Play(taps);
        result_.simulatedSeconds += sim_.time();
        return outcome;
    }

    // Plays node + tap; a position new to the search joins the next layer.
    void Extend(const Node& node, const std::string& tap, std::deque<Node>& next) {
        std::vector<std::string> taps = node.taps;
        taps.push_back(tap);
        ++result_.sequencesTried;
        result_.depthReached = std::max(result_.depthReached, static_cast<int>(taps.size()));
        PlayOutcome outcome = Play(taps);
        if (edges_)
            edges_->push_back(Edge{node.key, tap, outcome,
                                   outcome == PlayOutcome::Playing ? sim_.PositionKey() : ""});
        if (outcome == PlayOutcome::Won) {
            ++result_.winning;
            MarkWinnable(node.path);  // the first-tap searches need not find this way again
            if (!result_.solvable) result_.shortest = std::move(taps);
            result_.solvable = true;
            return;
        }
        if (outcome == PlayOutcome::Lost) {
            ++result_.losing;
            return;
        }
        PlayReport report = sim_.Report();
        std::string key = sim_.PositionKey();
        if (key == node.key) {
            ++result_.refused;
        } else if (!seen_.insert(key).second) {
            ++result_.merged;
        } else {
            next.push_back(
                MakeNode(std::move(taps), std::move(key), CandidateTaps(sim_, report), node.path));
        }
    }

    Simulator& sim_;
    SolverLimits limits_;
    SolveResult& result_;
    std::vector<Edge>* edges_;
    std::string rootKey_;
    std::unordered_set<std::string> seen_;
    std::unordered_set<std::string> winnable_;
    std::unordered_map<std::string, int> noWinWithin_;  // position -> taps searched without a win
};

// From the taps tried, the next tap of a shortest win for every position reached; positions
// from which no tap leads to a win get none. Distances grow from the winning taps backwards;
// among equally short ways the tap tried first is kept.
HintBook::Table TableFrom(const std::vector<Edge>& edges, const std::string& root) {
    std::map<std::string, std::pair<int, std::string>> best;  // position -> taps left, tap
    for (const Edge& edge : edges)
        if (edge.outcome == PlayOutcome::Won && !best.count(edge.from))
            best[edge.from] = {1, edge.tap};
    for (bool changed = true; changed;) {
        changed = false;
        for (const Edge& edge : edges) {
            if (edge.outcome != PlayOutcome::Playing || edge.to == edge.from) continue;
            auto next = best.find(edge.to);
            if (next == best.end()) continue;
            const int steps = next->second.first + 1;
            auto here = best.find(edge.from);
            if (here == best.end() || steps < here->second.first) {
                best[edge.from] = {steps, edge.tap};
                changed = true;
            }
        }
    }
    HintBook::Table table;
    auto add = [&](const std::string& position) {
        auto found = best.find(position);
        table[position] =
            found == best.end() ? std::nullopt : std::optional<std::string>(found->second.second);
    };
    add(root);
    for (const Edge& edge : edges)
        if (edge.outcome == PlayOutcome::Playing) add(edge.to);
    return table;
}

double Round3(double value) {
    return std::round(value * 1000) / 1000;
}

}  // namespace

SolveResult LevelSolver::SolveFile(const std::filesystem::path& file, SolverLimits limits) {
    auto loaded = levels::format::LevelLoader::LoadFile(file);
    std::string name = file.filename().string();
    if (!loaded.ok()) {
        SolveResult result;
        result.level = name;
        result.error = loaded.error;
        result.warnings = loaded.warnings;
        return result;
    }
    SolveResult result = Solve(*loaded.level, name, limits);
    result.warnings = loaded.warnings;
    return result;
}

SolveResult LevelSolver::Solve(const LevelData& level, std::string name, SolverLimits limits) {
    auto started = std::chrono::steady_clock::now();
    SolveResult result;
    result.level = std::move(name);
    SimulatorOptions options;
    options.levelFile = result.level;
    options.levelData = level;
    options.levelId = Simulator::IdFromFileName(result.level).value_or(1);
    Simulator sim(options);
    if (!sim.ok()) {
        result.error = sim.error();
        return result;
    }
    result.valid = true;
    Search(sim, limits, result).Run();
    result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return result;
}

std::optional<HintBook::Table> LevelSolver::Hints(const LevelData& level, std::string name,
                                                  SolverLimits limits) {
    SolveResult result;
    SimulatorOptions options;
    options.levelFile = name;
    options.levelData = level;
    options.levelId = Simulator::IdFromFileName(name).value_or(1);
    Simulator sim(options);
    if (!sim.ok()) return std::nullopt;
    std::vector<Edge> edges;
    Search search(sim, limits, result, &edges);
    search.Run();
    if (search.rootKey().empty()) return HintBook::Table{};  // won or lost before any tap
    return TableFrom(edges, search.rootKey());
}

bool LevelSolver::Wins(const std::filesystem::path& file, const std::vector<std::string>& taps) {
    auto loaded = levels::format::LevelLoader::LoadFile(file);
    if (!loaded.ok()) return false;
    SimulatorOptions options;
    options.levelFile = file;
    options.levelData = std::move(*loaded.level);
    Simulator sim(options);
    return sim.ok() && sim.Play(taps) == PlayOutcome::Won;
}

std::string SolveResult::ToJson() const {
    nlohmann::ordered_json out;
    out["level"] = level;
    out["valid"] = valid;
    if (!error.empty()) out["error"] = error;
    out["warnings"] = warnings;
    out["solvable"] = solvable;
    out["shortest"] = shortest;
    out["exhausted"] = exhausted;
    out["sequencesTried"] = sequencesTried;
    out["winning"] = winning;
    out["losing"] = losing;
    out["refused"] = refused;
    out["merged"] = merged;
    out["depthReached"] = depthReached;
    out["firstTaps"] = firstTaps;
    out["firstTapsWinning"] = firstTapsWinning;
    out["firstTapWinShare"] = Round3(firstTapWinShare());
    out["simulatedSeconds"] = Round3(simulatedSeconds);
    out["wallMs"] = Round3(wallMs);
    return out.dump();
}

std::optional<SolveResult> SolveResult::FromJson(std::string_view text) {
    auto in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) return std::nullopt;
    try {
        SolveResult result;
        result.level = in.at("level").get<std::string>();
        result.valid = in.at("valid").get<bool>();
        result.error = in.value("error", std::string());
        result.warnings = in.at("warnings").get<std::vector<std::string>>();
        result.solvable = in.at("solvable").get<bool>();
        result.shortest = in.at("shortest").get<std::vector<std::string>>();
        result.exhausted = in.at("exhausted").get<bool>();
        result.sequencesTried = in.at("sequencesTried").get<int>();
        result.winning = in.at("winning").get<int>();
        result.losing = in.at("losing").get<int>();
        result.refused = in.at("refused").get<int>();
        result.merged = in.at("merged").get<int>();
        result.depthReached = in.at("depthReached").get<int>();
        result.firstTaps = in.value("firstTaps", 0);
        result.firstTapsWinning = in.value("firstTapsWinning", 0);
        result.simulatedSeconds = in.at("simulatedSeconds").get<double>();
        result.wallMs = in.at("wallMs").get<double>();
        return result;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string SolveResult::ToText() const {
    std::ostringstream text;
    text << level << ": ";
    if (!valid) {
        // The loader's line already starts with the file's name.
        const std::string prefix = level + ": ";
        text << "invalid: " << (error.starts_with(prefix) ? error.substr(prefix.size()) : error)
             << '\n';
        return text.str();
    }
    text << "valid, ";
    if (solvable) {
        text << "solvable in " << shortest.size() << (shortest.size() == 1 ? " tap:" : " taps:");
        for (const std::string& tap : shortest) text << ' ' << tap;
    } else if (exhausted) {
        text << "cannot be won (every reachable position tried)";
    } else {
        text << "no win found within " << depthReached << " taps (search cut short)";
    }
    text << "\n  " << losing << " losing";
    if (solvable) text << ", " << winning << " winning";
    text << " of " << sequencesTried << " sequences tried (" << refused << " refused, " << merged
         << " repeated positions); " << Round3(simulatedSeconds) << " s simulated, "
         << Round3(wallMs) << " ms\n";
    if (solvable)
        text << "  " << firstTapsWinning << " of " << firstTaps << " first taps can still win\n";
    for (const std::string& warning : warnings) text << "  warning: " << warning << '\n';
    return text.str();
}
