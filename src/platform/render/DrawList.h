#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

// Which picture a batch of triangles samples: none (flat colour), the font's glyphs, or a
// video texture by name (see VideoTextures).
enum class DrawTexture { None, Glyphs, Video };

struct DrawVertex {
    Vector2 position;  // target pixels from the lower left corner, y up
    Vector2 uv;        // into the batch's texture (unused for flat colour)
    Color color;
};

struct DrawBatch {
    DrawTexture texture = DrawTexture::None;
    std::vector<DrawVertex> vertices;  // three per triangle
    std::string videoTexture;          // the video texture's name, for DrawTexture::Video
};

// One frame's drawing, backend-neutral: triangles in painting order, grouped into batches of
// one texture each. The backend only uploads and draws it; everything about what goes where
// is decided before, where tests can see it.
class DrawList {
  public:
    DrawList() = default;
    DrawList(Vector2 size, Color clear) : size_(size), clear_(clear) {}

    Vector2 size() const { return size_; }
    Color clearColor() const { return clear_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t triangleCount() const;

    void AddTriangle(DrawTexture texture, const DrawVertex& a, const DrawVertex& b,
                     const DrawVertex& c);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // A quad with corners in order around it.
    void AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
    // A filled simple polygon, convex or not.
    void AddPolygon(const std::vector<Vector2>& outline, Color color);
    // A textured quad: corners in order around, with their texture coordinates.
    void AddTexturedQuad(DrawTexture texture, const DrawVertex (&corners)[4]);
    // A quad showing a video texture's latest picture.
    void AddVideoQuad(const std::string& videoTexture, const DrawVertex (&corners)[4]);

  private:
    DrawBatch& BatchFor(DrawTexture texture, const std::string& videoTexture = {});

    Vector2 size_{};
    Color clear_{0, 0, 0, 1};
    std::vector<DrawBatch> batches_;
};

}  // namespace platform
