/*
 * Resizes a line's list of points and gives bounds-checked access to single points.
 */
#include "platform/ui/LineRenderer.h"

#include <string>

#include "platform/Log.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; cast directly to size_t it would become a huge size.
    points_.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    points_[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A bad index yields a default point and, unlike in SetPosition, no log entry.
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)];
}

}  // namespace platform
