/*
 * Turns one promotion record into JSON text and back. Reading demands an object with a usable ID,
 * while text members that are absent stay empty.
 */
#include "services/AdsInfor.h"

#include <limits>
#include <nlohmann/json.hpp>

std::string AdsInfor::ToJson() const {
    // ordered_json writes the members in the order they are added; plain json would sort them by
    // key.
    nlohmann::ordered_json json;
    json["ID"] = ID;
    json["GameUrl"] = GameUrl;
    json["videoUrl"] = videoUrl;
    json["NameGame"] = NameGame;
    // Names and addresses come from the server: bytes that are not UTF-8 are replaced,
    // never thrown over.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<AdsInfor> AdsInfor::ParseJson(std::string_view text) {
    // The false turns exceptions off: malformed text gives a discarded value, which is no object.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto id = json.find("ID");
    if (id == json.end() || !id->is_number_integer()) return std::nullopt;
    const auto number = id->get<long long>();
    // The range is checked before narrowing, so 2147483648 is refused instead of wrapping.
    if (number < 0 || number > std::numeric_limits<int>::max()) return std::nullopt;
    AdsInfor entry;
    entry.ID = static_cast<int>(number);
    for (auto [name, field] :
         {std::pair{"GameUrl", &entry.GameUrl}, std::pair{"videoUrl", &entry.videoUrl},
          std::pair{"NameGame", &entry.NameGame}}) {
        auto member = json.find(name);
        if (member == json.end() || member->is_null()) continue;
        if (!member->is_string()) return std::nullopt;
        *field = member->get<std::string>();
    }
    return entry;
}
