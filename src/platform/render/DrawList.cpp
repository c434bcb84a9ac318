/*
 * Collects triangles for one picture and decides whether two pictures look the same. The Add
 * methods break their shapes into triangles and append them through BatchFor, which keeps painting
 * order by growing just the last batch. A view is a whole DrawList stored inside this one: AddView
 * takes it and returns the index that AddViewQuad then needs. LooksLike walks batches, vertices
 * and views of both lists in step.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Triangulator.h"

namespace platform {

size_t DrawList::triangleCount() const {
    size_t count = 0;
    for (const DrawBatch& batch : batches_) count += batch.vertices.size() / 3;
    return count;
}

// The reference points into batches_, so it is good until the next batch is added. Four calls with
// textures None, Glyphs, Glyphs, None make three batches.
DrawBatch& DrawList::BatchFor(DrawTexture texture, int view, const std::string& videoTexture) {
    // Painting order matters, so only the last batch may take more triangles.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().view != view ||
        batches_.back().videoTexture != videoTexture)
        batches_.push_back(DrawBatch{texture, {}, view, videoTexture});
    return batches_.back();
}

bool DrawList::LooksLike(const DrawList& other, float pixels) const {
    constexpr float kColorStep = 1.f / 255;
    // A two-sided difference instead of an absolute value; a NaN on either side fails both tests
    // and counts as different.
    auto near = [](float a, float b, float within) { return a - b <= within && b - a <= within; };
    auto sameColor = [&](const Color& a, const Color& b) {
        return near(a.r, b.r, kColorStep) && near(a.g, b.g, kColorStep) &&
               near(a.b, b.b, kColorStep) && near(a.a, b.a, kColorStep);
    };
    if (size_.x != other.size_.x || size_.y != other.size_.y || !sameColor(clear_, other.clear_) ||
        batches_.size() != other.batches_.size() || views_.size() != other.views_.size())
        return false;
    for (size_t i = 0; i < batches_.size(); ++i) {
        const DrawBatch& a = batches_[i];
        const DrawBatch& b = other.batches_[i];
        // Vertex counts must agree before the loop below indexes both vectors with one k. The
        // video version is compared too, so a new video picture in an unmoved quad counts as a
        // change.
        if (a.texture != b.texture || a.view != b.view || a.vertices.size() != b.vertices.size() ||
            a.videoTexture != b.videoTexture || a.videoVersion != b.videoVersion)
            return false;
        for (size_t k = 0; k < a.vertices.size(); ++k) {
            const DrawVertex& u = a.vertices[k];
            const DrawVertex& v = b.vertices[k];
            if (!near(u.position.x, v.position.x, pixels) ||
                !near(u.position.y, v.position.y, pixels) || u.uv.x != v.uv.x || u.uv.y != v.uv.y ||
                !sameColor(u.color, v.color))
                return false;
        }
    }
    for (size_t i = 0; i < views_.size(); ++i)
        if (!views_[i].LooksLike(other.views_[i], pixels)) return false;
    return true;
}

int DrawList::AddView(DrawList view) {
    views_.push_back(std::move(view));
    return static_cast<int>(views_.size()) - 1;
}

void DrawList::AddViewQuad(int index, const Vector2 (&corners)[4], Color tint) {
    // An index outside the stored views is ignored, as is a fully transparent tint.
    if (index < 0 || index >= static_cast<int>(views_.size()) || tint.a <= 0) return;
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], kUv[i], tint};
    auto& vertices = BatchFor(DrawTexture::View, index).vertices;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(v[i]);
}

void DrawList::AddTriangle(DrawTexture texture, const DrawVertex& a, const DrawVertex& b,
                           const DrawVertex& c) {
    // One visible corner is enough to keep the triangle, because colour and alpha blend across it.
    if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) return;
    auto& vertices = BatchFor(texture).vertices;
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    AddTriangle(DrawTexture::None, {a, {}, color}, {b, {}, color}, {c, {}, color});
}

void DrawList::AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

namespace {

// Every turn goes the same way (or none): a fan from the first corner fills it exactly.
bool IsConvex(const std::vector<Vector2>& outline) {
    const size_t n = outline.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        const Vector2& c = outline[(i + 2) % n];
        // Twice the signed area of the corner triangle: (0, 0), (2, 0), (2, 2) gives 2 * 2 - 0 * 0
        // = 4, a left turn. Zero means the three points lie on one line, which says nothing about
        // the direction.
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross == 0) continue;
        const int turn = cross > 0 ? 1 : -1;
        if (sign != 0 && turn != sign) return false;
        sign = turn;
    }
    // With no turn at all the outline is a line or a point, and the caller goes on to ear
    // clipping.
    return sign != 0;
}

}  // namespace

void DrawList::AddPolygon(const std::vector<Vector2>& outline, Color color) {
    if (color.a <= 0 || outline.size() < 3) return;
    if (IsConvex(outline)) {
        // Five corners give the fan (0, 1, 2), (0, 2, 3), (0, 3, 4).
        for (size_t i = 1; i + 1 < outline.size(); ++i)
            AddTriangle(outline[0], outline[i], outline[i + 1], color);
        return;
    }
    for (const Triangulator::Triangle& t : Triangulator::EarClip(outline))
        AddTriangle(outline[static_cast<size_t>(t[0])], outline[static_cast<size_t>(t[1])],
                    outline[static_cast<size_t>(t[2])], color);
}

void DrawList::AddVideoQuad(const std::string& videoTexture, uint64_t version,
                            const DrawVertex (&corners)[4]) {
    DrawBatch& batch = BatchFor(DrawTexture::Video, -1, videoTexture);
    // Consecutive quads of one video share a batch, and the last version given stands for all of
    // them.
    batch.videoVersion = version;
    auto& vertices = batch.vertices;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
}

void DrawList::AddPolygon(const std::vector<Vector2>& outline, const std::vector<Color>& colors) {
    // Colours pair with corners by index, so unequal counts draw nothing.
    if (colors.size() != outline.size() || outline.size() < 3) return;
    auto corner = [&](size_t k) { return DrawVertex{outline[k], {}, colors[k]}; };
    if (IsConvex(outline)) {
        for (size_t i = 1; i + 1 < outline.size(); ++i)
            AddTriangle(DrawTexture::None, corner(0), corner(i), corner(i + 1));
        return;
    }
    for (const Triangulator::Triangle& t : Triangulator::EarClip(outline))
        AddTriangle(DrawTexture::None, corner(static_cast<size_t>(t[0])),
                    corner(static_cast<size_t>(t[1])), corner(static_cast<size_t>(t[2])));
}

void DrawList::AddTexturedQuad(DrawTexture texture, const DrawVertex (&corners)[4]) {
    AddTriangle(texture, corners[0], corners[1], corners[2]);
    AddTriangle(texture, corners[0], corners[2], corners[3]);
}

}  // namespace platform
