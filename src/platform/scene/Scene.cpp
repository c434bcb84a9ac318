/*
 * Owns the objects and takes their components through awake, enable, start, update and tear-down.
 * Attaching a component enters it in the step lists and awakens it if its object is active, at
 * once or when the outermost batch ends. The frame steps walk those lists of bare pointers by
 * index, because callbacks may add to them midway. A destroy only marks; FlushDestroys later calls
 * OnDestroy, drops the pointers and frees the objects last.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
    GameObject& obj = *owned;
    // Appending keeps the ids rising along the list, which the binary search in IsAlive needs.
    objects_.push_back(std::move(owned));
    if (parent) obj.transform().SetParent(parent, false);
    return obj;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBatch();
    GameObject* root = nullptr;
    try {
        root = &prefab(*this, parent);
    } catch (...) {
        // Without this a throwing prefab would leave batchDepth_ raised and no later component
        // would awake. What it had built stays in the scene.
        EndBatch();
        throw;
    }
    EndBatch();
    return *root;
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    batchDepth_ = 0;
    std::vector<Component*> batch;
    // Swapped out first, since an Awake may open a batch that fills pendingAwake_ again.
    batch.swap(pendingAwake_);
    // Components of inactive objects leave the queue here; they awake through Activate once their
    // object is switched on.
    for (Component* c : batch)
        if (!c->destroyed_ && c->gameObject().activeInHierarchy()) Activate(*c);
}

void Scene::OnComponentAttached(Component& c) {
    c.creationIndex_ = nextComponentIndex_++;
    components_.push_back(&c);
    unstarted_.push_back(&c);
    updating_.push_back(&c);
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) Activate(c);
}

void Scene::AwakeNow(Component& c) {
    if (c.awakened_) return;
    // Set before the call, so an Awake that switches its own object off and on does not run twice.
    c.awakened_ = true;
    c.Awake();
}

void Scene::Activate(Component& c) {
    // Awake waits for the end of the batch that created the component.
    if (batchDepth_ > 0 && !c.awakened_) {
        // Attaching may have queued it already; a second entry would call OnEnable twice.
        if (std::find(pendingAwake_.begin(), pendingAwake_.end(), &c) == pendingAwake_.end())
            pendingAwake_.push_back(&c);
        return;
    }
    AwakeNow(c);
    // Awake may have destroyed or deactivated its own object, so both are checked again.
    if (!c.destroyed_ && c.gameObject().activeInHierarchy()) c.OnEnable();
}

void Scene::Deactivate(Component& c) {
    sequences_.StopOwnedBy(c);
    if (c.awakened_) c.OnDisable();
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
    pendingDestroy_.push_back(&object);
}

// Marks the whole subtree at once, so its components are skipped for the rest of the frame
// although the objects still exist.
void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_) {
        c->destroyed_ = true;
        sequences_.StopOwnedBy(*c);
    }
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

bool Scene::IsAlive(uint64_t objectId) const {
    // Objects stay in creation order, so their ids rise along the list.
    auto it = std::lower_bound(objects_.begin(), objects_.end(), objectId,
                               [](const auto& o, uint64_t id) { return o->id() < id; });
    // lower_bound gives the first id not below the one asked for: with ids 1, 4 and 7, asking for
    // 5 lands on 7, which does not match.
    return it != objects_.end() && (*it)->id() == objectId && !(*it)->destroyed();
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::RunStarts() {
    // Components that exist now start before this frame's updates; ones created during the
    // updates start next frame. Only those not started yet are looked at.
    size_t count = unstarted_.size();
    bool startedAny = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        // A component passed over here stays in the list and is tried again next frame.
        if (c->started_ || !c->awakened_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        startedAny = true;
        c->Start();
    }
    // Components of inactive objects wait here for many frames: tidy only after a start (the
    // destroyed ones go when the destroys are flushed).
    if (startedAny)
        std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->destroyed_; });
}

void Scene::RunUpdates() {
    size_t count = updating_.size();
    bool emptyFound = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->Update();
        // The base Update sets this flag, so an override that calls it is dropped as well. Erasing
        // waits until after the loop, which keeps the indexes steady.
        emptyFound = emptyFound || c->updateIsEmpty_;
    }
    if (emptyFound) std::erase_if(updating_, [](const Component* c) { return c->updateIsEmpty_; });
}

void Scene::FlushDestroys() {
    if (pendingDestroy_.empty()) return;
    // The list only tells that there is work; the destroyed_ marks decide what goes.
    pendingDestroy_.clear();
    // OnDestroy first for everything that goes, so that tear-down code may still look at its
    // neighbours; an object destroyed by an OnDestroy goes in the same flush.
    for (bool more = true; more;) {
        // Passes repeat until one finds nothing left to tear down; tornDown_ keeps each component
        // to one OnDestroy.
        more = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            if (!o->destroyed_) continue;
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->tornDown_) continue;
                c->tornDown_ = true;
                more = true;
                if (c->awakened_) c->OnDestroy();
            }
        }
    }
    pendingDestroy_.clear();
    // Unlinks while all the objects still exist, so a surviving parent keeps no pointer to a freed
    // child.
    for (auto& o : objects_)
        if (o->destroyed_) o->transform().DetachFromParent();
    auto isDead = [](Component* c) { return c->destroyed_; };
    // Every list of bare pointers is purged before the components are freed.
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead),
                      components_.end());
    std::erase_if(unstarted_, isDead);
    std::erase_if(updating_, isDead);
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isDead),
                        pendingAwake_.end());
    std::vector<std::unique_ptr<GameObject>> keep, gone;
    keep.reserve(objects_.size());
    // Splitting in order keeps the survivors in creation order. The dead are freed only after
    // objects_ is whole again, as it holds moved-out entries during this loop.
    for (auto& o : objects_) (o->destroyed_ ? gone : keep).push_back(std::move(o));
    objects_.swap(keep);
    gone.clear();
}

void Scene::Clear() {
    // Keeps a Clear called from an OnDestroy from starting over inside this one.
    if (clearing_) return;
    clearing_ = true;
    // Roots are enough, because marking reaches their children.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent()) Destroy(*o);
    FlushDestroys();
    clearing_ = false;
}

}  // namespace platform
