#include "platform/render/DrawList.h"

#include "platform/render/Triangulator.h"

namespace platform {

size_t DrawList::triangleCount() const {
    size_t count = 0;
    for (const DrawBatch& batch : batches_) count += batch.vertices.size() / 3;
    return count;
}

DrawBatch& DrawList::BatchFor(DrawTexture texture, const std::string& videoTexture) {
    // Painting order matters, so only the last batch may take more triangles.
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().videoTexture != videoTexture)
        batches_.push_back(DrawBatch{texture, {}, videoTexture});
    return batches_.back();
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

void DrawList::AddVideoQuad(const std::string& videoTexture, const DrawVertex (&corners)[4]) {
    auto& vertices = BatchFor(DrawTexture::Video, videoTexture).vertices;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
}

void DrawList::AddTexturedQuad(DrawTexture texture, const DrawVertex (&corners)[4]) {
    AddTriangle(texture, corners[0], corners[1], corners[2]);
    AddTriangle(texture, corners[0], corners[2], corners[3]);
}

}  // namespace platform
