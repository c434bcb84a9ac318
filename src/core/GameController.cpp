/*
 * Publishes the latest controller to wake through a static pointer, which only that same
 * controller clears, and cuts a way line down to the last point near the hero and those beyond it.
 */
#include "core/GameController.h"

#include <cmath>

using platform::Vector3;

GameController* GameController::instance = nullptr;

void GameController::Awake() {
    instance = this;
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::TrimWayLine(std::vector<Vector3>& points, Vector3 hero) {
    for (size_t i = points.size(); i-- > 0;) {
        const float dx = points[i].x - hero.x;
        const float dy = points[i].y - hero.y;
        if (std::sqrt(dx * dx + dy * dy) < 0.3f) {
            points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (points.size() == 1) points.clear();
}
