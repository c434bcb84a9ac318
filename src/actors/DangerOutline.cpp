/*
 * Answers whether a polygon's edges touch the player by casting one line per side, keeping nothing
 * between calls.
 */
#include "actors/DangerOutline.h"

#include "platform/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

bool DangerOutline::CatchesPlayer(const std::vector<platform::Vector3>& corners, int layerMask,
                                  const std::function<bool()>& wanted) {
    if (corners.empty()) return false;
    const auto& physics = platform::Engine::Current().Get<platform::Physics2D>();
    for (size_t i = 0; i < corners.size(); ++i) {
        const platform::Vector3& from = corners[i];
        // The remainder closes the outline: with four corners, side 3 runs back to corner 0.
        const platform::Vector3& to = corners[(i + 1) % corners.size()];
        const platform::RaycastHit2D hit = physics.Linecast(from, to, layerMask);
        // A refusal by `wanted` does not end the walk; later sides are still tried.
        if (hit && hit.collider->CompareTag(kPlayerTag) && wanted()) return true;
    }
    return false;
}
