#include "platform/remoteconfig/RemoteConfigAnswer.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
constexpr long long kMostRetrySeconds = 86400;
}  // namespace

std::optional<RemoteConfigAnswer> RemoteConfigAnswer::Parse(std::string_view text) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    RemoteConfigAnswer answer;
    for (const auto& [key, value] : json.items()) {
        if (value.is_object() || value.is_array()) return std::nullopt;
        std::string taken;
        if (value.is_string())
            taken = value.get<std::string>();
        else if (!value.is_null())
            taken = value.dump();
        answer.values.emplace_back(key, std::move(taken));
    }
    return answer;
}

std::optional<std::chrono::system_clock::time_point> ParseRetryAfter(
    std::string_view header, std::chrono::system_clock::time_point now) {
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
    if (header.empty()) return std::nullopt;
    long long seconds = 0;
    auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), seconds);
    if (error == std::errc() && end == header.data() + header.size()) {
        // A day at most: a server that asks for more is wrong, and a game must fetch again.
        if (seconds < 0 || seconds > kMostRetrySeconds) return std::nullopt;
        return now + std::chrono::seconds(seconds);
    }
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    std::tm date{};
    const std::string copy(header);
    const char* rest = strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (!rest || *rest) return std::nullopt;
    const std::time_t at = timegm(&date);
    // The same day at most for a date; one before 1970 is no real answer. Both bounds also
    // keep the moment inside what the clock can hold (a year 3988 date overflowed it).
    if (at < 0 || at > std::chrono::system_clock::to_time_t(now) + kMostRetrySeconds)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(at);
}

std::string FormatUtc(std::chrono::system_clock::time_point moment) {
    const std::time_t at = std::chrono::system_clock::to_time_t(moment);
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[40] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

}  // namespace platform
