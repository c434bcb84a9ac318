#include "platform/render/Triangulator.h"

#include <cmath>

namespace platform {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise a, b, c; points on an edge count as inside, so that an ear never
    // swallows a vertex lying on its cut.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float Triangulator::SignedArea2(const std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<Triangulator::Triangle> Triangulator::EarClip(const std::vector<Vector2>& outline) {
    std::vector<Triangle> triangles;
    int n = static_cast<int>(outline.size());
    if (n < 3) return triangles;
    // Work counter-clockwise whatever the outline's winding.
    std::vector<int> ring(static_cast<size_t>(n));
    bool clockwise = SignedArea2(outline) < 0;
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = clockwise ? n - 1 - i : i;

    auto at = [&](int k) { return outline[static_cast<size_t>(ring[static_cast<size_t>(k)])]; };
    int guard = 0;
    while (ring.size() > 3 && guard < 4 * n * n) {
        int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int k = 0; k < m; ++k) {
            int prev = (k + m - 1) % m, next = (k + 1) % m;
            Vector2 a = at(prev), b = at(k), c = at(next);
            if (Cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                if (j == prev || j == k || j == next) continue;
                Vector2 p = at(j);
                if ((p == a) || (p == b) || (p == c)) continue;
                if (InTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({ring[static_cast<size_t>(prev)], ring[static_cast<size_t>(k)],
                                 ring[static_cast<size_t>(next)]});
            ring.erase(ring.begin() + k);
            clipped = true;
            break;
        }
        ++guard;
        if (!clipped) {
            // Not a simple polygon (or only flat corners left): fan out the rest.
            for (size_t k = 1; k + 1 < ring.size(); ++k)
                triangles.push_back({ring[0], ring[k], ring[k + 1]});
            return triangles;
        }
    }
    if (ring.size() == 3) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

}  // namespace platform
