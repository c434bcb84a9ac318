#pragma once

#include <cstdint>
#include <set>

#include "platform/scene/Component.h"

class Level;
namespace platform {
class Transform;
}  // namespace platform

// Gives the boards their ground on the desktop: each level that appears under the game
// controller (the live one and its screenshot copy) gets a meadow behind it, a sandy patch
// under every hole and a trodden path along every connection. The pictures hang under the
// level's own objects, so that they go when the level goes and hide with a hole that hides.
class BoardLook : public platform::Component {
  public:
    static constexpr int kGroundOrder = -300;
    static constexpr int kPathOrder = -200;
    static constexpr int kHoleOrder = -100;

  protected:
    void Update() override;

  private:
    void DecorateLevelsUnder(platform::Transform* parent);
    void Decorate(Level& level);

    std::set<uint64_t> decorated_;
};
