#include "board/Level.h"

using platform::Vector3;

void Level::AppendWayStretch(std::vector<Vector3>& points, Vector3 from, Vector3 to) {
    from.z = 0;
    to.z = 0;
    for (int k = 1; k <= 39; ++k) points.push_back(Vector3::Lerp(from, to, k * 0.025f));
    points.push_back(to);
}
