/*
 * Ties a collider to the physics world: it registers on waking and leaves in OnDestroy or, at the
 * latest, in the destructor. Layer, tag and activity are read from the object at each call, so
 * changing them needs no new registration.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/Engine.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"

namespace platform {

Collider2D::~Collider2D() {
    Unregister();
}

void Collider2D::Awake() {
    world_ = &Engine::Current().Get<Physics2D>();
    world_->Register(*this);
}

void Collider2D::OnDestroy() {
    Unregister();
}

void Collider2D::Unregister() {
    // The engine tears the scene down before its services, so the world outlives us.
    if (!world_) return;
    world_->Unregister(*this);
    // Cleared so that the destructor, when it runs after OnDestroy, does not unregister a second
    // time.
    world_ = nullptr;
}

int Collider2D::layer() const {
    return gameObject().layer();
}

const std::string& Collider2D::tag() const {
    return gameObject().tag();
}

bool Collider2D::CompareTag(const std::string& tag) const {
    return gameObject().tag() == tag;
}

bool Collider2D::IsQueryable() const {
    return isActiveAndEnabled() && !gameObject().destroyed();
}

Vector2 Collider2D::ToWorld(Vector2 local) const {
    Vector3 world = transform().TransformPoint({local.x, local.y, 0});
    return {world.x, world.y};
}

}  // namespace platform
