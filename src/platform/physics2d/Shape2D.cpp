/*
 * Decides containment and first contact for circles and polygons, with a small tolerance so that
 * edges count as inside. Both entry functions answer 0 when the start is already inside, and from
 * there on only look for a crossing of the boundary. For polygons, SegmentsCross handles each
 * edge, OnSegment and SegmentProgress step in where it finds nothing, and the smallest fraction
 * wins.
 */
#include "platform/physics2d/Shape2D.h"

#include <cmath>

namespace platform {
namespace {

// Tolerance for points on an edge, in world units: far below a pixel (0.01 units).
constexpr float kEpsilon = 1e-5f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float length = ab.Magnitude();
    // A segment this short counts as a point, which also keeps a zero length out of the divisions
    // below.
    if (length < kEpsilon) return ap.Magnitude() <= kEpsilon;
    // The cross product over the length is the distance of p from the line through a and b.
    if (std::fabs(Cross(ab, ap)) / length > kEpsilon) return false;
    float t = Dot(ap, ab) / (length * length);
    return t >= -kEpsilon && t <= 1 + kEpsilon;
}

float SegmentProgress(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float lengthSquared = Dot(ab, ab);
    return lengthSquared > 0 ? Dot(p - a, ab) / lengthSquared : 0.f;
}

}  // namespace

bool Shape2D::CircleContains(Vector2 center, float radius, Vector2 p) {
    return (p - center).Magnitude() <= radius + kEpsilon;
}

std::optional<float> Shape2D::SegmentCircleEntry(Vector2 a, Vector2 b, Vector2 center,
                                                 float radius) {
    if (CircleContains(center, radius, a)) return 0.f;
    Vector2 d = b - a, f = a - center;
    float qa = Dot(d, d);
    // A segment of no length that starts outside never enters, and qa is a divisor below.
    if (qa <= 0) return std::nullopt;
    float qb = 2 * Dot(f, d);
    float qc = Dot(f, f) - radius * radius;
    float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry, the larger the exit. From (0, 0) to (10, 0) with centre (5,
    // 0) and radius 1: qa 100, qb -100, qc 24, disc 400, so t = (100 - 20) / 200 = 0.4.
    float t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

bool Shape2D::PolygonContains(const std::vector<Vector2>& polygon, Vector2 p) {
    size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 pi = polygon[i], pj = polygon[j];
        if (OnSegment(p, pj, pi)) return true;
        // Counts the edges crossed by a ray from p towards +x; an odd count means inside. The
        // strict comparison on both ends counts a vertex at p's height once where the outline
        // passes through it, and rules out level edges, whose height difference would be a zero
        // divisor.
        if ((pi.y > p.y) != (pj.y > p.y)) {
            float x = pj.x + (p.y - pj.y) * (pi.x - pj.x) / (pi.y - pj.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

std::optional<float> Shape2D::SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    Vector2 r = b - a, s = d - c;
    float denom = Cross(r, s);
    if (std::fabs(denom) < 1e-12f) return std::nullopt;
    Vector2 ac = c - a;
    // t runs along a-b and u along c-d. For (0, 0)-(4, 0) and (1, -1)-(1, 1), denom is 8, t = 2 /
    // 8 = 0.25 and u = 4 / 8 = 0.5.
    float t = Cross(ac, s) / denom;
    float u = Cross(ac, r) / denom;
    if (t < -kEpsilon || t > 1 + kEpsilon || u < -kEpsilon || u > 1 + kEpsilon) return std::nullopt;
    // The tolerance lets t stray slightly past the ends, so it is clamped back to 0 to 1.
    return t < 0 ? 0.f : (t > 1 ? 1.f : t);
}

std::optional<float> Shape2D::SegmentPolygonEntry(Vector2 a, Vector2 b,
                                                  const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return std::nullopt;
    if (PolygonContains(polygon, a)) return 0.f;
    std::optional<float> best;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        auto t = SegmentsCross(a, b, polygon[j], polygon[i]);
        if (!t) {
            // A segment running along an edge touches the polygon where it meets the edge.
            if (OnSegment(polygon[j], a, b))
                t = SegmentProgress(a, b, polygon[j]);
            else if (OnSegment(polygon[i], a, b))
                t = SegmentProgress(a, b, polygon[i]);
        }
        if (t && (!best || *t < *best)) best = t;
    }
    return best;
}

}  // namespace platform
