// What the configuration and message servers send: the same bytes go through the
// configuration answer, the Retry-After header and the push message list. None of them
// throws; an answer that reads gives texts that read back the same in an object of texts; a
// Retry-After lies at most a day from now; a message without a notification
// has no title or body.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/messaging/PushMessage.h"
#include "platform/remoteconfig/RemoteConfigAnswer.h"

namespace {

// The values, written as an object of texts, must read back as the same keys and texts.
bool RoundTrips(const platform::RemoteConfigAnswer& answer) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : answer.values) object[key] = value;
    const auto again = platform::RemoteConfigAnswer::Parse(object.dump());
    return again && again->values == answer.values;
}

// Whatever form the header takes, the game waits a day at most; plain seconds never lie in
// the past.
bool RetryAfterIsSane(std::string_view header) {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::from_time_t(1'800'000'000);
    const auto at = platform::ParseRetryAfter(header, now);
    if (!at) return true;
    if (*at > now + hours(24)) return false;
    const size_t first = header.find_first_not_of(' ');
    // Only seconds start with a digit; a date starts with its weekday.
    return header[first] < '0' || header[first] > '9' || *at >= now;
}

bool MessagesAreSane(std::string_view text) {
    const auto messages = platform::PushMessage::ParseList(text);
    if (!messages) return true;
    for (const platform::PushMessage& message : *messages)
        if (!message.hasNotification && (!message.title.empty() || !message.body.empty()))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto answer = platform::RemoteConfigAnswer::Parse(text);
    if (answer && !RoundTrips(*answer)) __builtin_trap();
    if (!RetryAfterIsSane(text)) __builtin_trap();
    if (!MessagesAreSane(text)) __builtin_trap();
    return 0;
}
