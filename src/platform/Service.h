#pragma once

#include "platform/FramePhase.h"

namespace platform {

class Engine;

// An engine-wide subsystem (tweens, skeletons, physics, audio, input, ...). The engine creates
// each kind once, on first use, and calls OnFrame in every phase of every frame, in the order
// the services were created.
class Service {
  public:
    virtual ~Service() = default;
    virtual void OnFrame(FramePhase phase, Engine& engine) {
        (void)phase;
        (void)engine;
    }
};

}  // namespace platform
