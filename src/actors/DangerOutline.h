#pragma once

#include <functional>
#include <vector>

#include "platform/Vector3.h"

// The outline test of a danger zone: the closed outline through the corners (the last corner
// joins the first) is walked segment by segment with a physics line cast; a segment catches
// when the first collider it meets is tagged "Player" and `wanted` agrees. The first catch
// ends the walk. No corners, no outline: nothing is caught.
class DangerOutline {
  public:
    static constexpr const char* kPlayerTag = "Player";

    static bool CatchesPlayer(const std::vector<platform::Vector3>& corners, int layerMask,
                              const std::function<bool()>& wanted);
};
