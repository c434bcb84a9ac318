#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
const Vector2 kReference{720, 1280};

struct Bounds {
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    int triangles = 0;
};

bool SameRgb(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The box around every vertex drawn in `color` (alpha aside).
Bounds BoundsOf(const DrawList& list, const Color& color) {
    Bounds b;
    for (const DrawBatch& batch : list.batches())
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const DrawVertex& v = batch.vertices[i];
            if (!SameRgb(v.color, color)) continue;
            b.left = std::min(b.left, v.position.x);
            b.right = std::max(b.right, v.position.x);
            b.bottom = std::min(b.bottom, v.position.y);
            b.top = std::max(b.top, v.position.y);
            if (i % 3 == 0) ++b.triangles;
        }
    return b;
}

// The colours in painting order, each run of one colour once.
std::vector<Color> PaintOrder(const DrawList& list) {
    std::vector<Color> order;
    for (const DrawBatch& batch : list.batches())
        for (const DrawVertex& v : batch.vertices)
            if (order.empty() || !SameRgb(order.back(), v.color)) order.push_back(v.color);
    return order;
}

// A plain square picture of `size` units at `at`, under `parent`.
Image& Box(Scene& scene, Transform* parent, Vector3 at, Vector2 size, Color color) {
    GameObject& object = scene.CreateObject("Box", parent);
    object.transform().SetPosition(at);
    object.AddComponent<RectTransform>(size);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

GameObject& WorldCanvas(Scene& scene, int order) {
    GameObject& object = scene.CreateObject("Actor");
    object.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, order);
    return object;
}

class SceneDrawing : public ::testing::Test {
  protected:
    HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    SceneDrawer drawer{nullptr};
};

}  // namespace

TEST_F(SceneDrawing, WorldPicturesLandAtOneHundredPixelsPerUnitFromTheScreenCentre) {
    camera.backgroundColor = kBlue;
    GameObject& canvas = WorldCanvas(app.scene(), 0);
    Box(app.scene(), &canvas.transform(), {1, 2, 0}, {1, 1}, kRed);
    DrawList list = drawer.Draw(app.scene(), camera, kReference);
    EXPECT_EQ(list.clearColor(), kBlue);
    Bounds red = BoundsOf(list, kRed);
    EXPECT_FLOAT_EQ(red.left, 360 + 100 - 50);
    EXPECT_FLOAT_EQ(red.right, 360 + 100 + 50);
    EXPECT_FLOAT_EQ(red.bottom, 640 + 200 - 50);
    EXPECT_FLOAT_EQ(red.top, 640 + 200 + 50);
    // Half the target, half the pixels: a render target sees the same framing.
    Bounds small = BoundsOf(drawer.Draw(app.scene(), camera, {360, 640}), kRed);
    EXPECT_FLOAT_EQ(small.left, 180 + 50 - 25);
    EXPECT_FLOAT_EQ(small.top, 320 + 100 + 25);
}

TEST_F(SceneDrawing, ScreenCanvasesScaleFromTheReferenceLayoutAndCentre) {
    GameObject& canvas = app.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.AddComponent<CanvasScaler>(0.f);
    Box(app.scene(), &canvas.transform(), {100, -200, 0}, {50, 20}, kGreen);
    Bounds green = BoundsOf(drawer.Draw(app.scene(), camera, {1440, 2560}), kGreen);
    EXPECT_FLOAT_EQ(green.left, 720 + 2 * (100 - 25));
    EXPECT_FLOAT_EQ(green.right, 720 + 2 * (100 + 25));
    EXPECT_FLOAT_EQ(green.bottom, 1280 + 2 * (-200 - 10));
    // The board-only capture leaves screen canvases out.
    SceneDrawer::Options boardOnly;
    boardOnly.screenCanvases = false;
    EXPECT_EQ(drawer.Draw(app.scene(), camera, kReference, boardOnly).triangleCount(), 0u);
}

// Actor canvases carry round(3800 - screen y): the lower actor, with the higher order, must
// be painted later, whatever the creation order; screen canvases come over the whole world.
TEST_F(SceneDrawing, CanvasesPaintBySortingOrderAndScreenCanvasesLast) {
    Scene& scene = app.scene();
    GameObject& overlay = scene.CreateObject("Popup");
    overlay.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, -50);
    Box(scene, &overlay.transform(), {}, {10, 10}, kBlue);
    GameObject& lower = WorldCanvas(scene, 3300);
    Box(scene, &lower.transform(), {0, -1, 0}, {1, 1}, kRed);
    GameObject& upper = WorldCanvas(scene, 2900);
    Box(scene, &upper.transform(), {0, 3, 0}, {1, 1}, kGreen);
    Box(scene, nullptr, {2, 0, 0}, {1, 1}, Color{1, 1, 0, 1});  // no canvas: order 0, first

    std::vector<Color> order = PaintOrder(drawer.Draw(scene, camera, kReference));
    ASSERT_EQ(order.size(), 4u);
    EXPECT_TRUE(SameRgb(order[0], Color{1, 1, 0, 1}));
    EXPECT_TRUE(SameRgb(order[1], kGreen));
    EXPECT_TRUE(SameRgb(order[2], kRed));
    EXPECT_TRUE(SameRgb(order[3], kBlue));

    // Swapping the orders swaps the painting: the order is read every frame.
    lower.GetComponent<Canvas>()->SetSortingOrder(2000);
    order = PaintOrder(drawer.Draw(scene, camera, kReference));
    EXPECT_TRUE(SameRgb(order[1], kRed));
    EXPECT_TRUE(SameRgb(order[2], kGreen));
}

TEST_F(SceneDrawing, GroupAlphaFadesWhatIsBelowAndHiddenOrCulledThingsAreNotDrawn) {
    Scene& scene = app.scene();
    GameObject& canvas = WorldCanvas(scene, 0);
    canvas.AddComponent<CanvasGroup>(0.5f);
    Box(scene, &canvas.transform(), {}, {1, 1}, Color{1, 0, 0, 0.8f});
    Image& hidden = Box(scene, &canvas.transform(), {}, {1, 1}, kGreen);
    hidden.gameObject().SetActive(false);
    Image& culled = Box(scene, nullptr, {}, {1, 1}, kBlue);
    culled.gameObject().SetLayer(5);
    camera.cullingMask = ~(1 << 5);

    DrawList list = drawer.Draw(scene, camera, kReference);
    EXPECT_EQ(BoundsOf(list, kGreen).triangles, 0);
    EXPECT_EQ(BoundsOf(list, kBlue).triangles, 0);
    ASSERT_GT(BoundsOf(list, kRed).triangles, 0);
    for (const DrawBatch& batch : list.batches())
        for (const DrawVertex& v : batch.vertices) EXPECT_FLOAT_EQ(v.color.a, 0.4f);

    canvas.GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(drawer.Draw(scene, camera, kReference).triangleCount(), 0u);
}

TEST_F(SceneDrawing, FillAmountCutsAPictureFromTheRight) {
    GameObject& canvas = WorldCanvas(app.scene(), 0);
    Image& bar = Box(app.scene(), &canvas.transform(), {0, 0, 0}, {2, 1}, kRed);
    bar.SetFillAmount(0.25f);
    Bounds red = BoundsOf(drawer.Draw(app.scene(), camera, kReference), kRed);
    EXPECT_FLOAT_EQ(red.left, 360 - 100);
    EXPECT_FLOAT_EQ(red.right, 360 - 100 + 50);
}

TEST_F(SceneDrawing, TheWayLineIsAStripOfItsWidthThroughItsPoints) {
    GameObject& object = app.scene().CreateObject("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = kRed;
    Bounds red = BoundsOf(drawer.Draw(app.scene(), camera, kReference), kRed);
    // 10 px either side of the points; round ends reach 10 px past the first and last.
    EXPECT_NEAR(red.left, 260 - 10, 0.5);
    EXPECT_NEAR(red.right, 460 + 10, 0.5);
    EXPECT_NEAR(red.bottom, 640 - 10, 0.5);
    EXPECT_NEAR(red.top, 840 + 10, 0.5);

    line.SetPositionCount(1);
    EXPECT_EQ(drawer.Draw(app.scene(), camera, kReference).triangleCount(), 0u);
}

// Labels over figures count their size in reference pixels, like screen texts, and get a dark
// rim; their marked-up colours reach the glyphs.
TEST_F(SceneDrawing, PowerLabelsAreSizedInReferencePixelsCentredAndRimmed) {
    auto font = TrueTypeFont::Load(TrueTypeFont::DefaultPath());
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    SceneDrawer withFont(font.get());
    GameObject& actor = WorldCanvas(app.scene(), 0);
    GameObject& label = app.scene().CreateObject("HealthText", &actor.transform());
    label.transform().SetPosition({1, 1, 0});
    Text& text = label.AddComponent<Text>("<color=#ff0000>1</color>0", 40);
    text.SetColor(kGreen);

    DrawList list = withFont.Draw(app.scene(), camera, kReference);
    Bounds red = BoundsOf(list, kRed), green = BoundsOf(list, kGreen);
    ASSERT_EQ(red.triangles, 2);  // one glyph
    ASSERT_EQ(green.triangles, 2);
    EXPECT_LT(red.right, green.left + 1);  // "1" before "0"
    float height = green.top - green.bottom;
    EXPECT_GT(height, 25);  // a 40 px digit is about 29 px tall
    EXPECT_LT(height, 40);
    float middle = (red.left + green.right) / 2;
    EXPECT_NEAR(middle, 460, 4);
    EXPECT_NEAR((green.top + green.bottom) / 2, 740, 6);
    // The rim: every glyph drawn again in the dark, before the fill.
    std::vector<Color> order = PaintOrder(list);
    EXPECT_GT(order.size(), 2u);
    EXPECT_TRUE(SameRgb(order.back(), kGreen));
    EXPECT_LT(order.front().r, 0.2f);
}

TEST_F(SceneDrawing, ScreenTextsWrapAtTheirRectangleAndAlignToIt) {
    auto font = TrueTypeFont::Load(TrueTypeFont::DefaultPath());
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    SceneDrawer withFont(font.get());
    GameObject& canvas = app.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay);
    GameObject& object = app.scene().CreateObject("Hint", &canvas.transform());
    object.AddComponent<RectTransform>(Vector2{300, 200});
    Text& text = object.AddComponent<Text>("tap the hole next to the hero", 40);
    text.SetAlignment(Text::Alignment::UpperLeft);
    text.SetColor(kRed);
    Bounds red = BoundsOf(withFont.Draw(app.scene(), camera, kReference), kRed);
    EXPECT_GE(red.left, 360 - 150 - 1);
    EXPECT_LE(red.right, 360 + 150 + 1);
    EXPECT_LE(red.top, 640 + 100 + 1);
    EXPECT_LT(red.bottom, 640 + 100 - 2 * 40);  // at least three lines
}

TEST_F(SceneDrawing, PicturesFollowTheirLookInThePictureBookAndUnknownOnesBecomeCards) {
    auto font = TrueTypeFont::Load(TrueTypeFont::DefaultPath());
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    SceneDrawer withFont(font.get());
    PictureLook play;
    play.fill = kGreen;
    play.symbol = "\u25B6";
    play.symbolColor = kRed;
    app.engine().Get<PictureBook>().Set("PlayButton", play);
    GameObject& canvas = WorldCanvas(app.scene(), 0);
    Image& button = Box(app.scene(), &canvas.transform(), {0, 0, 0}, {2, 1}, Color::White());
    button.SetSprite({"PlayButton", {}});

    DrawList list = withFont.Draw(app.scene(), camera, kReference);
    Bounds green = BoundsOf(list, kGreen), red = BoundsOf(list, kRed);
    EXPECT_NEAR(green.left, 360 - 100, 0.5);
    EXPECT_NEAR(green.right, 360 + 100, 0.5);
    ASSERT_EQ(red.triangles, 2);  // the symbol: one glyph, centred on its ink
    EXPECT_NEAR((red.left + red.right) / 2, 360, 2);
    EXPECT_NEAR((red.top + red.bottom) / 2, 640, 2);
    // Drawn at a font size of 0.55 of the button's height; the triangle's ink is a part of it.
    EXPECT_GT(red.top - red.bottom, 0.55f * 100 * 0.5f);
    EXPECT_LT(red.top - red.bottom, 0.55f * 100);

    // A tinted picture tints its look; a picture the book lacks is a card with a drop under it.
    button.SetColor({1, 1, 1, 0.5f});
    button.SetSprite({"Unknown", {}});
    std::vector<Color> order = PaintOrder(withFont.Draw(app.scene(), camera, kReference));
    ASSERT_EQ(order.size(), 2u);
    EXPECT_TRUE(SameRgb(order[0], Color{0, 0, 0, 1}));  // the drop first
    EXPECT_TRUE(SameRgb(order[1], Color::White()));
    EXPECT_FLOAT_EQ(order[1].a, 0.5f);
}

// Board pictures come without a rectangle: they take their picture's size in pixels, at 100
// to the world unit, and a picture of unknown size draws nothing (not a 100 unit slab).
TEST_F(SceneDrawing, PicturesWithoutARectangleTakeTheirOwnPixelSize) {
    GameObject& hole = app.scene().CreateObject("Hole");
    hole.transform().SetPosition({1, 0, 0});
    Image& sized = hole.AddComponent<Image>(Sprite{"", {150, 60}});
    sized.SetColor(kRed);
    GameObject& other = app.scene().CreateObject("Unknown");
    other.AddComponent<Image>(Sprite{"hole", {}}).SetColor(kGreen);

    DrawList list = drawer.Draw(app.scene(), camera, kReference);
    Bounds red = BoundsOf(list, kRed);
    EXPECT_FLOAT_EQ(red.left, 460 - 75);
    EXPECT_FLOAT_EQ(red.right, 460 + 75);
    EXPECT_FLOAT_EQ(red.top - red.bottom, 60);
    EXPECT_EQ(BoundsOf(list, kGreen).triangles, 0);
}

// The darkness of a dark level: everything is covered but an opening the picture's size, which
// the game tweens; a point inside the opening is never painted, the screen's corners are.
TEST_F(SceneDrawing, AWindowPictureCoversAllButItsOpening) {
    PictureLook cover;
    cover.shape = PictureLook::Shape::Window;
    cover.fill = kBlue;
    app.engine().Get<PictureBook>().Set("dark_window", cover);
    // As a dark level holds it: sized in layout pixels on a cover scaled 100 to the unit.
    GameObject& canvas = WorldCanvas(app.scene(), 6000);
    GameObject& scaled = app.scene().CreateObject("Cover", &canvas.transform());
    scaled.transform().SetLocalScale({0.01f, 0.01f, 1});
    Image& window = Box(app.scene(), &scaled.transform(), {0, 0, 0}, {200, 200}, Color::White());
    window.SetSprite({"dark_window", {}});

    DrawList list = drawer.Draw(app.scene(), camera, kReference);
    auto painted = [&](Vector2 p) {
        for (const DrawBatch& batch : list.batches())
            for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
                const Vector2 a = batch.vertices[i].position, b = batch.vertices[i + 1].position,
                              c = batch.vertices[i + 2].position;
                if (!SameRgb(batch.vertices[i].color, kBlue)) continue;
                auto side = [&](Vector2 u, Vector2 v) {
                    return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
                };
                float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
                bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
                if (!(negative && positive)) return true;
            }
        return false;
    };
    EXPECT_FALSE(painted({360, 640}));       // the opening's centre
    EXPECT_FALSE(painted({360 + 90, 640}));  // inside its 100 px radius
    EXPECT_TRUE(painted({360 + 110, 640}));  // just outside it
    for (Vector2 corner : {Vector2{1, 1}, Vector2{719, 1}, Vector2{1, 1279}, Vector2{719, 1279}})
        EXPECT_TRUE(painted(corner));
    // A cover far away (the level's resting screenshot copy) does not reach this screen.
    canvas.transform().SetPosition({100, 0, 0});
    list = drawer.Draw(app.scene(), camera, kReference);
    EXPECT_FALSE(painted({360, 640}));
    canvas.transform().SetPosition({0, 0, 0});
    // Tweened wide open, the opening outgrows the screen.
    window.gameObject().GetComponent<RectTransform>()->SetSizeDelta({4000, 4000});
    list = drawer.Draw(app.scene(), camera, kReference);
    EXPECT_FALSE(painted({1, 1}));
}
