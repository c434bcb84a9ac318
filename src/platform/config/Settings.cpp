/*
 * Keeps text settings in layers: the constructor starts from the built-in values and lays the
 * default file over them, and later loads or Set calls overwrite single keys. LoadFile reads and
 * logs, while LoadText parses and merges. A key that a file leaves out keeps its earlier value.
 */
#include "platform/config/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {
// The shipped values, for a build whose settings file is missing.
const std::map<std::string, std::string>& BuiltIn() {
    static const std::map<std::string, std::string> values = {
        {"serverUrl", "http://127.0.0.1:8765"},
        {"storePageUrl", "https://play.google.com/store/apps/details?id=games.velmora.puzzle"},
        {"developerPageUrl", "https://play.google.com/store/apps/dev?id=velmora.games"},
        {"instagramPageUrl", "https://www.instagram.com/velmora.games/"},
        {"facebookPageUrl", "https://www.facebook.com/velmora.games/"},
        {"youtubeChannelUrl", "https://www.youtube.com/@velmora.games"},
        {"twitterPageUrl", "https://twitter.com/velmora_games"},
        {"rewardedVideoUnitId", "velmora-house-rewarded"},
        {"backupGameId", "velmora-house-backup"},
        {"pushTopic", "games.velmora.puzzle"},
    };
    return values;
}
}  // namespace

// The built-in values must be in place first, because a load only overwrites the keys it finds.
// The result of the load can be ignored: on failure these values simply stay.
Settings::Settings() : values_(BuiltIn()) {
    LoadFile(DefaultFile());
}

std::string Settings::DefaultFile() {
    return std::string(VELMORA_ASSETS_DIR) + "/settings.json";
}

std::string Settings::Get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool Settings::LoadText(const std::string& json) {
    // With exceptions turned off, broken text gives a discarded value, which fails the object test
    // just as an array does.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return false;
    // Collected apart first, so that a bad value late in the object, as in {"a": "x", "b": 1},
    // leaves values_ untouched.
    std::map<std::string, std::string> taken;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) return false;
        taken[key] = value.get<std::string>();
    }
    for (auto& [key, value] : taken) values_[key] = std::move(value);
    return true;
}

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("settings: cannot read " + path + ", using the built-in values");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (LoadText(text.str())) return true;
    Log::Warning("settings: " + path + " is not an object of texts, using the built-in values");
    return false;
}

}  // namespace platform
