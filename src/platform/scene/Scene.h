#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/sequence/SequenceScheduler.h"

namespace platform {

// A template of an object tree: builds the tree under `parent` and returns its root. Level
// files, the game scene and tests all describe their objects this way.
using Prefab = std::function<GameObject&(Scene& scene, Transform* parent)>;

// Owns every scene object and runs their lifecycle. Objects are kept in creation order, which
// is also the order in which their components are updated.
class Scene {
  public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Builds an object tree; Awake runs for every component of the batch once the whole tree
    // exists, before any of them starts.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Groups object creation into one batch by hand (nestable).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Takes effect at the end of the frame; the object's sequences stop at once.
    void Destroy(GameObject& object);
    // Destroys the whole scene at once (engine shut-down, test tear-down).
    void Clear();

    GameObject* Find(const std::string& name) const;
    // The live objects without a parent, in creation order: where a walk of the whole
    // hierarchy starts (the renderer draws in this order).
    std::vector<GameObject*> Roots() const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const { return components_.size(); }
    bool IsAlive(uint64_t objectId) const;

    SequenceScheduler& sequences() { return sequences_; }

    // Frame steps, called by the engine in its fixed order.
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();

  private:
    friend class GameObject;
    void OnComponentAttached(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void AwakeNow(Component& component);
    void MarkDestroyed(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> unstarted_;   // not started yet, creation order
    // The components whose Update may do something, creation order: one found to keep the
    // empty base Update leaves it after its first frame.
    std::vector<Component*> updating_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    SequenceScheduler sequences_;
    uint64_t nextObjectId_ = 1;
    uint64_t nextComponentIndex_ = 1;
    int batchDepth_ = 0;
    bool clearing_ = false;
};

}  // namespace platform
