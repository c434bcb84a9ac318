#pragma once

#include <cstdint>

#include "platform/sequence/Sequence.h"

namespace platform {

class GameObject;
class Transform;
class Scene;

// Behaviour attached to a scene object. The scene calls, in this order:
//   Awake()     once, when the component's object is first active (for a batch built by
//               Instantiate: after the whole batch exists, for every component of it);
//   Start()     once, before the component's first Update;
//   Update()    every frame while the object is active in the hierarchy and `enabled`;
//   OnDestroy() once, at the end of the frame in which its object was destroyed.
// OnEnable/OnDisable follow the object's activation. Timed sequences a component starts die
// with it and stop when its object is deactivated.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled = true;
    bool isActiveAndEnabled() const;
    bool awakened() const { return awakened_; }
    bool started() const { return started_; }
    uint64_t creationIndex() const { return creationIndex_; }

    // Runs the sequence at once up to its first wait; it then advances once per frame and is
    // stopped when this component's object is destroyed or deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

  protected:
    virtual void Awake() {}
    virtual void Start() {}
    // A component that keeps this empty Update is seen to have none after its first frame
    // and is skipped from then on (most of a level's components draw or hold data only).
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    uint64_t creationIndex_ = 0;
    bool awakened_ = false;
    bool started_ = false;
    bool updateIsEmpty_ = false;
    bool destroyed_ = false;
    bool tornDown_ = false;
};

}  // namespace platform
