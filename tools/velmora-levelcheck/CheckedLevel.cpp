/*
 * Solves a level file, replays its recorded taps and carries the outcome as JSON or text. ToJson
 * and FromJson form a pair: the recorded part is added to the solver's own JSON object and read
 * back from it, except "holds", which is worked out anew from the other fields.
 */
#include "CheckedLevel.h"

#include <nlohmann/json.hpp>

CheckedLevel CheckedLevel::Check(std::filesystem::path file,
                                 std::optional<std::vector<std::string>> recorded,
                                 SolverLimits limits) {
    CheckedLevel level{std::move(file), {}, std::move(recorded), false};
    // The parameter has been moved from, so the path is read from level.file.
    level.result = LevelSolver::SolveFile(level.file, limits);
    if (level.recorded && level.result.valid)
        level.recordedWins = LevelSolver::Wins(level.file, *level.recorded);
    return level;
}

bool CheckedLevel::recordedHolds() const {
    if (!recorded) return true;
    // Without a solution from the search there is no shortest length to compare, so a win is
    // enough. Otherwise a winning 7 taps fail against a shortest of 6.
    return recordedWins && (!result.solvable || recorded->size() == result.shortest.size());
}

std::string CheckedLevel::ToJson() const {
    std::string json = result.ToJson();
    if (!recorded) return json;
    nlohmann::ordered_json entry;
    entry["taps"] = *recorded;
    entry["wins"] = recordedWins;
    entry["holds"] = recordedHolds();
    // Needs the solver's JSON to be an object with at least one member, as a comma follows.
    json.pop_back();  // the closing brace
    return json + ",\"recorded\":" + entry.dump() + "}";
}

std::optional<CheckedLevel> CheckedLevel::FromJson(std::filesystem::path file,
                                                   std::string_view text) {
    auto result = SolveResult::FromJson(text);
    if (!result) return std::nullopt;
    CheckedLevel level{std::move(file), std::move(*result), std::nullopt, false};
    auto in = nlohmann::json::parse(text, nullptr, false);
    if (in.contains("recorded")) {
        const auto& entry = in["recorded"];
        // The object test comes first because value() throws on other JSON types.
        if (!entry.is_object() || !entry.value("taps", nlohmann::json()).is_array())
            return std::nullopt;
        std::vector<std::string> taps;
        for (const auto& tap : entry["taps"]) {
            if (!tap.is_string()) return std::nullopt;
            taps.push_back(tap.get<std::string>());
        }
        level.recorded = std::move(taps);
        level.recordedWins = entry.value("wins", false);
    }
    return level;
}

std::string CheckedLevel::ToText() const {
    std::string text = result.ToText();
    if (!recorded) return text;
    text += "  recorded solution (solutions.json): ";
    if (!recordedWins)
        text += "does not win";
    else if (recordedHolds())
        text += "wins";
    else
        text += std::to_string(recorded->size()) + " taps, but the shortest is " +
                std::to_string(result.shortest.size());
    return text + "\n";
}
