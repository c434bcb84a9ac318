/*
 * Turns one camera's view of a scene into a DrawList of triangles in target pixels. Draw walks the
 * hierarchy with Collect, which notes the drawable components and their nearest canvas, then sorts
 * them and hands each to the routine for its type. Those routines work in the component's local
 * space and reach pixels through MapperFor, or through WorldToScreen for points already in world
 * space. Nothing here tests depth: what is added later paints over what came before, so drops and
 * rims must be added before faces. A CameraView runs Draw again for its own camera and stores the
 * result as a view of the list.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoTextures.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// World canvases count font sizes (and sizes of pictures without a rectangle) in reference
// pixels: 100 to the world unit.
constexpr float kWorldUnitsPerTextPixel = 0.01f;
// The rim of labels over the board, as a share of the font size.
constexpr float kRimShare = 0.09f;
constexpr Color kRimColor{0.12f, 0.10f, 0.16f, 1};
constexpr float kDropShare = 0.06f;
constexpr Color kDropColor{0.08f, 0.10f, 0.12f, 0.35f};
// Rounded corners of pictures, in target pixels at most, and the drop under a card.
constexpr float kCornerPixels = 14;
constexpr float kShadowPixels = 5;
constexpr float kShadowAlpha = 0.22f;
// How far a raised button's lip shows under its face, in target pixels.
constexpr float kLipPixels = 7;

// Multiplies the alpha instead of setting it, so fades stack: 0.5 faded by 0.5 is 0.25.
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color Tinted(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Alpha is blended along with the colour, and t is not clamped here; callers keep it between 0 and
// 1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A vector too short to have a direction gives exactly (0, 0). DrawLine tests for that zero, and
// no caller divides by a tiny length.
Vector2 Normalised(Vector2 v) {
    float l = Length(v);
    return l > 1e-6f ? Vector2{v.x / l, v.y / l} : Vector2{0, 0};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A fan around the centre. The last step ends at a full turn, so the disc closes on its first
// point.
void AddDisc(DrawList& out, Vector2 centre, float radius, Color color, int segments = 16) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        out.AddTriangle(centre, centre + Vector2{std::cos(a0), std::sin(a0)} * radius,
                        centre + Vector2{std::cos(a1), std::sin(a1)} * radius, color);
    }
}

// A cheap, stable hash for the particles' scatter.
float Scatter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // The low 16 bits become a value from 0 to 1, both ends included. The arithmetic above is
    // unsigned, so its overflow wraps and gives the same result on every run.
    return static_cast<float>(n & 0xFFFFu) / 65535.f;
}

// The choice rests on the sprite's name alone, and is made for pictures that the PictureBook has
// no look for.
bool IsRound(const Sprite& sprite) {
    const std::string& name = sprite.name;
    return name.find("circle") != std::string::npos || name.find("ellipse") != std::string::npos ||
           name == "dot";
}

// A rounded rectangle's outline, corners of `radius`, counter-clockwise.
std::vector<Vector3> CardOutline(const RectTransform::Rect& rect, float radius) {
    // Half of either side is the most a corner can take; beyond that the arcs would cross. A 20 x
    // 40 rectangle asked for radius 20 gets 10 and becomes a pill.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    Vector3 corners[4] = {{rect.x + rect.width - radius, rect.y + rect.height - radius, 0},
                          {rect.x + radius, rect.y + rect.height - radius, 0},
                          {rect.x + radius, rect.y + radius, 0},
                          {rect.x + rect.width - radius, rect.y + radius, 0}};
    std::vector<Vector3> outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= 5; ++step) {
            // The corners are listed from the upper right, so corner number times 90 degrees is
            // where its arc starts: the upper left, number 1, runs from 90 to 180 degrees in steps
            // of 18. Both ends of an arc are included, which makes 24 points in all.
            float a = kPi / 2 * (corner + step / 5.f);
            outline.push_back(corners[corner] +
                              Vector3{std::cos(a) * radius, std::sin(a) * radius, 0});
        }
    return outline;
}

// The outline of a picture's face, counter-clockwise.
std::vector<Vector3> OutlineOf(PictureLook::Shape shape, const RectTransform::Rect& rect,
                               float corner) {
    using Shape = PictureLook::Shape;
    if (shape == Shape::Ellipse) {
        std::vector<Vector3> local;
        Vector3 centre{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
        for (int i = 0; i < 40; ++i) {
            float a = 2 * kPi * i / 40;
            local.push_back(
                centre + Vector3{std::cos(a) * rect.width / 2, std::sin(a) * rect.height / 2, 0});
        }
        return local;
    }
    // The corner is at most 30 % of the shorter side, so small pictures keep straight edges: for
    // 40 x 20 and a cap of 14 the radius is 6.
    if (shape == Shape::Card)
        return CardOutline(rect, std::min(std::min(rect.width, rect.height) * 0.3f, corner));
    if (shape == Shape::Ribbon) {
        // The band in front of the tails, a little narrower than the picture.
        RectTransform::Rect band{rect.x + rect.width * 0.1f, rect.y, rect.width * 0.8f,
                                 rect.height};
        return CardOutline(band, std::min(band.height * 0.2f, corner));
    }
    return {{rect.x, rect.y, 0},
            {rect.x + rect.width, rect.y, 0},
            {rect.x + rect.width, rect.y + rect.height, 0},
            {rect.x, rect.y + rect.height, 0}};
}

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// What stays the same during one Draw call. The pointers are borrowed, and book is null when there
// is no engine or no PictureBook in it.
struct SceneDrawer::Frame {
    const Camera* camera;
    Vector2 pixels;
    Options options;
    const PictureBook* book;
};

// One component to paint, with its sorting keys. The canvas is the nearest enabled one on the
// object or above it, or null for an object that stands in the world without a canvas.
struct SceneDrawer::Item {
    int screen = 0;  // 1 for screen canvases, painted after the world
    int order = 0;
    const Component* component = nullptr;
    const Canvas* canvas = nullptr;
};

namespace {

bool IsScreen(const Canvas* canvas) {
    return canvas && canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
}

// A screen canvas has its origin in the middle of the target: on 1080 x 1920 pixels with scale
// 1.5, local (100, 0) lands at (690, 960), and the camera plays no part. Otherwise the camera's
// viewport point is multiplied by the pixels passed in, not by the camera's own pixelSize, so the
// two need the same aspect ratio for shapes to keep their proportions.
Vector2 WorldToScreen(const Vector3& world, const Canvas* canvas, Vector2 pixels,
                      const Camera& camera) {
    if (IsScreen(canvas)) {
        auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
        float scale = scaler ? scaler->ScaleFactor(pixels) : 1;
        Vector3 local = canvas->transform().InverseTransformPoint(world);
        return {local.x * scale + pixels.x / 2, local.y * scale + pixels.y / 2};
    }
    Vector3 viewport = camera.WorldToViewportPoint(world);
    return {viewport.x * pixels.x, viewport.y * pixels.y};
}

}  // namespace

DrawList SceneDrawer::Draw(Scene& scene, const Camera& camera, Vector2 pixels,
                           Options options) const {
    DrawList out(pixels, camera.backgroundColor);
    const PictureBook* book =
        Engine::HasCurrent() ? Engine::Current().Find<PictureBook>() : nullptr;
    Frame frame{&camera, pixels, options, book};
    std::vector<Item> items;
    for (GameObject* root : scene.Roots()) Collect(*root, nullptr, items, frame);
    // The sort must be stable: items with equal keys keep the order in which Collect found them,
    // which is the hierarchy's order. The screen key comes first, so a world canvas with sorting
    // order 100 still lies under a screen canvas with order 0.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.screen != b.screen) return a.screen < b.screen;
        return a.order < b.order;
    });
    for (const Item& item : items) {
        const Component& c = *item.component;
        float alpha = CanvasGroup::EffectiveAlpha(c.gameObject());
        if (alpha <= 0) continue;
        // The first type that matches decides the routine. The same types are listed in Collect,
        // and a new drawable type has to be added in both places.
        if (auto* view = dynamic_cast<const SkeletonView*>(&c)) {
            DrawSkeleton(*view, item.canvas, alpha, frame, out);
        } else if (auto* image = dynamic_cast<const Image*>(&c)) {
            DrawImage(*image, MapperFor(c, item.canvas, frame), !IsScreen(item.canvas), alpha,
                      frame.book, out);
        } else if (auto* text = dynamic_cast<const Text*>(&c)) {
            DrawText(*text, item.canvas, MapperFor(c, item.canvas, frame), alpha, out);
        } else if (auto* line = dynamic_cast<const LineRenderer*>(&c)) {
            DrawLine(*line, item.canvas, alpha, frame, out);
        } else if (auto* slider = dynamic_cast<const Slider*>(&c)) {
            DrawSlider(*slider, MapperFor(c, item.canvas, frame), alpha, out);
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
            DrawParticles(*particles, MapperFor(c, item.canvas, frame), !IsScreen(item.canvas),
                          alpha, out);
        } else if (auto* window = dynamic_cast<const CameraView*>(&c)) {
            DrawCameraView(*window, scene, MapperFor(c, item.canvas, frame), alpha, out);
        }
    }
    return out;
}

void SceneDrawer::Collect(GameObject& object, const Canvas* canvas, std::vector<Item>& items,
                          const Frame& frame) const {
    // Returning here leaves out the children as well.
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // A nested canvas replaces the inherited one for this object and everything below it; a
    // disabled canvas leaves the inherited one in force.
    if (auto* own = object.GetComponent<Canvas>(); own && own->enabled) canvas = own;
    bool screen = IsScreen(canvas);
    // The whole subtree is skipped, including canvases nested further down.
    if (screen && !frame.options.screenCanvases) return;
    // One bit per layer: layer 3 is seen when bit 3 of the mask is set, and a mask of -1 has all
    // bits set. The mask does not apply to screen canvases, and a culled object hides only its own
    // components, since its children are still visited below with their own layers.
    bool culled = !screen && !((frame.camera->cullingMask >> object.layer()) & 1);
    if (!culled) {
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!c->enabled) continue;
            if (!dynamic_cast<const SkeletonView*>(c) && !dynamic_cast<const Image*>(c) &&
                !dynamic_cast<const Text*>(c) && !dynamic_cast<const LineRenderer*>(c) &&
                !dynamic_cast<const ParticleSystem*>(c) && !dynamic_cast<const Slider*>(c) &&
                !(frame.options.cameraViews && dynamic_cast<const CameraView*>(c)))
                continue;
            items.push_back({screen ? 1 : 0, canvas ? canvas->sortingOrder() : 0, c, canvas});
        }
    }
    // Children are added after their parent, so at equal sorting order they paint over it, and
    // later siblings over earlier ones.
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), canvas, items, frame);
}

SceneDrawer::ToScreen SceneDrawer::MapperFor(const Component& component, const Canvas* canvas,
                                             const Frame& frame) const {
    // Local space to target pixels is affine (transforms move, turn about z and scale; the
    // camera is orthographic): three points fix it, so each corner costs two multiply-adds
    // instead of a walk up the hierarchy.
    const Transform& transform = component.transform();
    auto toScreen = [&](const Vector3& local) {
        return WorldToScreen(transform.TransformPoint(local), canvas, frame.pixels, *frame.camera);
    };
    // The images of the local origin and of one unit along x and y. With origin (360, 640), ex
    // (100, 0) and ey (0, 100), local (0.5, -1) maps to (410, 540).
    const Vector2 origin = toScreen({0, 0, 0});
    const Vector2 ex = toScreen({1, 0, 0}) - origin;
    const Vector2 ey = toScreen({0, 1, 0}) - origin;
    // The three vectors are captured by value, so the mapper does not refer to the component or
    // the frame afterwards. It ignores local z.
    return [origin, ex, ey](const Vector3& local) {
        return Vector2{origin.x + ex.x * local.x + ey.x * local.y,
                       origin.y + ex.y * local.x + ey.y * local.y};
    };
}

// The outlines are taken as world points at z = 0, so they go straight through WorldToScreen; a
// mapper from local space would apply the object's transform a second time.
void SceneDrawer::DrawSkeleton(const SkeletonView& view, const Canvas* canvas, float alpha,
                               const Frame& frame, DrawList& out) const {
    for (const WorldShape& shape : view.WorldShapes()) {
        std::vector<Vector2> outline;
        outline.reserve(shape.outline.size());
        for (Vector2 p : shape.outline)
            outline.push_back(WorldToScreen({p.x, p.y, 0}, canvas, frame.pixels, *frame.camera));
        out.AddPolygon(outline, Faded(shape.color, alpha));
    }
}

void SceneDrawer::DrawWindowCover(const RectTransform::Rect& rect, Color color, const ToScreen& map,
                                  DrawList& out) const {
    // A ring from the opening's edge out to well past the board (a dark level's cover is
    // scaled to 100 of these units to the world unit: 20 units beyond the opening), but not
    // without end: the level's screenshot copy rests far from the board, and its own cover
    // must not reach the live one.
    constexpr int kSteps = 64;
    constexpr float kCoverReach = 2000.f;
    const Vector3 centre{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
    // The outer edge is a circle and the inner one the picture's ellipse: a 300 x 200 opening
    // gives a reach of 150 + 2000 = 2150 local units.
    const float reach = std::max(rect.width, rect.height) / 2 + kCoverReach;
    auto at = [&](int i, float rx, float ry) {
        // The remainder makes step 64 the same angle as step 0, to the last bit, so the ring
        // closes without a seam.
        float a = 2 * kPi * static_cast<float>(i % kSteps) / kSteps;
        return map(centre + Vector3{std::cos(a) * rx, std::sin(a) * ry, 0});
    };
    for (int i = 0; i < kSteps; ++i) {
        out.AddQuad(at(i, rect.width / 2, rect.height / 2),
                    at(i + 1, rect.width / 2, rect.height / 2), at(i + 1, reach, reach),
                    at(i, reach, reach), color);
    }
}

void SceneDrawer::DrawImage(const Image& image, const ToScreen& map, bool world, float alpha,
                            const PictureBook* book, DrawList& out) const {
    // From here on this colour carries the image's alpha and its group's, so later steps that
    // scale by color.a fade along with the picture.
    Color color = Faded(image.color(), alpha);
    if (color.a <= 0) return;
    auto* rectTransform = image.gameObject().GetComponent<RectTransform>();
    RectTransform::Rect rect;
    if (rectTransform) {
        rect = rectTransform->rect();
    } else {
        // No rectangle: the picture's own size in pixels, centred, at 100 to the world unit
        // in the world (board pictures); unknown sizes draw nothing.
        Vector2 size = image.sprite().size * (world ? kWorldUnitsPerTextPixel : 1.f);
        // The local origin is the middle of the picture.
        rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    // The full rectangle is kept for the icon and the symbol, which stay centred on the whole
    // picture while the face shrinks with fillAmount.
    RectTransform::Rect whole = rect;
    // The left edge stays where it is: a width of 200 at 0.25 leaves the leftmost 50.
    rect.width *= std::clamp(image.fillAmount(), 0.f, 1.f);
    if (rect.width <= 0 || rect.height <= 0) return;

    const Sprite& sprite = image.sprite();
    // A running video under the sprite's name takes the place of the picture, before any look is
    // consulted.
    if (DrawVideo(image, rect, color, map, out)) return;
    const PictureLook* look = book && !sprite.empty() ? book->Find(sprite.name) : nullptr;
    using Shape = PictureLook::Shape;
    // A plain colour panel (a dim, a fade) stays a rectangle; a picture becomes a card.
    Shape shape = sprite.empty() ? Shape::Plain : IsRound(sprite) ? Shape::Ellipse : Shape::Card;
    if (look) {
        // The look's shape overrides the one guessed from the sprite's name.
        shape = look->shape;
        if (look->fill) color = Tinted(color, *look->fill);
    }
    // The length of one local unit in target pixels, measured along local x, turns the pixel
    // constants into local units: at 100 pixels to the unit, the 14 pixel corner is 0.14. A
    // picture scaled to nothing gives 0 instead of a division by zero.
    float pixelsPerUnit = Length(map({1, 0, 0}) - map({0, 0, 0}));
    float unitsPerPixel = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 0;

    // A window paints the surroundings and leaves its own rectangle open, so there is no face,
    // icon or symbol to add.
    if (shape == Shape::Window) {
        DrawWindowCover(rect, color, map, out);
        return;
    }
    std::vector<Vector3> local = OutlineOf(shape, rect, kCornerPixels * unitsPerPixel);
    // The offset is added in local space before mapping, so drops and lips turn along with a
    // turned picture.
    auto mapped = [&](const std::vector<Vector3>& points, Vector3 offset) {
        std::vector<Vector2> outline;
        outline.reserve(points.size());
        for (const Vector3& p : points) outline.push_back(map(p + offset));
        return outline;
    };
    // The tails go first because the band, with its drop, has to lie over their inner ends.
    if (shape == Shape::Ribbon) DrawRibbonTails(rect, color, map, out);
    // Plain rectangles get no drop, so a full-screen dim or fade has no edge below it.
    if (shape != Shape::Plain) {
        // A soft drop under cards and discs lifts them off the board.
        out.AddPolygon(mapped(local, {0, -kShadowPixels * unitsPerPixel, 0}),
                       {0, 0, 0, kShadowAlpha * color.a});
    }
    if (look && look->raised) {
        // The button's lip: its own face, darker, a little lower.
        out.AddPolygon(mapped(local, {0, -kLipPixels * unitsPerPixel, 0}), Shade(color, 0.72f));
    }
    std::vector<Vector3> face = local;
    // The rim is not a ring but the whole outline in the rim's colour, with a smaller face painted
    // over it. The corner radius shrinks by the same amount, so a 4 pixel rim around 14 pixel
    // corners leaves a face with 10 pixel corners and the border keeps its width round the bend.
    if (look && look->rim && look->rimPixels > 0) {
        out.AddPolygon(mapped(local, {}), Faded(*look->rim, color.a));
        const float inset = look->rimPixels * unitsPerPixel;
        RectTransform::Rect inner{rect.x + inset, rect.y + inset, rect.width - 2 * inset,
                                  rect.height - 2 * inset};
        face = OutlineOf(shape, inner,
                         std::max(0.f, (kCornerPixels - look->rimPixels)) * unitsPerPixel);
    }
    if (look && look->topFill) {
        // Starts again from the image's own colour, because color has already been multiplied by
        // the bottom fill.
        const Color top = Tinted(Faded(image.color(), alpha), *look->topFill);
        std::vector<Color> colors;
        colors.reserve(face.size());
        // Each corner is coloured by its height in the full rectangle, not in the inset face: with
        // height 100 and a rim of 5 units the lowest corner gets 0.05 of the way to the top
        // colour. The blend between corners is left to the triangles.
        for (const Vector3& p : face)
            colors.push_back(Mix(color, top, std::clamp((p.y - rect.y) / rect.height, 0.f, 1.f)));
        out.AddPolygon(mapped(face, {}), colors);
    } else {
        out.AddPolygon(mapped(face, {}), color);
    }
    if (look && look->raised && shape != Shape::Plain) {
        // Light along the top half: the face seems to bulge.
        const float inset = 5 * unitsPerPixel;
        // The band starts at 52 % of the height and ends one inset below the top: for height 100
        // and an inset of 5 it runs from 52 to 95.
        RectTransform::Rect band{rect.x + inset, rect.y + rect.height * 0.52f,
                                 rect.width - 2 * inset, rect.height * 0.48f - inset};
        out.AddPolygon(mapped(OutlineOf(shape, band, kCornerPixels * 0.7f * unitsPerPixel), {}),
                       {1, 1, 1, 0.16f * color.a});
    }
    // The face colour goes along for the knockouts. The alpha is passed separately and leaves out
    // the fill's own, so a see-through card can carry a solid icon.
    if (look && !look->icon.empty())
        DrawIcon(*look, whole, color, Faded(image.color(), alpha).a, map, out);
    if (look && !look->symbol.empty())
        DrawSymbol(look->symbol, Faded(look->symbolColor, color.a),
                   look->symbolHeight * whole.height,
                   {whole.x + whole.width / 2, whole.y + whole.height / 2, 0}, map, out);
}

// Returns true when the video was drawn and DrawImage has nothing left to do. False, for no
// engine, no video service, an empty sprite or an unknown name, lets the ordinary picture be
// drawn.
bool SceneDrawer::DrawVideo(const Image& image, const RectTransform::Rect& rect, Color color,
                            const ToScreen& map, DrawList& out) const {
    const auto* videos = Engine::HasCurrent() ? Engine::Current().Find<VideoTextures>() : nullptr;
    const VideoTextures::Texture* texture =
        videos && !image.sprite().empty() ? videos->Find(image.sprite().name) : nullptr;
    if (!texture) return false;
    // Texture rows run from the top down, so the rectangle's top takes v = 0.
    const DrawVertex corners[4] = {
        {map({rect.x, rect.y, 0}), {0, 1}, color},
        {map({rect.x + rect.width, rect.y, 0}), {1, 1}, color},
        {map({rect.x + rect.width, rect.y + rect.height, 0}), {1, 0}, color},
        {map({rect.x, rect.y + rect.height, 0}), {0, 0}, color},
    };
    // The version travels with the batch so that DrawList::LooksLike sees a new video picture even
    // though the corners have not moved.
    out.AddVideoQuad(image.sprite().name, texture->version, corners);
    return true;
}

void SceneDrawer::DrawRibbonTails(const RectTransform::Rect& rect, Color color, const ToScreen& map,
                                  DrawList& out) const {
    // Two folded ends behind the band, hanging a little lower, notched on the outside.
    const Color back = Shade(color, 0.7f);
    // The sign mirrors the offsets, which always point inwards. For a picture from x = 0 to 200
    // the left tail runs from 0 to 40 with its notch at 14, and the band, starting at 20, covers
    // its inner half.
    for (float side : {-1.f, 1.f}) {
        const float outer = side < 0 ? rect.x : rect.x + rect.width;
        const float inner = outer - side * rect.width * 0.2f;
        const float notch = outer - side * rect.width * 0.07f;
        const float low = rect.y - rect.height * 0.18f, high = rect.y + rect.height * 0.62f;
        // The notch makes the outline concave, so AddPolygon cuts it up by ear clipping instead of
        // a fan.
        out.AddPolygon({map({outer, low, 0}), map({inner, low, 0}), map({inner, high, 0}),
                        map({outer, high, 0}), map({notch, (low + high) / 2, 0})},
                       back);
    }
}

void SceneDrawer::DrawIcon(const PictureLook& look, const RectTransform::Rect& rect, Color fill,
                           float alpha, const ToScreen& map, DrawList& out) const {
    // Half the box's side: a 200 x 100 picture with iconSize 0.6 gets a 60 x 60 box, so half is
    // 30. With iconFills the box is 120 x 60 instead, and halfX and halfY differ.
    const float half = look.iconSize * std::min(rect.width, rect.height) / 2;
    const float halfX = look.iconFills ? look.iconSize * rect.width / 2 : half;
    const float halfY = look.iconFills ? look.iconSize * rect.height / 2 : half;
    const Vector3 centre{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
    const float turn = look.iconAngle * kPi / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    auto place = [&](Vector2 p) {
        // The point is turned inside the box first and stretched to the picture afterwards, so a
        // turned pattern still follows the picture's proportions.
        return map(centre + Vector3{(p.x * c - p.y * s) * halfX, (p.x * s + p.y * c) * halfY, 0});
    };
    // Box units are turned into pixels along the box's y axis. Line widths and rims use this one
    // scale, so they stay even when iconFills stretches the box sideways.
    const float pixelsPerBox = Length(place({0, 1}) - place({0, 0}));
    // The grow argument is how far, in box units, the shape is widened on each side; the rim pass
    // uses it and the icon itself is drawn with 0.
    auto drawShape = [&](const IconShape& shape, Color color, float grow) {
        std::vector<Vector2> points;
        points.reserve(shape.points.size());
        for (Vector2 p : shape.points) points.push_back(place(p));
        if (shape.kind == IconShape::Kind::Fill) {
            if (grow > 0) {
                // An outline: the filled shape blown up about its middle.
                Vector2 mid{0, 0};
                for (Vector2 p : points) mid = mid + p;
                mid = mid * (1.f / static_cast<float>(points.size()));
                // Every corner moves the same distance away from the mean of the corners: a rim of
                // 0.1 with 30 pixels to the box unit pushes it out by 3 pixels.
                for (Vector2& p : points) p = p + Normalised(p - mid) * (grow * pixelsPerBox);
            }
            out.AddPolygon(points, color);
            return;
        }
        const float radius = (shape.width / 2 + grow) * pixelsPerBox;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // Each segment is a rectangle around its middle line. Two equal points have no
            // direction, so their rectangle collapses and the discs below still mark the spot.
            Vector2 along = Normalised(points[i + 1] - points[i]);
            Vector2 side{-along.y * radius, along.x * radius};
            out.AddQuad(points[i] + side, points[i + 1] + side, points[i + 1] - side,
                        points[i] - side, color);
        }
        // A disc on every point rounds the ends and fills the wedge left open between two segments
        // at a bend.
        for (Vector2 p : points) AddDisc(out, p, radius, color, 12);
    };
    // The rims of all shapes go down before the first face, so that one shape's rim does not cut
    // across its neighbour.
    if (look.iconRim > 0)
        for (const IconShape& shape : look.icon)
            drawShape(shape, Faded(look.iconRimColor, alpha), look.iconRim);
    for (const IconShape& shape : look.icon) {
        // A knockout paints the face colour over the icon rather than cutting a hole. That colour
        // was faded already in DrawImage, so it is used as it is, while the other colours are
        // faded here.
        Color color = shape.knockout ? fill : shape.color.value_or(look.symbolColor);
        drawShape(shape, shape.knockout ? color : Faded(color, alpha), 0);
    }
}

void SceneDrawer::DrawSlider(const Slider& slider, const ToScreen& map, float alpha,
                             DrawList& out) const {
    // A slider is a rounded track with a golden fill up to its value.
    static constexpr Color kTrack{0, 0, 0, 0.25f};
    static constexpr Color kFill{1.0f, 0.80f, 0.30f, 1};
    auto* rectTransform = slider.gameObject().GetComponent<RectTransform>();
    if (!rectTransform) return;
    RectTransform::Rect rect = rectTransform->rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    auto fill = [&](const RectTransform::Rect& r, Color color) {
        std::vector<Vector2> outline;
        // A radius of half the height makes the ends half circles.
        for (const Vector3& p : CardOutline(r, r.height / 2)) outline.push_back(map(p));
        out.AddPolygon(outline, Faded(color, alpha));
    };
    fill(rect, kTrack);
    RectTransform::Rect done = rect;
    // The value is clamped, so the fill stays within the track. A short fill gets smaller corners
    // from CardOutline: 20 wide and 40 high, it has radius 10 instead of 20.
    done.width *= std::clamp(slider.normalizedValue(), 0.f, 1.f);
    if (done.width > 0) fill(done, kFill);
}

void SceneDrawer::DrawSymbol(const std::string& utf8, Color color, float height, Vector3 centre,
                             const ToScreen& map, DrawList& out) const {
    if (!font_ || color.a <= 0 || height <= 0) return;
    std::u32string symbol = TrueTypeFont::Decode(utf8);
    // Glyph measures are given at the bake size, so this factor turns them into local units for
    // the wanted height.
    float k = height / TrueTypeFont::kBakeSize;
    float pen = 0, bottom = 0, top = 0;
    bool any = false;
    // Two passes: this one finds the total advance and the lowest and highest ink, and the second
    // places the glyphs. The flag makes the first inked glyph set both limits, as starting from 0
    // would wrongly include the baseline for a glyph that floats above it.
    for (char32_t c : symbol) {
        const TrueTypeFont::Glyph& g = font_->GlyphFor(c);
        // A glyph without width, such as a space, has no ink; it moves the pen and draws nothing.
        if (g.x1 > g.x0) {
            bottom = any ? std::min(bottom, g.y0) : g.y0;
            top = any ? std::max(top, g.y1) : g.y1;
            any = true;
        }
        pen += g.advance;
    }
    if (!any) return;
    // Centred on its ink, not on the line: a triangle sits in the middle of its button.
    float x = centre.x - pen * k / 2;
    // Ink from -2 to 10 with k = 1 puts the baseline 4 below the centre, so the ink reaches 6
    // either way.
    float baseline = centre.y - (top + bottom) / 2 * k;
    for (char32_t c : symbol) {
        const TrueTypeFont::Glyph& g = font_->GlyphFor(c);
        if (g.x1 > g.x0) {
            float x0 = x + g.x0 * k, x1 = x + g.x1 * k;
            float y0 = baseline + g.y0 * k, y1 = baseline + g.y1 * k;
            DrawVertex v[4] = {{map({x0, y0, 0}), {g.u0, g.v0}, color},
                               {map({x1, y0, 0}), {g.u1, g.v0}, color},
                               {map({x1, y1, 0}), {g.u1, g.v1}, color},
                               {map({x0, y1, 0}), {g.u0, g.v1}, color}};
            out.AddTexturedQuad(DrawTexture::Glyphs, v);
        }
        x += g.advance * k;
    }
}

void SceneDrawer::DrawText(const Text& text, const Canvas* canvas, const ToScreen& map, float alpha,
                           DrawList& out) const {
    if (!font_ || text.plainText().empty() || text.fontSize() <= 0) return;
    struct Char {
        char32_t c;
        Color color;
    };
    // Starts with one empty line, so lines.back() is valid before the first character and the line
    // count below is at least 1.
    std::vector<std::vector<Char>> lines(1);
    for (const TextRun& run : text.DrawnRuns()) {
        // A run without a colour of its own takes the text's. The colour is kept per character, so
        // it survives the wrapping below, which cuts lines regardless of runs.
        Color color = Faded(run.color.value_or(text.color()), alpha);
        for (char32_t c : TrueTypeFont::Decode(run.text)) {
            // Carriage returns are dropped, so both kinds of line ending give one break.
            if (c == U'\n')
                lines.emplace_back();
            else if (c != U'\r')
                lines.back().push_back({c, color});
        }
    }

    bool world = !IsScreen(canvas);
    float unit = world ? kWorldUnitsPerTextPixel : 1.f;  // local units per text pixel
    float size = static_cast<float>(text.fontSize());
    // A font size of 40 gives an em of 40 local units on a screen canvas and 0.4 world units
    // elsewhere.
    float k = size / TrueTypeFont::kBakeSize * unit;  // local units per atlas pixel
    auto* rectTransform = text.gameObject().GetComponent<RectTransform>();
    RectTransform::Rect rect = rectTransform ? rectTransform->rect() : RectTransform::Rect{};

    auto widthOf = [&](const std::vector<Char>& line) {
        float w = 0;
        for (const Char& ch : line) w += font_->GlyphFor(ch.c).advance;
        return w * k;
    };
    // Words that run past a rectangle's width go on to the next line.
    if (rect.width > 0) {
        std::vector<std::vector<Char>> wrapped;
        for (std::vector<Char>& line : lines) {
            // Each pass moves the words that fit into a line of their own and drops the space at
            // the cut. With room for 8 equally wide characters, "one two three" becomes "one two"
            // and "three".
            while (widthOf(line) > rect.width) {
                size_t cut = 0;
                float w = 0;
                size_t lastSpace = 0;
                for (; cut < line.size(); ++cut) {
                    w += font_->GlyphFor(line[cut].c).advance * k;
                    if (w > rect.width) break;
                    if (line[cut].c == U' ') lastSpace = cut;
                }
                // A space at index 0 counts as none, since cutting there would give an empty line.
                // Otherwise a pass removes at least two characters, so the loop ends.
                if (lastSpace == 0) break;  // one long word: let it run over
                wrapped.emplace_back(line.begin(), line.begin() + static_cast<long>(lastSpace));
                line.erase(line.begin(), line.begin() + static_cast<long>(lastSpace) + 1);
            }
            wrapped.push_back(std::move(line));
        }
        lines = std::move(wrapped);
    }

    float ascent = font_->ascent() * k, descent = font_->descent() * k;
    float lineHeight = font_->lineHeight() * k;
    // The first line takes ascent minus descent and each further line adds one line height. With
    // ascent 0.9, descent -0.3 and line height 1.2, three lines are 3.6 high.
    float block = (lines.size() - 1) * lineHeight + (ascent - descent);
    int alignment = static_cast<int>(text.alignment());
    // This relies on the alignment values running row by row from the upper left: value 4 gives
    // column 1 and row 1, the middle, and value 6 the lower left.
    int column = alignment % 3, row = alignment / 3;  // 0 left/upper, 1 centre, 2 right/lower
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + rect.height / 2 + block / 2
                           : rect.y + block;

    // Glyphs are laid out once in local space and emitted several times: as drop or rim, and then
    // as the letter itself.
    struct Quad {
        Vector3 corner[4];
        TrueTypeFont::Glyph glyph;
        Color color;
    };
    std::vector<Quad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Measured line by line, so each line is centred or set to the right by itself. A line
        // wider than the rectangle runs over on both sides when centred.
        float width = widthOf(lines[i]);
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) / 2
                                  : rect.x + rect.width - width;
        float baseline = top - ascent - static_cast<float>(i) * lineHeight;
        for (const Char& ch : lines[i]) {
            const TrueTypeFont::Glyph& g = font_->GlyphFor(ch.c);
            // A transparent character draws nothing but keeps its room, because the pen moves on
            // below either way.
            if (g.x1 > g.x0 && ch.color.a > 0) {
                float x0 = pen + g.x0 * k, x1 = pen + g.x1 * k;
                float y0 = baseline + g.y0 * k, y1 = baseline + g.y1 * k;
                quads.push_back(
                    {{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, g, ch.color});
            }
            pen += g.advance * k;
        }
    }

    // The offset is added in local space; the colour is a parameter because drop and rim use their
    // own, not the character's.
    auto emit = [&](const Quad& q, Vector3 offset, Color color) {
        const TrueTypeFont::Glyph& g = q.glyph;
        DrawVertex v[4] = {{map(q.corner[0] + offset), {g.u0, g.v0}, color},
                           {map(q.corner[1] + offset), {g.u1, g.v0}, color},
                           {map(q.corner[2] + offset), {g.u1, g.v1}, color},
                           {map(q.corner[3] + offset), {g.u0, g.v1}, color}};
        out.AddTexturedQuad(DrawTexture::Glyphs, v);
    };
    if (!world) {
        // Screen texts sit on a soft drop, so that white titles read over a light board.
        Vector3 drop{size * kDropShare * 0.4f, -size * kDropShare, 0};
        // The character's alpha scales the drop, so both fade together. All drops are laid before
        // the first letter, or a letter's drop would darken the one before it.
        for (const Quad& q : quads) emit(q, drop, Faded(kDropColor, q.color.a));
    } else {
        float rim = size * kRimShare * unit;
        // Twelve copies, 30 degrees apart, stand in for an outline. For font size 40 the rim is 40
        // * 0.09 * 0.01 = 0.036 world units, which is 3.6 pixels at 100 pixels to the unit. A
        // glyph on the board therefore costs 13 quads, against 2 on a screen canvas.
        for (int d = 0; d < 12; ++d) {
            float a = 2 * kPi * d / 12;
            Vector3 offset{std::cos(a) * rim, std::sin(a) * rim, 0};
            for (const Quad& q : quads) emit(q, offset, Faded(kRimColor, q.color.a));
        }
    }
    for (const Quad& q : quads) emit(q, {}, q.color);
}

void SceneDrawer::DrawLine(const LineRenderer& line, const Canvas* canvas, float alpha,
                           const Frame& frame, DrawList& out) const {
    std::vector<Vector2> points;
    std::vector<Vector3> world;
    for (const Vector3& p : line.GetPositions()) {
        Vector3 w = line.useWorldSpace ? p : line.transform().TransformPoint(p);
        Vector2 s = WorldToScreen(w, canvas, frame.pixels, *frame.camera);
        // Points within half a pixel of the last one kept are dropped, since so short a segment
        // gives no dependable direction for the joints. Both vectors skip together, so world[0]
        // still belongs to points[0].
        if (!points.empty() && Length(s - points.back()) < 0.5f) continue;
        points.push_back(s);
        world.push_back(w);
    }
    if (points.size() < 2) return;
    // The first point is repeated at the end, so the closing segment is handled like the others.
    if (line.loop) points.push_back(points.front());
    // Line widths are in units of the space around the line, so one unit along x from the first
    // point gives their scale in pixels.
    float pixelsPerUnit =
        Length(WorldToScreen(world[0] + Vector3{1, 0, 0}, canvas, frame.pixels, *frame.camera) -
               points[0]);

    // Distance covered up to each point, so that width and colour change with length and not with
    // the number of points. Segments of 30 and 10 pixels give 0, 30, 40: the middle point lies at
    // 0.75, and a width from 0.2 to 0.4 is 0.35 there.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
    float total = along.back() > 0 ? along.back() : 1;
    auto widthAt = [&](size_t i) {
        float t = along[i] / total;
        // Half the width, because the edges lie that far to either side of the middle line.
        return (line.startWidth + (line.endWidth - line.startWidth) * t) * pixelsPerUnit / 2;
    };
    auto colorAt = [&](size_t i) {
        return Faded(Mix(line.startColor, line.endColor, along[i] / total), alpha);
    };

    size_t n = points.size();
    std::vector<Vector2> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // The end points have one neighbour each and use its direction for both sides, which
        // leaves the ends square to the line.
        Vector2 in = i > 0 ? Normalised(points[i] - points[i - 1]) : Vector2{};
        Vector2 outDir = i + 1 < n ? Normalised(points[i + 1] - points[i]) : in;
        if (i == 0) in = outDir;
        Vector2 nIn{-in.y, in.x}, nOut{-outDir.y, outDir.x};
        // The edge at a bend lies along the middle of the two normals, so neighbouring segments
        // share their corners without gap or overlap. If the line turns straight back the normals
        // cancel out, and the outgoing one is used.
        Vector2 miter = Normalised(nIn + nOut);
        if (Length(miter) == 0) miter = nOut;
        // Along the miter an edge is farther off than half the width: a right-angled bend has a
        // dot product of 0.707 and stretches by 1.41. The lower limit of 0.5 caps that at 2,
        // reached at a turn of 120 degrees.
        float stretch = 1 / std::max(Dot(miter, nOut), 0.5f);  // a sharp turn stays bounded
        Vector2 offset = miter * (widthAt(i) * stretch);
        left[i] = points[i] + offset;
        right[i] = points[i] - offset;
    }
    // Each segment is two triangles with colours at the corners, so the colour runs smoothly along
    // the line.
    for (size_t i = 0; i + 1 < n; ++i) {
        Color a = colorAt(i), b = colorAt(i + 1);
        out.AddTriangle(DrawTexture::None, {left[i], {}, a}, {right[i], {}, a},
                        {right[i + 1], {}, b});
        out.AddTriangle(DrawTexture::None, {left[i], {}, a}, {right[i + 1], {}, b},
                        {left[i + 1], {}, b});
    }
    // Open lines get round ends; a closed one has no ends to round.
    if (!line.loop) {
        AddDisc(out, points.front(), widthAt(0), colorAt(0));
        AddDisc(out, points.back(), widthAt(n - 1), colorAt(n - 1));
    }
}

void SceneDrawer::DrawCameraView(const CameraView& view, Scene& scene, const ToScreen& map,
                                 float alpha, DrawList& out) const {
    auto* rectTransform = view.gameObject().GetComponent<RectTransform>();
    if (!view.camera || !rectTransform || alpha <= 0) return;
    const RectTransform::Rect r = rectTransform->rect();
    const Vector2 corners[4] = {map({r.x, r.y, 0}), map({r.x + r.width, r.y, 0}),
                                map({r.x + r.width, r.y + r.height, 0}),
                                map({r.x, r.y + r.height, 0})};
    // The view's size is taken from the mapped edges, so it fits the rectangle's size on the
    // target even when that is turned or scaled. Rounding gives whole pixels for its own target.
    const Vector2 pixels{std::round(Length(corners[1] - corners[0])),
                         std::round(Length(corners[3] - corners[0]))};
    if (pixels.x < 1 || pixels.y < 1) return;
    Options inner;
    inner.screenCanvases = false;
    // Views inside a view are left out, which also ends the recursion after one level: a camera
    // looking at its own window would otherwise draw itself without end.
    inner.cameraViews = false;
    // The inner list is finished before it is added, and the index returned ties the quad to it.
    // The alpha goes on the quad, so the view fades as one picture.
    const int index = out.AddView(Draw(scene, *view.camera, pixels, inner));
    out.AddViewQuad(index, corners, {1, 1, 1, alpha});
}

void SceneDrawer::DrawParticles(const ParticleSystem& system, const ToScreen& map, bool world,
                                float alpha, DrawList& out) const {
    // Confetti: each piece starts at a scattered point along a line, is thrown up a little,
    // then tumbles down, swaying, and fades out at the end of its life.
    const std::vector<float>& ages = system.particleAges();
    if (ages.empty()) return;
    float unit = world ? 1.f : 100.f;  // screen canvases count in reference pixels
    static constexpr Color kPalette[] = {{1.0f, 0.80f, 0.22f, 1},
                                         {0.95f, 0.35f, 0.40f, 1},
                                         {0.35f, 0.70f, 1.0f, 1},
                                         {0.50f, 0.88f, 0.42f, 1},
                                         {0.80f, 0.50f, 1.0f, 1}};
    // The lower limit keeps the division below away from zero.
    const float lifetime = std::max(system.startLifetime, 0.01f);
    // The number of the first living piece: 50 emitted and 20 alive gives 30 to 49. With the
    // oldest age at the front, a piece keeps its number as others die, and with it its path and
    // colour.
    const uint64_t first = system.emittedCount() - ages.size();
    for (size_t i = 0; i < ages.size(); ++i) {
        // Position, speed, height and spin use seeds up to 4 apart, and the factor keeps
        // neighbouring pieces well clear of each other's. Nothing is stored per piece, so the same
        // age gives the same picture.
        auto seed = static_cast<uint32_t>(first + i) * 7919u + 17u;
        const float age = ages[i];
        const float t = std::clamp(age / lifetime, 0.f, 1.f);
        // The start is spread over 2.8 units to either side, and the sine adds a sway of up to
        // 0.25.
        const float x = (Scatter(seed) * 2 - 1) * 2.8f + std::sin(age * 3.1f + seed) * 0.25f;
        const float up = 1.2f + Scatter(seed + 1) * 1.4f;
        // Thrown up, then pulled down: with up = 1.9 the piece is highest at age 1.9 / 5.2, about
        // 0.37, and at age 1 it is 0.7 below its start.
        const float y = up * age - 2.6f * age * age + (Scatter(seed + 2) - 0.5f) * 0.6f;
        const float spin = age * (4 + 6 * Scatter(seed + 3)) + Scatter(seed + 4) * 6.3f;
        // The height swings between 30 % and full as the piece spins, which looks like a flat
        // scrap turning over.
        const float w = 0.09f * unit, h = 0.05f * unit * (0.3f + 0.7f * std::fabs(std::cos(spin)));
        const float c = std::cos(spin * 0.7f), s = std::sin(spin * 0.7f);
        Vector3 centre{x * unit, y * unit, 0};
        auto corner = [&](float dx, float dy) {
            return map(centre + Vector3{dx * c - dy * s, dx * s + dy * c, 0});
        };
        Color color = kPalette[(first + i) % 5];
        // Full strength for the first 80 % of its life, then a straight fade: at t = 0.9 half is
        // left.
        color.a = alpha * (t < 0.8f ? 1.f : (1 - t) / 0.2f);
        out.AddQuad(corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h), color);
    }
}

}  // namespace platform
