/*
 * Turns the arguments into SimulatorOptions and one script, and builds the Simulator only once
 * they have passed the checks, so a bad option is reported before a game starts. Then the order is
 * fixed: ok() is tested, the script runs, the level settles, and the report goes to `out`. Each
 * failure returns through the `fail` lambda, which writes to `err`, so `out` gets nothing but a
 * finished report.
 */
#include "app/SimulatorCommandLine.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/Simulator.h"

namespace {

// The whole word must be a number: "12x", an empty word or a value too big for int gives none.
// "-3" does parse and is left to the caller's range check.
std::optional<int> ParseInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string SimulatorCommandLine::Usage() {
    return "usage: velmora-sim --level FILE [--id N] [--fresh | --store FILE] [--progress N] "
           "[--script \"tap h3; wait 1.5; tap h7\"]";
}

int SimulatorCommandLine::Run(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err) {
    SimulatorOptions options;
    std::string script;
    bool fresh = false;
    auto fail = [&](const std::string& line) {
        err << line << '\n';
        return kFailed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        if (flag == "--fresh") {
            fresh = true;
            continue;
        }
        if (flag != "--level" && flag != "--id" && flag != "--store" && flag != "--progress" &&
            flag != "--script")
            return fail("velmora-sim: unknown option '" + flag + "'; " + Usage());
        // The next word is taken as the value whatever it looks like: "--level --fresh" names a
        // file "--fresh".
        if (!hasValue) return fail("velmora-sim: " + flag + " needs a value; " + Usage());
        const std::string& value = args[++i];
        if (flag == "--level") {
            options.levelFile = value;
        } else if (flag == "--store") {
            options.storeFile = value;
        } else if (flag == "--script") {
            // Repeated scripts run in order: "tap h3" then "wait 1" becomes "tap h3; wait 1".
            script += script.empty() ? value : "; " + value;
        } else {
            const std::optional<int> number = ParseInt(value);
            // Zero is refused here because levelId 0 means the number comes from the file name.
            if (!number || *number < 1 || *number > 65)
                return fail("velmora-sim: " + flag + " takes a level from 1 to 65, found '" +
                            value + "'");
            if (flag == "--id")
                options.levelId = *number;
            else
                options.progress = *number;
        }
    }
    if (options.levelFile.empty()) return fail("velmora-sim: --level FILE is required; " + Usage());
    if (fresh && options.storeFile)
        return fail("velmora-sim: --fresh and --store exclude each other");
    if (options.storeFile) {
        // The file is made when it is missing; a folder never is (a mistyped path would grow
        // a tree of folders somewhere).
        const std::filesystem::path& store = *options.storeFile;
        // A bare "game.db" has no parent path, so the current folder is checked.
        const std::filesystem::path folder = store.has_parent_path() ? store.parent_path() : ".";
        std::error_code ignored;
        if (!std::filesystem::is_directory(folder, ignored))
            return fail("velmora-sim: --store " + store.string() + ": no folder " +
                        folder.string());
    }

    Simulator simulator(std::move(options));
    if (!simulator.ok()) return fail(simulator.error());
    if (!simulator.RunScript(script)) return fail(simulator.error());
    // A script may end on a tap; settling lets its walk or fight finish before the report.
    simulator.Settle();
    out << simulator.Report().ToJson() << '\n';
    return 0;
}
