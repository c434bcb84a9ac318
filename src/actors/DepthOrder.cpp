/*
 * Turns canvas positions into sorting orders through the main camera, one canvas at a time.
 */
#include "actors/DepthOrder.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

// A height of 800 gives 3000 and 1000 gives 2800, so the lower actor draws in front.
int DepthOrder::ForScreenY(float screenY) {
    return static_cast<int>(std::nearbyint(kTop - screenY));
}

void DepthOrder::Sort(const std::vector<platform::Canvas*>& canvases, bool flattenZ) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    for (platform::Canvas* canvas : canvases) {
        // Empty slots are skipped.
        if (!canvas) continue;
        platform::Vector3 world = canvas->transform().position();
        if (flattenZ) world.z = 0;
        canvas->SetSortingOrder(ForScreenY(camera->WorldToScreenPoint(world).y));
    }
}
