#pragma once

// Proves a level winnable by playing it: a breadth-first search over tap sequences on the
// headless game, each tap followed by settling, so the answer comes from the very rules the
// player meets. Every sequence is replayed from a fresh load (the game cannot be copied), so
// the first winning sequence found is a shortest one.
//
// Two kinds of sequence are not extended: one whose last tap left the level as it was (the
// tap was refused), and one that reached a position an earlier sequence had already reached
// (same hero, same occupants, same cleared holes); a shorter or equal sequence stands for it.
//
// Once a level is proven winnable, each first tap is followed on by a search of its own, to
// tell whether the level can still be won after it without straying far from the shortest
// solution.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/HintBook.h"
#include "levels/format/LevelData.h"

struct SolverLimits {
    int maxDepth = 8;          // taps per sequence
    int maxSequences = 20000;  // sequences played in all
    // How many taps more than the shortest solution a first tap may take to still count as
    // leading to a win (within maxDepth).
    static constexpr int kFirstTapSlack = 3;
};

struct SolveResult {
    std::string level;  // the file name, e.g. "Level7.json"
    bool valid = false;
    std::string error;  // the loader's line when the file is refused
    std::vector<std::string> warnings;

    bool solvable = false;
    std::vector<std::string> shortest;  // hole ids of a shortest winning tap sequence
    // Every position within reach was explored (no budget or depth cut): an unsolvable level
    // is then proven so, not just unsolved.
    bool exhausted = false;

    int sequencesTried = 0;  // sequences played
    int winning = 0;         // of those, the ones that won (all of the shortest length)
    int losing = 0;          // of those, the ones that lost the level
    int refused = 0;         // whose last tap changed nothing
    int merged = 0;          // that reached a position already reached
    int depthReached = 0;    // length of the longest sequence played
    // First taps that change the position (refused ones do not count), and of those the ones
    // after which the level can still be won, within kFirstTapSlack taps more than the
    // shortest solution: how forgiving its start is.
    int firstTaps = 0;
    int firstTapsWinning = 0;
    double firstTapWinShare() const {
        return firstTaps ? static_cast<double>(firstTapsWinning) / firstTaps : 0.0;
    }
    double simulatedSeconds = 0;  // game time of all plays together
    double wallMs = 0;

    // One JSON object with every field above (times to the millisecond), and back; FromJson
    // gives none for text that is not such an object.
    std::string ToJson() const;
    static std::optional<SolveResult> FromJson(std::string_view text);
    // A few lines for people.
    std::string ToText() const;
};

class LevelSolver {
  public:
    static SolveResult SolveFile(const std::filesystem::path& file, SolverLimits limits = {});
    // `name` is what the result calls the level.
    static SolveResult Solve(const levels::format::LevelData& level, std::string name,
                             SolverLimits limits = {});
    // The hint table of a level: every position within reach explored (within the limits),
    // and for each the next tap of a shortest win or none. None for a level that does not
    // build.
    static std::optional<HintBook::Table> Hints(const levels::format::LevelData& level,
                                                std::string name, SolverLimits limits = {});
    // Whether `taps`, each followed by settling, win the level from a fresh load (a recorded
    // solution still holds). False for a file that does not load.
    static bool Wins(const std::filesystem::path& file, const std::vector<std::string>& taps);
};
