#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Service.h"

namespace platform {

class Component;
class Engine;

// Actions repeated on scaled game time that belong to a component but, unlike timed
// sequences, keep running while its object is inactive: a waiting popup that hides itself
// still finishes counting its checks. A repeat ends when it is stopped or when its owner's
// object is destroyed (from the frame of the Destroy call on).
//
// Repeats advance once per frame, right after the timed sequences and in the order they were
// started; a repeat started in a frame is first checked in the next one, and runs at most
// once per frame.
class Repeater : public Service {
  public:
    struct Handle {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
        bool operator==(const Handle&) const = default;
    };

    // Runs `action` `firstDelay` seconds from now, then every `interval` seconds (0 or less:
    // every frame).
    Handle Start(Component& owner, std::function<void()> action, double firstDelay,
                 double interval);
    // Stopping a finished or unknown repeat is harmless; an action may stop its own repeat.
    void Stop(Handle handle);
    bool IsRunning(Handle handle) const;
    int RunningCount() const;

    void OnFrame(FramePhase phase, Engine& engine) override;

  private:
    struct Entry {
        uint64_t id;
        uint64_t ownerObject;
        std::function<void()> action;
        double untilDue;
        double interval;
        uint64_t startFrame;
        bool stopped = false;
    };

    void Tick(Engine& engine);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace platform
