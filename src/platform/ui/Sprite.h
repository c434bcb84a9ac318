#pragma once

#include <string>

#include "platform/Vector3.h"

namespace platform {

// A picture by name, with its own size in pixels (the size SetNativeSize gives an image).
// An empty name is no picture.
struct Sprite {
    std::string name;
    Vector2 size{};

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace platform
