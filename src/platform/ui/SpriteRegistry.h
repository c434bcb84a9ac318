#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Service.h"
#include "platform/ui/Sprite.h"

namespace platform {

// The pictures the game knows, by name, with their sizes: the renderer registers what it
// loads, tests register what they need. Scenes pick pictures by name from here.
class SpriteRegistry : public Service {
  public:
    const Sprite& Register(std::string name, Vector2 size);
    std::optional<Sprite> Find(std::string_view name) const;
    // The picture of that name; an unknown name gives a picture of size 0, which an image
    // shows as nothing and SetNativeSize leaves alone.
    Sprite Get(std::string_view name) const;
    size_t count() const { return sprites_.size(); }

  private:
    std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace platform
