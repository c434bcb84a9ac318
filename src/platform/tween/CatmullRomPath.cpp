/*
 * Turns a list of points into a curve that is walked by distance. The constructor samples each
 * piece at equal parameter steps and stores the running chord length in lengths_, where entry j
 * belongs to piece j / resolution_ and step j % resolution_. PointAt searches that table for the
 * wanted length, then turns the index back into a piece and a parameter for Evaluate.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace platform {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : resolution_(std::max(1, resolution)) {
    for (const Vector3& p : points)
        if (points_.empty() || Vector3::Distance(points_.back(), p) > 1e-6f) points_.push_back(p);
    if (points_.size() < 2) return;
    size_t pieces = points_.size() - 1;
    lengths_.reserve(pieces * resolution_ + 1);
    lengths_.push_back(0);
    Vector3 last = points_.front();
    for (size_t piece = 0; piece < pieces; ++piece) {
        for (int k = 1; k <= resolution_; ++k) {
            Vector3 p = Evaluate(piece, static_cast<float>(k) / resolution_);
            lengths_.push_back(lengths_.back() + Vector3::Distance(last, p));
            last = p;
        }
    }
}

Vector3 CatmullRomPath::Evaluate(size_t piece, float s) const {
    const Vector3& p1 = points_[piece];
    const Vector3& p2 = points_[piece + 1];
    Vector3 p0 = piece == 0 ? p1 * 2 - p2 : points_[piece - 1];
    Vector3 p3 = piece + 2 < points_.size() ? points_[piece + 2] : p2 * 2 - p1;
    if (s <= 0) return p1;
    if (s >= 1) return p2;
    float s2 = s * s, s3 = s2 * s;
    return (p1 * 2 + (p2 - p0) * s + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * s2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * s3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || fraction <= 0) return points_.front();
    if (fraction >= 1) return points_.back();
    float target = fraction * Length();
    // The sample interval that holds the target length, then the spline parameter inside it.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    // With 2 pieces of 10 samples the table has 21 entries. A target between entries 13 and 14
    // gives j = 13, so piece 1 and s = (3 + local) / 10. The clamp keeps j + 1 inside the table if
    // rounding puts the target on the last entry.
    size_t j =
        std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, lengths_.size() - 1) - 1;
    float span = lengths_[j + 1] - lengths_[j];
    float local = span > 0 ? (target - lengths_[j]) / span : 0.f;
    size_t piece = j / resolution_;
    float s = (static_cast<float>(j % resolution_) + local) / resolution_;
    return Evaluate(piece, s);
}

}  // namespace platform
