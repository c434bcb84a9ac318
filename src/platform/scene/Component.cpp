/*
 * Passes a component's requests on to its game object and, for sequences, to the scene's scheduler
 * with the component as owner. All of it relies on gameObject_, which is null until the object
 * attaches the component, so a component's constructor must not call these methods.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // An inactive or destroyed object runs nothing: the sequence is dropped unstarted.
    if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
    return scene().sequences().Start(*this, std::move(sequence));
}

// The handle alone picks the sequence; the scheduler is not told which component asks.
void Component::StopSequence(SequenceHandle handle) {
    scene().sequences().Stop(handle);
}

void Component::StopAllSequences() {
    scene().sequences().StopOwnedBy(*this);
}

SequenceHandle StartSequence(Component& owner, Sequence sequence) {
    return owner.StartSequence(std::move(sequence));
}

void StopSequence(Component& owner, SequenceHandle handle) {
    owner.StopSequence(handle);
}

}  // namespace platform
