#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class Simulator;

// A monkey player: random taps on holes, presses anywhere on the screen (popup buttons
// included, so levels are replayed and left for the next one), waits and settles, with the
// game started again now and then, over every level file it is given. After every command it
// checks what a player could see go wrong: the simulator still running, the report naming only
// holes of the level in play. Memory and undefined behaviour are the sanitizers' to catch.
class Monkey {
  public:
    struct Limits {
        std::int64_t taps = 20000;   // taps and presses, all levels together
        double seconds = 60;         // wall clock
        int commandsPerVisit = 150;  // then on to the next level file
    };
    struct Counts {
        std::int64_t taps = 0, presses = 0, waits = 0, settles = 0, restarts = 0;
        std::int64_t levelChanges = 0, won = 0, lost = 0, visits = 0, failures = 0;
        double simulatedSeconds = 0;
    };

    Monkey(std::vector<std::filesystem::path> levels, std::uint32_t seed, Limits limits);

    // Plays until a limit is reached; each failure is one line on `failures`.
    Counts Run(std::vector<std::string>& failures);

  private:
    bool Visit(const std::filesystem::path& level, std::vector<std::string>& failures);
    void Step(Simulator& sim);
    bool Check(Simulator& sim, const std::string& where, std::vector<std::string>& failures);
    bool OutOfTime() const;

    std::vector<std::filesystem::path> levels_;
    std::mt19937 random_;
    Limits limits_;
    Counts counts_;
    double startedAt_ = 0;
};
