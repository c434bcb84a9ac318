#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Service.h"
#include "platform/Time.h"
#include "platform/prefs/KeyValueStore.h"
#include "platform/scene/Scene.h"

namespace platform {

// The engine the game stands on: one scene, time, log, the persistent store and the services.
// Exactly one engine is current at a time (the desktop game's, or a test's own); constructing
// one makes it current and destroying it clears the scene first.
//
// One frame, on every backend:
//   input -> Update of active components (creation order) -> timed sequences -> tweens ->
//   skeleton animations -> render -> end-of-frame sequences -> deferred destroys.
class Engine {
  public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    Log& log() { return log_; }

    KeyValueStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<KeyValueStore> store) { prefs_ = std::move(store); }

    // The service of type T, created on first use.
    template <class T>
    T& Get() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        order_.push_back(&ref);
        services_.emplace(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* Find() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta);

  private:
    void RunPhase(FramePhase phase);

    Engine* previous_ = nullptr;
    Time time_;
    Log log_;
    std::unique_ptr<KeyValueStore> prefs_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> order_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace platform
