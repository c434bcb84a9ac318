#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

// Which picture a batch of triangles samples: none (flat colour), the font's glyphs, one of
// the list's views (another camera's picture, drawn first into a target of its own), or a
// video texture by name (see VideoTextures).
enum class DrawTexture { None, Glyphs, View, Video };

struct DrawVertex {
    Vector2 position;  // target pixels from the lower left corner, y up
    Vector2 uv;        // into the batch's texture (unused for flat colour)
    Color color;
};

struct DrawBatch {
    DrawTexture texture = DrawTexture::None;
    std::vector<DrawVertex> vertices;  // three per triangle
    int view = -1;                     // which of the list's views, for DrawTexture::View
    std::string videoTexture;          // the video texture's name, for DrawTexture::Video
    uint64_t videoVersion = 0;         // its picture when drawn: a new picture is a new look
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
    // Triangles of this list, not counting its views'.
    size_t triangleCount() const;
    // Pictures this list shows through windows: each is drawn on its own, then sampled by
    // the batches that name it. What a view holds is drawn nowhere else.
    const std::vector<DrawList>& views() const { return views_; }
    int AddView(DrawList view);
    // Whether this list would put the same picture on the screen as `other`: the same
    // triangles in the same order, every corner within `pixels` and every colour within one
    // step of 255 (views compared alike). A still screen need not be drawn again.
    bool LooksLike(const DrawList& other, float pixels = 0.5f) const;
    // A textured quad showing view `index` whole, corners from its lower left, counter-clockwise.
    void AddViewQuad(int index, const Vector2 (&corners)[4], Color tint);

    void AddTriangle(DrawTexture texture, const DrawVertex& a, const DrawVertex& b,
                     const DrawVertex& c);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // A quad with corners in order around it.
    void AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
    // A filled simple polygon, convex or not.
    void AddPolygon(const std::vector<Vector2>& outline, Color color);
    // The same with a colour per corner, blended across (a shaded face).
    void AddPolygon(const std::vector<Vector2>& outline, const std::vector<Color>& colors);
    // A textured quad: corners in order around, with their texture coordinates.
    void AddTexturedQuad(DrawTexture texture, const DrawVertex (&corners)[4]);
    // A quad showing a video texture's latest picture.
    void AddVideoQuad(const std::string& videoTexture, uint64_t version,
                      const DrawVertex (&corners)[4]);

  private:
    DrawBatch& BatchFor(DrawTexture texture, int view = -1, const std::string& videoTexture = {});

    Vector2 size_{};
    Color clear_{0, 0, 0, 1};
    std::vector<DrawBatch> batches_;
    std::vector<DrawList> views_;
};

}  // namespace platform
