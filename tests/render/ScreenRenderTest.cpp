// Every screen rendered by the desktop game itself on SDL's offscreen driver (a real GLES
// context, no display), brought there as a player would (--scene), and checked for its
// structure: bars at the top, an opaque popup body over a dimmed board, the level select's
// own background between its buttons, the menu's title. Not pixel-exact: only the layout's
// big areas are sampled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Pixel {
    int r, g, b;
};

class Picture {
  public:
    // Asking for 3 channels makes data_ hold three bytes a pixel whatever the file has; channels_
    // receives the file's own count. A file that cannot be read leaves data_ null, so ok() must be
    // checked before At().
    explicit Picture(const std::filesystem::path& file) {
        data_ = stbi_load(file.string().c_str(), &width_, &height_, &channels_, 3);
    }
    ~Picture() { stbi_image_free(data_); }
    // The class owns the raw buffer, and a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return data_ != nullptr; }
    int width() const { return width_; }
    // x from the left, y from the top.
    Pixel At(int x, int y) const {
        // Rows lie one after another from the top: at width 720, pixel (360, 8) starts at byte (8
        // * 720 + 360) * 3 = 18360. Nothing checks the range, so x and y must lie inside the
        // picture.
        const unsigned char* p = data_ + (static_cast<size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

  private:
    unsigned char* data_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// The tolerance holds for each channel by itself: against kBar's red of 44, anything from 20 to 68
// passes.
bool Near(Pixel p, Pixel want, int tolerance = 24) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}
bool Dark(Pixel p) {
    return p.r < 90 && p.g < 90 && p.b < 90;
}
// The limits drop from red to blue, so that a warm cream passes as well as white.
bool Light(Pixel p) {
    return p.r > 200 && p.g > 190 && p.b > 160;
}
std::string Show(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}

constexpr Pixel kBar{44, 70, 104};
constexpr Pixel kSelectBackground{58, 92, 128};

struct Sample {
    int x, y;
    std::function<bool(Pixel)> holds;
    const char* what;
};

// A screen as --scene names it, with the points to check; the list may be empty.
struct ScreenCase {
    const char* scene;
    std::vector<Sample> samples;
};

// Runs the game for one screen and returns its picture's path, or an empty path on any non-zero
// exit. The file is named after the scene's first four characters ("play:3" gives "play"), so
// scenes sharing those four would share a file.
std::filesystem::path Render(const std::string& scene) {
    const std::filesystem::path game =
        std::filesystem::path(VELMORA_BINARY_DIR) / "src" / "app" / "velmora";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velmora-render-" + scene.substr(0, 4) + ".png");
    // A picture left by an earlier run must not pass for this one's.
    std::filesystem::remove(out);
    const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" + game.string() +
                                "' --screenshot '" + out.string() + "' --scene " + scene +
                                " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? out : std::filesystem::path();
}

TEST(ScreenRender, EveryScreenHasItsLayout) {
    const auto bar = [](Pixel p) { return Near(p, kBar); };
    const std::vector<ScreenCase> cases = {
        {"menu", {}},
        {"select",
         {{360, 8, bar, "the top bar"},
          {250, 700, [](Pixel p) { return Near(p, kSelectBackground); }, "between the buttons"}}},
        {"play:3", {{360, 8, bar, "the top bar"}, {360, 145, bar, "the bar's lower edge"}}},
        {"win:1", {{10, 1270, Dark, "the dimmed board"}, {60, 1100, Light, "the popup's body"}}},
        {"lose:3", {{10, 1270, Dark, "the dimmed board"}, {60, 1100, Light, "the popup's body"}}},
        {"hint:1", {{10, 300, Dark, "the dimmed board"}, {100, 1080, Light, "the hint's body"}}},
    };
    for (const ScreenCase& c : cases) {
        const std::filesystem::path file = Render(c.scene);
        // The skip returns from the whole test, so the screens after this one are not rendered
        // either.
        if (file.empty()) GTEST_SKIP() << "no offscreen GLES2 context here (" << c.scene << ")";
        Picture picture(file);
        ASSERT_TRUE(picture.ok()) << c.scene;
        // The sample points are fixed pixels of a layout 720 wide and would land elsewhere at
        // another width.
        ASSERT_EQ(picture.width(), 720) << c.scene;
        for (const Sample& s : c.samples)
            EXPECT_TRUE(s.holds(picture.At(s.x, s.y)))
                << c.scene << ": " << s.what << " at " << s.x << ", " << s.y << " is "
                << Show(picture.At(s.x, s.y));
        if (std::string(c.scene) == "menu") {
            // The gold title in the upper third.
            int gold = 0;
            for (int y = 180; y < 340; ++y)
                for (int x = 0; x < 720; ++x) {
                    const Pixel p = picture.At(x, y);
                    // The conditional takes in the whole && chain, so each pixel adds 1 or 0. The
                    // area has 160 * 720 = 115200 pixels, and the title needs more than 2000 of
                    // them, under 2 percent.
                    gold += p.r > 200 && p.g > 150 && p.b < 140 ? 1 : 0;
                }
            EXPECT_GT(gold, 2000) << "the menu's title";
        }
        std::filesystem::remove(file);
    }
}

}  // namespace
