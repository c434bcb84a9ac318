#include "platform/render/DrawList.h"

#include "platform/render/Triangulator.h"

namespace platform {

size_t DrawList::triangleCount() const {
    size_t count = 0;
    for (const DrawBatch& batch : batches_) count += batch.vertices.size() / 3;
    return count;
}

DrawBatch& DrawList::BatchFor(DrawTexture texture, int view) {
    // Painting order matters, so only the last batch may take more triangles.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().view != view)
        batches_.push_back(DrawBatch{texture, {}, view});
    return batches_.back();
}

int DrawList::AddView(DrawList view) {
    views_.push_back(std::move(view));
    return static_cast<int>(views_.size()) - 1;
}

void DrawList::AddViewQuad(int index, const Vector2 (&corners)[4], Color tint) {
    if (index < 0 || index >= static_cast<int>(views_.size()) || tint.a <= 0) return;
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], kUv[i], tint};
    auto& vertices = BatchFor(DrawTexture::View, index).vertices;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(v[i]);
}

void DrawList::AddTriangle(DrawTexture texture, const DrawVertex& a, const DrawVertex& b,
                           const DrawVertex& c) {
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

void DrawList::AddPolygon(const std::vector<Vector2>& outline, Color color) {
    if (color.a <= 0) return;
    for (const Triangulator::Triangle& t : Triangulator::EarClip(outline))
        AddTriangle(outline[static_cast<size_t>(t[0])], outline[static_cast<size_t>(t[1])],
                    outline[static_cast<size_t>(t[2])], color);
}

void DrawList::AddPolygon(const std::vector<Vector2>& outline, const std::vector<Color>& colors) {
    if (colors.size() != outline.size()) return;
    for (const Triangulator::Triangle& t : Triangulator::EarClip(outline)) {
        auto corner = [&](int i) {
            const auto k = static_cast<size_t>(i);
            return DrawVertex{outline[k], {}, colors[k]};
        };
        AddTriangle(DrawTexture::None, corner(t[0]), corner(t[1]), corner(t[2]));
    }
}

void DrawList::AddTexturedQuad(DrawTexture texture, const DrawVertex (&corners)[4]) {
    AddTriangle(texture, corners[0], corners[1], corners[2]);
    AddTriangle(texture, corners[0], corners[2], corners[3]);
}

}  // namespace platform
