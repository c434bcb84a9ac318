#include "board/CounterAttack.h"

#include <cmath>
#include <numbers>

using platform::Vector3;

float CounterAttack::StopFraction(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
    return std::fabs(angle) > kSteepAngle ? 0.8f : 0.5f;
}

std::vector<Vector3> CounterAttack::StraightPath(Vector3 enemyPosition, Vector3 startHole,
                                                 Vector3 targetHole) {
    const float f = StopFraction(startHole, targetHole);
    return {enemyPosition, Vector3::Lerp(startHole, targetHole, f)};
}

std::vector<Vector3> CounterAttack::RoutePath(Vector3 enemyPosition,
                                              const std::vector<Vector3>& route) {
    std::vector<Vector3> points{enemyPosition};
    if (route.empty()) return points;
    for (size_t j = 0; j + 1 < route.size(); ++j) points.push_back(route[j]);
    const Vector3 last = route.back();
    // With only the target left the stretch starts at the target itself: the enemy walks
    // right onto it.
    const Vector3 before = route.size() >= 2 ? route[route.size() - 2] : last;
    points.push_back(Vector3::Lerp(before, last, StopFraction(before, last)));
    return points;
}

float CounterAttack::PathLength(const std::vector<Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x;
        const float dy = points[i].y - points[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}
