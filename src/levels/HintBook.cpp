/*
 * Turns hint JSON into nested maps, level name to position key to next hole, and writes them back
 * in the layout Parse reads. Lookup answers from those maps alone. A null hint marks a lost
 * position and an absent key an unknown one, a difference that reading, lookup and writing all
 * keep.
 */
#include "levels/HintBook.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::filesystem::path HintBook::ShippedFile() {
    return std::filesystem::path(VELMORA_ASSETS_DIR) / "levels" / "hints.json";
}

HintBook HintBook::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str()).value_or(HintBook{});
}

std::optional<HintBook> HintBook::Parse(std::string_view json) {
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object check below just as an array would.
    auto in = nlohmann::json::parse(json, nullptr, false);
    if (!in.is_object()) return std::nullopt;
    HintBook book;
    for (const auto& [level, positions] : in.items()) {
        // Skips notes such as the "_about" text ToJson writes; as a string, it would otherwise
        // make the whole book be refused.
        if (level.starts_with("_")) continue;
        if (!positions.is_object()) return std::nullopt;
        // Creates the table even for a level without positions, so Has still reports that level.
        Table& table = book.levels[level];
        for (const auto& [key, next] : positions.items()) {
            if (next.is_string())
                table[key] = next.get<std::string>();
            else if (next.is_null())
                table[key] = std::nullopt;
            else
                return std::nullopt;
        }
    }
    return book;
}

std::string HintBook::ToJson() const {
    std::string out =
        "{\n  \"_about\": \"For each position of play a level can reach (hero power/figures/hole/"
        "weapon | occupants' power and outcome | cleared holes), the hole to tap next on a "
        "shortest way to the win, or null when no win is left; written by velmora-levelcheck "
        "--write-solutions.\"";
    // The note above is always the first member, so each level can open with a comma.
    for (const auto& [level, table] : levels) {
        out += ",\n  " + nlohmann::json(level).dump() + ": {";
        bool first = true;
        for (const auto& [key, next] : table) {
            out += (first ? "\n    " : ",\n    ") + nlohmann::json(key).dump() + ": " +
                   (next ? nlohmann::json(*next).dump() : std::string("null"));
            first = false;
        }
        out += "\n  }";
    }
    return out + "\n}\n";
}

HintBook::Answer HintBook::Lookup(const std::string& levelName,
                                  const std::string& positionKey) const {
    auto level = levels.find(levelName);
    if (level == levels.end()) return {};
    auto entry = level->second.find(positionKey);
    if (entry == level->second.end()) return {};
    if (!entry->second) return {Answer::Kind::Lost, {}};
    return {Answer::Kind::Tap, *entry->second};
}
