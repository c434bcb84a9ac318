#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One push message as the game's server sends it to the subscribers of a topic.
struct PushMessage {
    long long id = 0;
    std::string from;
    bool hasNotification = false;
    std::string title;
    std::string body;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data;

    // The server's answer to a poll: {"messages": [{"id": 1, "from": "...", "notification":
    // {"title": "...", "body": "..."}, "link": "...", "data": {"key": "value"}}]}. A message
    // without a whole-number id is left out; an answer that is no such object gives none.
    // Pure: the fuzz targets call it.
    static std::optional<std::vector<PushMessage>> ParseList(std::string_view json);
};

}  // namespace platform
