#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Camera;
class CameraView;
class Canvas;
class Component;
class GameObject;
class Image;
class LineRenderer;
class ParticleSystem;
class PictureBook;
struct PictureLook;
class Scene;
class SkeletonView;
class Slider;
class Text;
class TrueTypeFont;

// Turns the scene, as one camera sees it, into a DrawList.
//
// Painting order: the world first (figures, lines, pictures and labels on world canvases and
// everything under no canvas at all), then the screen canvases over it. Each drawable belongs
// to the nearest canvas at or above it; canvases paint in increasing sorting order, with what
// lies under no canvas counting as order 0, and within one canvas in hierarchy order. This
// is what makes a lower actor (a higher sorting order) stand in front of one further up.
//
// Units: world canvases are laid out in world units, but their texts count font sizes in
// reference pixels (100 to the world unit), as on a screen canvas, so that a 40 point power
// label reads the same above a figure as in a popup. Texts on world canvases get a dark rim so
// that they read over any ground; texts on screen canvases a soft drop below them. Pictures without
// a bitmap are drawn as the PictureBook says; pictures it does not know become cards of their
// colour (rounded rectangles with a soft drop, or ellipses when the name says "circle" or
// "ellipse"), and a plain colour panel without a picture (a dim, a fade) stays a rectangle.
// A CameraView window shows its camera's picture: a view of the list, drawn only there.
class SceneDrawer {
  public:
    struct Options {
        bool screenCanvases = true;  // off for the screenshot camera: the board alone
        bool cameraViews = true;     // off inside a view: a window shows no further windows
    };

    explicit SceneDrawer(const TrueTypeFont* font) : font_(font) {}

    DrawList Draw(Scene& scene, const Camera& camera, Vector2 pixels, Options options) const;
    DrawList Draw(Scene& scene, const Camera& camera, Vector2 pixels) const {
        return Draw(scene, camera, pixels, Options{});
    }

    // Seconds of the particle animation (the backend passes the game's clock).
    double particleClock = 0;

  private:
    struct Item;
    struct Frame;
    using ToScreen = std::function<Vector2(const Vector3&)>;

    void Collect(GameObject& object, const Canvas* canvas, std::vector<Item>& items,
                 const Frame& frame) const;
    ToScreen MapperFor(const Component& component, const Canvas* canvas, const Frame& frame) const;

    void DrawSkeleton(const SkeletonView& view, const Canvas* canvas, float alpha,
                      const Frame& frame, DrawList& out) const;
    void DrawWindowCover(const RectTransform::Rect& rect, Color color, const ToScreen& map,
                         DrawList& out) const;
    void DrawImage(const Image& image, const ToScreen& map, bool world, float alpha,
                   const PictureBook* book, DrawList& out) const;
    // An image whose picture is a video texture shows the video's latest picture.
    bool DrawVideo(const Image& image, const RectTransform::Rect& rect, Color color,
                   const ToScreen& map, DrawList& out) const;
    void DrawRibbonTails(const RectTransform::Rect& rect, Color color, const ToScreen& map,
                         DrawList& out) const;
    void DrawIcon(const PictureLook& look, const RectTransform::Rect& rect, Color fill, float alpha,
                  const ToScreen& map, DrawList& out) const;
    void DrawSlider(const Slider& slider, const ToScreen& map, float alpha, DrawList& out) const;
    void DrawSymbol(const std::string& utf8, Color color, float height, Vector3 centre,
                    const ToScreen& map, DrawList& out) const;
    void DrawText(const Text& text, const Canvas* canvas, const ToScreen& map, float alpha,
                  DrawList& out) const;
    void DrawLine(const LineRenderer& line, const Canvas* canvas, float alpha, const Frame& frame,
                  DrawList& out) const;
    void DrawCameraView(const CameraView& view, Scene& scene, const ToScreen& map, float alpha,
                        DrawList& out) const;
    void DrawParticles(const ParticleSystem& system, const ToScreen& map, bool world, float alpha,
                       DrawList& out) const;

    const TrueTypeFont* font_;
};

}  // namespace platform
