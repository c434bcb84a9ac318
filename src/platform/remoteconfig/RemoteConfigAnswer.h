#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The configuration server's answer: a JSON object of keys and values, in the server's
// order. Text values are taken as they are; numbers and true/false as their JSON text, null
// as the empty text. Pure functions: the fuzz targets call them with any bytes.
struct RemoteConfigAnswer {
    std::vector<std::pair<std::string, std::string>> values;

    // None when the text is not a JSON object or a value is an object or a list.
    static std::optional<RemoteConfigAnswer> Parse(std::string_view json);
};

// A Retry-After header: seconds from `now`, or an HTTP date. None when it is neither, or
// when it lies more than a day ahead.
std::optional<std::chrono::system_clock::time_point> ParseRetryAfter(
    std::string_view header, std::chrono::system_clock::time_point now);

// "2026-12-23 16:50:12 UTC": how the log writes a moment.
std::string FormatUtc(std::chrono::system_clock::time_point moment);

}  // namespace platform
