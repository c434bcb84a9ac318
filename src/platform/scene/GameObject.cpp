#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name, uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene, not by their parent; only the links go here.
    for (Transform* child : transform_.children()) {
        child->parent_ = nullptr;
        child->gameObject().ForgetActive();
    }
    transform_.DetachFromParent();
}

bool GameObject::FindActive() const {
    const Transform* parent = transform_.parent();
    activeCached_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
    activeKnown_ = true;
    return activeCached_;
}

void GameObject::ForgetActive() {
    if (!activeKnown_) return;  // nothing below can be known when this is not
    activeKnown_ = false;
    for (Transform* child : transform_.children()) child->gameObject().ForgetActive();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    ForgetActive();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Children that are inactive themselves do not change state with their parent.
    if (!active_) {
        if (nowActive) return;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive)
            scene_->Activate(c);
        else
            scene_->Deactivate(c);
    }
    for (Transform* child : transform_.children())
        if (child->gameObject().active_) child->gameObject().PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (destroyed_) {
        ref.destroyed_ = true;
        return;
    }
    scene_->OnComponentAttached(ref);
}

}  // namespace platform
