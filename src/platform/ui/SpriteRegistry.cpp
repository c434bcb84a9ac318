/*
 * Maps names to pictures, with a plain lookup and one that falls back to a sized-zero picture.
 */
#include "platform/ui/SpriteRegistry.h"

namespace platform {

const Sprite& SpriteRegistry::Register(std::string name, Vector2 size) {
    // Copies the name before it is moved into the key below. Registering a name again overwrites
    // its entry.
    Sprite sprite{name, size};
    auto [it, added] = sprites_.insert_or_assign(std::move(name), std::move(sprite));
    (void)added;
    return it->second;
}

std::optional<Sprite> SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

Sprite SpriteRegistry::Get(std::string_view name) const {
    if (auto found = Find(name)) return *found;
    return {std::string(name), {}};
}

}  // namespace platform
