#pragma once

#include "platform/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// The one-per-app service components (the bridge, the advert manager, the cross-promotion,
// the remote configuration): the first to start keeps its static slot; a copy in a scene
// loaded later removes its own object.
namespace single_instance {

// The slot's component; looked for in the scene while none has started.
template <class T>
T* Find(T*& slot) {
    if (!slot && platform::Engine::HasCurrent())
        slot = platform::Engine::Current().scene().FindObjectOfType<T>();
    return slot;
}

// Takes the slot for `self`, or destroys `self`'s object when another has it. Returns
// whether `self` is the one.
template <class T>
bool Claim(T*& slot, T& self) {
    if (slot && slot != &self) {
        self.scene().Destroy(self.gameObject());
        return false;
    }
    slot = &self;
    return true;
}

}  // namespace single_instance
