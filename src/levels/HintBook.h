#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The hints of every level: for each position of play a level can reach (PlayPosition's
// key), the hole to tap next on a shortest way to the win, or nothing when the position can
// no longer be won. The level checker works it out over the game's own rules and writes it
// beside the recorded solutions (assets/levels/hints.json); the game reads it for its hint
// button.
class HintBook {
  public:
    // Position key -> the next tap, or none when no win is left.
    using Table = std::map<std::string, std::optional<std::string>>;

    struct Answer {
        enum class Kind { Unknown, Tap, Lost } kind = Kind::Unknown;
        std::string hole;  // for Tap
    };

    // The file of the shipped levels.
    static std::filesystem::path ShippedFile();
    // Reads a hint file; a missing or unreadable one gives an empty book (no hints).
    static HintBook Read(const std::filesystem::path& file);
    static std::optional<HintBook> Parse(std::string_view json);
    // One level a block, positions in key order, so a changed hint shows as a changed line.
    std::string ToJson() const;

    // What to do from `positionKey` in level `levelName` ("Level3").
    Answer Lookup(const std::string& levelName, const std::string& positionKey) const;
    bool Has(const std::string& levelName) const { return levels.count(levelName) > 0; }

    std::map<std::string, Table> levels;
};
