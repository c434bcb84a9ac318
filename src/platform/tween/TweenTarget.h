#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

// What a tween acts on: the key that kills and restarts find it by (the tweened object
// itself), and the scene object whose destruction ends it (0: none to watch).
//
// Keys are the address of the whole object, so an image reached as a Colored and the same
// image reached as a Component name one target.
struct TweenTarget {
    const void* key = nullptr;
    uint64_t objectId = 0;

    template <class T>
    static TweenTarget Of(const T& target) {
        TweenTarget out;
        if constexpr (std::is_polymorphic_v<T>)
            out.key = dynamic_cast<const void*>(&target);
        else
            out.key = &target;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            out.objectId = target.id();
        } else if constexpr (std::is_base_of_v<Transform, T> || std::is_base_of_v<Component, T>) {
            out.objectId = target.gameObject().id();
        } else if constexpr (std::is_polymorphic_v<T>) {
            // A faded image, text or skeleton view is a component under its Colored face.
            if (auto* c = dynamic_cast<const Component*>(&target))
                out.objectId = c->gameObject().id();
        }
        return out;
    }
};

}  // namespace platform
