#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/GameScene.h"
#include "app/ScreenStage.h"
#include "app/sdl/DesktopGame.h"
#include "flow/GameController.h"
#include "platform/backends/sdl/SdlApp.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The layout's reference size: canvas units are screen pixels.
constexpr int kWidth = 720, kHeight = 1280;

// A box on the screen in pixels, from the bottom left (y up), as the game counts.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Inset(float by) const { return {x0 + by, y0 + by, x1 - by, y1 - by}; }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The share of a box's pixels that differ clearly from `colour`.
float ShareUnlike(const PixelImage& image, const Box& box, Color colour, float step = 8) {
    auto differs = [&](const Color& c) {
        const float d =
            std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b);
        return d * 255 > 3 * 12;
    };
    int unlike = 0, all = 0;
    for (float y = box.y0; y <= box.y1; y += step)
        for (float x = box.x0; x <= box.x1; x += step) {
            ++all;
            if (differs(image.At(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)))) ++unlike;
        }
    return all ? static_cast<float>(unlike) / static_cast<float>(all) : 0;
}

Color At(const PixelImage& image, float x, float y) {
    return image.At(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
}

bool IsPaleSkin(const Color& c) {
    return c.r > 0.95f && c.g > 0.86f && c.b > 0.75f;
}

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

// The desktop game in a hidden 720 x 1280 window on SDL's offscreen driver (GL on Mesa's
// software renderer), brought to one screen the way a player gets there, then pictured by
// the main camera as the screen shows it. Skipped where no GL context can be made.
class ScreenPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove(prefs_);
    }

    // False (with the reason as a test failure) when the screen is not reached.
    bool Reach(const std::string& screen) {
        std::optional<ScreenStage::Request> request = ScreenStage::Parse(screen);
        if (!request) {
            ADD_FAILURE() << "no screen " << screen;
            return false;
        }
        std::optional<std::vector<std::string>> taps = DesktopGame::TapsFor(*request);
        if (!taps) {
            ADD_FAILURE() << "no way to reach " << screen;
            return false;
        }
        SdlApp::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.prefs = prefs_;
        app_ = SdlApp::Create(options);
        if (!app_) {
            skipped_ = true;
            return false;
        }
        Engine& engine = app_->engine();
        engine.Get<RenderService>().drawFrames = false;  // only the pictures taken are drawn
        ScreenStage::PrepareStore(*request);
        game_ = DesktopGame::Build(engine);
        stage_ = &DesktopGame::Stage(engine, *request, *taps);
        for (int frame = 0; frame < 60 * 90 && !stage_->ready() && stage_->error().empty(); ++frame)
            app_->RunFrame(1.0 / 60);
        if (!stage_->ready()) {
            ADD_FAILURE() << screen << " not reached: " << stage_->error();
            return false;
        }
        return true;
    }

    PixelImage Picture() {
        std::optional<PixelImage> image = app_->engine().Get<RenderService>().Capture(
            *game_.camera, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, true);
        EXPECT_TRUE(image.has_value());
        return image ? *image : PixelImage{};
    }

    // The first object on show named `name` or showing the picture `name`.
    GameObject* FindShown(const std::string& name) const {
        for (GameObject* root : app_->engine().scene().Roots())
            if (GameObject* found = FindShownUnder(*root, name)) return found;
        return nullptr;
    }
    void ForEachShown(const std::string& name, const std::function<void(GameObject&)>& visit) {
        for (GameObject* root : app_->engine().scene().Roots()) VisitShown(*root, name, visit);
    }
    static void VisitShown(GameObject& object, const std::string& name,
                           const std::function<void(GameObject&)>& visit) {
        if (!object.activeInHierarchy()) return;
        if (object.name() == name) visit(object);
        for (Transform* child : object.transform().children())
            VisitShown(child->gameObject(), name, visit);
    }
    static GameObject* FindShownUnder(GameObject& object, const std::string& name) {
        if (!object.activeInHierarchy()) return nullptr;
        const Image* image = object.GetComponent<Image>();
        if (object.name() == name || (image && image->sprite().name == name)) return &object;
        for (Transform* child : object.transform().children())
            if (GameObject* found = FindShownUnder(child->gameObject(), name)) return found;
        return nullptr;
    }

    // The object's rectangle on the screen.
    Box BoxOf(const GameObject& object) const {
        const RectTransform::Rect r = object.GetComponent<RectTransform>()->rect();
        const Transform& canvas = game_.canvas->transform();
        auto onScreen = [&](float x, float y) {
            Vector3 local =
                canvas.InverseTransformPoint(object.transform().TransformPoint({x, y, 0}));
            return Vector2{local.x + kWidth / 2.f, local.y + kHeight / 2.f};
        };
        const Vector2 a = onScreen(r.x, r.y), b = onScreen(r.x + r.width, r.y + r.height);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // Not a blank or a one-colour picture: many colours, none covering almost all of it.
    static void ExpectNotBlank(const PixelImage& image) {
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        std::map<uint32_t, int> counts;
        for (int y = 0; y < image.height; y += 4)
            for (int x = 0; x < image.width; x += 4) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                // Colours to 4 bits a channel: gradients and edges still count as few.
                ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
            }
        int most = 0, total = 0;
        for (const auto& [colour, count] : counts) {
            most = std::max(most, count);
            total += count;
        }
        EXPECT_GE(counts.size(), 12u) << "a picture of hardly any colours";
        EXPECT_LT(static_cast<float>(most) / static_cast<float>(total), 0.97f)
            << "one colour covers almost the whole picture";
    }

    bool skipped_ = false;
    GameScene::Parts game_;
    ScreenStage* stage_ = nullptr;

  private:
    // One file per test: ctest runs the tests side by side.
    std::filesystem::path prefs_ = std::filesystem::temp_directory_path() /
                                   ("velmora-screens-" + std::to_string(getpid()) + ".db");
    std::unique_ptr<SdlApp> app_;
};

#define REACH_OR_SKIP(screen)                                               \
    do {                                                                    \
        if (!Reach(screen)) {                                               \
            if (skipped_) GTEST_SKIP() << "no window with a GLES2 context"; \
            return;                                                         \
        }                                                                   \
    } while (false)

}  // namespace

// The menu: its title and its play button stand out from the sky behind them.
TEST_F(ScreenPicture, TheMenuShowsItsTitleAndButtons) {
    REACH_OR_SKIP("menu");
    const PixelImage image = Picture();
    ExpectNotBlank(image);
    const Color sky = game_.camera->backgroundColor;
    for (const char* name : {"Title", "PlayButton"}) {
        GameObject* object = FindShown(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_GT(ShareUnlike(image, BoxOf(*object).Inset(4), sky, 3), 0.1f) << name;
    }
}

// A level in play: the board fills the middle of the screen with ground, holes and figures,
// and the first level's hand shows where to tap.
TEST_F(ScreenPicture, ALevelInPlayShowsItsBoardAndTheTutorialHand) {
    REACH_OR_SKIP("play:1");
    const PixelImage image = Picture();
    ExpectNotBlank(image);
    const Color sky = game_.camera->backgroundColor;
    EXPECT_GT(ShareUnlike(image, {60, 250, 660, 1000}, sky), 0.5f);
    GameObject* hand = FindShown("Hand1");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->activeInHierarchy());
    // The hand is drawn in a pale skin colour no ground or sand has: some such pixels round
    // where it stands.
    const Vector3 at = game_.camera->WorldToScreenPoint(hand->transform().position());
    const float reach = 60;
    int pale = 0;
    for (float y = at.y - reach; y <= at.y + reach; y += 4)
        for (float x = at.x - reach; x <= at.x + reach; x += 4)
            if (IsPaleSkin(At(image, x, y))) ++pale;
    EXPECT_GT(pale, 20);
}

// The win and the lose popups: the body hides the live board (its margins show the body's
// own colour, not ground), the framed window shows the solved level, and the main camera
// itself draws nothing of that copy: without the window's view the frame is empty.
class PopupPicture : public ScreenPicture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PopupPicture, TheBodyHidesTheBoardAndTheWindowShowsTheSolvedLevel) {
    REACH_OR_SKIP(GetParam());
    // The confetti may fall anywhere; what is looked at here is what lies under it.
    if (GameObject* confetti = FindShown("FxWin")) confetti->SetActive(false);
    const PixelImage image = Picture();
    ExpectNotBlank(image);
    GameObject* body = FindShown("popup_body");
    GameObject* window = FindShown("capture_view");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(window, nullptr);
    const Box bodyBox = BoxOf(*body), frameBox = BoxOf(window->transform().parent()->gameObject());
    EXPECT_TRUE(bodyBox.Contains(frameBox.x0, frameBox.y0));
    EXPECT_TRUE(bodyBox.Contains(frameBox.x1, frameBox.y1));

    // Round the body the screen is dimmed: the board and the sky show only darkly.
    const float sky = Brightness(game_.camera->backgroundColor);
    for (Vector2 at :
         {Vector2{bodyBox.x0 / 2, kHeight / 2.f}, Vector2{kWidth / 2.f, bodyBox.y0 / 2},
          Vector2{kWidth / 2.f, (bodyBox.y1 + kHeight) / 2}})
        EXPECT_LT(Brightness(At(image, at.x, at.y)), 0.45f * sky) << at.x << ", " << at.y;

    // The body's colour along its left margin, level with the upper part of the window (the
    // strip's highlight may glow over the lower): cream, the same all the way down (no board
    // peeking through).
    const float middle = (frameBox.y0 + frameBox.y1) / 2;
    const Box margin{bodyBox.x0 + 12, middle, frameBox.x0 - 8, frameBox.y1};
    ASSERT_GT(margin.x1, margin.x0);
    const Color cream = At(image, margin.x0 + 2, (margin.y0 + margin.y1) / 2);
    EXPECT_GT(Brightness(cream), 0.8f);
    EXPECT_LT(ShareUnlike(image, margin, cream, 4), 0.02f);

    // The main camera alone (the window's view switched off) draws the same picture with the
    // copy as without it: it never draws the copy's layer.
    window->GetComponent<CameraView>()->enabled = false;
    const PixelImage mainOnly = Picture();
    GameObject* copy = game_.controller->currentLevelPrefabForCapture;
    ASSERT_NE(copy, nullptr);
    copy->SetActive(false);
    const PixelImage noCopy = Picture();
    EXPECT_EQ(mainOnly.rgba, noCopy.rgba) << "the main camera draws something of the copy";
    EXPECT_EQ(game_.camera->cullingMask >> copy->layer() & 1, 0);

    // With the view on, the copy's picture fills the frame's opening: nearly every pixel
    // there differs from the main camera's own, and it is not one flat colour.
    const Box inside = BoxOf(*window).Inset(6);
    int changed = 0, all = 0;
    for (float y = inside.y0; y <= inside.y1; y += 6)
        for (float x = inside.x0; x <= inside.x1; x += 6, ++all)
            if (ShareUnlike(image, {x, y, x, y}, At(mainOnly, x, y), 1) > 0) ++changed;
    EXPECT_GT(static_cast<float>(changed) / static_cast<float>(all), 0.9f);
    EXPECT_GT(ShareUnlike(image, inside, At(image, inside.x0, inside.y0), 3), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(WinAndLose, PopupPicture, ::testing::Values("win:1", "lose:3"),
                         [](const ::testing::TestParamInfo<const char*>& screen) {
                             return std::string(screen.param[0] == 'w' ? "Win" : "Lose");
                         });

// The level select: rows of three level buttons, each in the look of its state: passed
// (green), the current one (orange) and locked (grey), as the store has it (level 11 current).
TEST_F(ScreenPicture, TheLevelSelectShowsEveryStateInItsOwnColour) {
    REACH_OR_SKIP("select");
    const PixelImage image = Picture();
    ExpectNotBlank(image);
    std::map<int, Color> faces;
    ForEachShown("LevelButton", [&](GameObject& button) {
        const Text* number = nullptr;
        for (Transform* child : button.transform().children())
            if (child->gameObject().name() == "LevelNumber")
                number = child->gameObject().GetComponent<Text>();
        const Box box = BoxOf(button);
        if (!number || box.y1 > kHeight - 160 || box.y0 < 0) return;  // under the top bar
        // The face's colour a little inside its left edge, clear of number and marks.
        faces[std::atoi(number->text().c_str())] = At(image, box.x0 + 14, (box.y0 + box.y1) / 2);
    });
    ASSERT_GE(faces.size(), 6u);
    for (const auto& [level, face] : faces) {
        if (level < 11) {
            EXPECT_GT(face.g, face.r + 0.1f) << "passed level " << level << " is not green";
        } else if (level == 11) {
            EXPECT_GT(face.r, face.b + 0.3f) << "the current level is not orange";
        } else {
            EXPECT_LT(std::abs(face.r - face.b), 0.15f) << "locked level " << level;
            EXPECT_LT(std::abs(face.g - face.b), 0.15f) << "locked level " << level;
        }
    }
    EXPECT_TRUE(faces.count(11)) << "the current level's row is not on screen";
}

// The hint popup over the dimmed board: its cream body in front, and the hint's hand shown.
// (Where the hand is drawn is not checked here: it stands on the board, under the dim.)
TEST_F(ScreenPicture, TheHintPopupStandsOverTheDimmedBoard) {
    REACH_OR_SKIP("hint:1");
    const PixelImage image = Picture();
    ExpectNotBlank(image);
    GameObject* body = FindShown("hint_body");
    ASSERT_NE(body, nullptr);
    const Box box = BoxOf(*body);
    EXPECT_GT(Brightness(At(image, box.x0 + 30, (box.y0 + box.y1) / 2)), 0.8f);
    const float sky = Brightness(game_.camera->backgroundColor);
    EXPECT_LT(Brightness(At(image, kWidth / 2.f, (box.y1 + kHeight) / 2)), 0.6f * sky);
    EXPECT_NE(FindShown("HintHand"), nullptr);
}
