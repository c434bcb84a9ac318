/*
 * Plays random commands on the simulator and checks after each one that the reported state is
 * consistent. Run goes from level to level, Visit plays one level in a fresh Simulator, Step picks
 * a command and Check looks at the result. All random choices draw from the one generator, so
 * adding or removing a draw anywhere, even in Check, changes what a seed plays from there on. A
 * failure ends the visit, and with it the run.
 */
#include "Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "app/Simulator.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"

namespace {

// Uses the steady clock, so a change of the system time cannot stretch or cut short a run.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The level object in play, to see the game replace it.
std::uint64_t LevelInPlay(Simulator& sim) {
    // Gives 0 while there is no controller or no current level.
    const GameController* controller = sim.controller();
    return controller && controller->currentLevel ? controller->currentLevel->gameObject().id() : 0;
}

}  // namespace

Monkey::Monkey(std::vector<std::filesystem::path> levels, std::uint32_t seed, Limits limits)
    : levels_(std::move(levels)), random_(seed), limits_(limits) {}

// Only taps and presses use up the command limit; waits, settles and restarts are bounded by the
// time limit and by commandsPerVisit.
bool Monkey::OutOfTime() const {
    return counts_.taps + counts_.presses >= limits_.taps || Now() - startedAt_ >= limits_.seconds;
}

Monkey::Counts Monkey::Run(std::vector<std::string>& failures) {
    // Must be set before the first OutOfTime call, which measures from it.
    startedAt_ = Now();
    // Also guards the remainder by levels_.size() below against a division by zero.
    if (levels_.empty()) return counts_;
    // Each seed starts at a level of its own, so that monkeys side by side cover different
    // levels first.
    for (size_t visit = random_() % levels_.size(); !OutOfTime(); ++visit)
        if (!Visit(levels_[visit % levels_.size()], failures)) break;
    return counts_;
}

bool Monkey::Visit(const std::filesystem::path& level, std::vector<std::string>& failures) {
    SimulatorOptions options;
    options.levelFile = level;
    // Some visits come as a player who has got this far, some as one who is replaying.
    if (auto id = Simulator::IdFromFileName(level))
        options.progress = std::uniform_int_distribution<int>(*id, *id + 2)(random_);
    Simulator sim(options);
    // Counted before the start is checked, so a level that does not start is still a visit.
    ++counts_.visits;
    if (!sim.ok()) {
        failures.push_back(level.string() + ": does not start: " + sim.error());
        ++counts_.failures;
        return false;
    }
    std::uint64_t inPlay = LevelInPlay(sim);
    PlayOutcome seen = PlayOutcome::Playing;
    for (int i = 0; i < limits_.commandsPerVisit && !OutOfTime(); ++i) {
        const double before = sim.time();
        Step(sim);
        // Counts an outcome only when it changes: Playing, Won, Won adds one win.
        if (sim.outcome() != seen && sim.outcome() != PlayOutcome::Playing)
            ++(sim.outcome() == PlayOutcome::Won ? counts_.won : counts_.lost);
        seen = sim.outcome();
        // When a command replaces the level object, its time is left out of simulatedSeconds, so
        // the times of two different levels are not subtracted from each other.
        if (const std::uint64_t now = LevelInPlay(sim); now != inPlay) {
            ++counts_.levelChanges;
            inPlay = now;
        } else if (sim.time() > before) {
            counts_.simulatedSeconds += sim.time() - before;
        }
        if (!Check(sim, level.filename().string() + " command " + std::to_string(i), failures))
            return false;
    }
    return true;
}

void Monkey::Step(Simulator& sim) {
    // Out of 100 rolls, 58 tap, 17 press, 15 wait, 8 settle and 2 restart. With no holes on the
    // board, the tap rolls fall through to a press.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    const std::vector<std::string>& holes = sim.holeIds();
    if (roll < 58 && !holes.empty()) {
        // The distribution includes both ends, hence size() - 1, which would wrap round on an
        // empty list without the check above. The hole need not be tappable at that moment.
        sim.Tap(holes[std::uniform_int_distribution<size_t>(0, holes.size() - 1)(random_)]);
        ++counts_.taps;
    } else if (roll < 75) {
        // Anywhere on the 7.2 x 12.8 screen: holes, empty ground and the popups' buttons.
        std::uniform_real_distribution<float> x(-3.6f, 3.6f), y(-6.4f, 6.4f);
        // Braces evaluate left to right, so x is always drawn before y and a seed gives the same
        // point.
        sim.Press({x(random_), y(random_), 0});
        ++counts_.presses;
    } else if (roll < 90) {
        sim.Wait(std::uniform_real_distribution<double>(0, 1.5)(random_));
        ++counts_.waits;
    } else if (roll < 98) {
        sim.Settle();
        ++counts_.settles;
    } else {
        sim.Reset();
        ++counts_.restarts;
    }
}

// Stops at the first broken rule, so one command adds at most one failure. `where` names the level
// and command for the message.
bool Monkey::Check(Simulator& sim, const std::string& where, std::vector<std::string>& failures) {
    auto fail = [&](const std::string& what) {
        failures.push_back(where + ": " + what);
        ++counts_.failures;
        return false;
    };
    if (!sim.ok()) return fail("the simulator stopped: " + sim.error());
    const std::set<std::string> holes(sim.holeIds().begin(), sim.holeIds().end());
    for (const std::string& id : sim.TappableHoles())
        if (!holes.count(id)) return fail("tappable hole '" + id + "' is not on the board");
    // The whole report now and then: it is the costliest look.
    if (std::uniform_int_distribution<int>(0, 19)(random_) != 0) return true;
    // Reached on average once in twenty calls, so a fault that only the report shows may be
    // noticed some commands after it arose.
    const PlayReport report = sim.Report();
    if (!std::isfinite(report.time) || report.time < 0)
        return fail("time " + std::to_string(report.time));
    // An empty hole name is accepted as a hero who is in no hole.
    if (!report.hero.hole.empty() && !holes.count(report.hero.hole))
        return fail("the hero stands in '" + report.hero.hole + "', not on the board");
    for (const OccupantReport& o : report.occupants)
        if (!holes.count(o.hole)) return fail("occupant of '" + o.hole + "' is not on the board");
    for (const std::string& id : report.passing)
        if (!holes.count(id)) return fail("passing hole '" + id + "' is not on the board");
    if (report.biggestPlayLevel < 1 || report.biggestPlayLevel > 65)
        return fail("progress " + std::to_string(report.biggestPlayLevel));
    return true;
}
