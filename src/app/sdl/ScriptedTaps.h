#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

// Taps the screen at given frames, as a player would: for screenshots of a walk, a fight or
// a popup without anyone at the window. Points are screen pixels from the lower left.
class ScriptedTaps : public platform::Component {
  public:
    struct Tap {
        platform::Vector2 at;
        uint64_t frame = 0;
    };
    std::vector<Tap> taps;

  protected:
    void Update() override;
};
