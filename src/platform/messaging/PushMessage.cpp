/*
 * Turns a poll's answer into messages. A wrong outer shape gives nullopt, while an item that is no
 * object or has no integer id is skipped and the rest are kept. An empty array gives an empty
 * list, which is not a failure.
 */
#include "platform/messaging/PushMessage.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Missing and null both give the empty text. A value of another type is kept as its JSON, so the
// number 5 becomes "5".
std::string Text(const nlohmann::ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

std::optional<std::vector<PushMessage>> PushMessage::ParseList(std::string_view text) {
    // The ordered type keeps the data pairs in the order they were sent; the default type would
    // sort them by key.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto list = json.find("messages");
    if (list == json.end() || !list->is_array()) return std::nullopt;
    std::vector<PushMessage> messages;
    for (const auto& item : *list) {
        if (!item.is_object()) continue;
        auto id = item.find("id");
        if (id == item.end() || !id->is_number_integer()) continue;
        PushMessage message;
        message.id = id->get<long long>();
        message.from = Text(item, "from");
        message.link = Text(item, "link");
        if (auto note = item.find("notification"); note != item.end() && note->is_object()) {
            message.hasNotification = true;
            message.title = Text(*note, "title");
            message.body = Text(*note, "body");
        }
        if (auto data = item.find("data"); data != item.end() && data->is_object())
            for (const auto& [key, value] : data->items())
                message.data.emplace_back(
                    key, value.is_string() ? value.get<std::string>() : value.dump());
        messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace platform
