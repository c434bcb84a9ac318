// Draws every rig of assets/skeletons as a contact sheet: one row per animation, five poses
// across its length, so that a rig can be checked by eye without the game.
//
//   velmora-rigpreview [output-folder] [rig...]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/SkeletonShapes.h"

using namespace platform;

namespace {

constexpr int kCell = 150;             // pixels per pose
constexpr float kPixelsPerUnit = 100;  // the game's reference scale
constexpr int kPoses = 5;
constexpr int kLabel = 0;

struct Canvas {
    int width, height;
    std::vector<unsigned char> rgb;
    // Every channel starts at 235, a light grey. Casting the width first makes the whole product
    // size_t.
    Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 235) {}

    // Mixes a colour with channels from 0 to 1 into the byte pixel by its alpha: red 1 at alpha
    // 0.5 over 235 gives 117.5 + 127.5 = 245. Pixels off the canvas are dropped, so callers need
    // not clip.
    void Blend(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        const float in[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<unsigned char>(
                std::clamp(p[i] * (1 - c.a) + in[i] * 255 * c.a, 0.f, 255.f));
    }

    // Even-odd scanline fill of a closed outline in pixel coordinates (y down).
    void Fill(const std::vector<Vector2>& outline, const Color& c) {
        if (outline.size() < 3) return;
        float top = outline[0].y, bottom = outline[0].y;
        for (const Vector2& p : outline) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        for (int y = std::max(0, static_cast<int>(top));
             y <= std::min(height - 1, static_cast<int>(bottom)); ++y) {
            // Each row is tested at the middle of its pixels.
            float sy = y + 0.5f;
            std::vector<float> xs;
            for (size_t i = 0; i < outline.size(); ++i) {
                Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
                // One end of an edge counts and the other does not, so a corner where the outline
                // passes through the row is crossed once, not twice. Level edges never match,
                // which keeps the divisor below from being zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            // Once sorted, crossings pair up as entry and exit. Crossings at 10.2 and 20.7 fill
            // pixels 10 to 20, since the rounded right end, 21, is left out.
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = static_cast<int>(std::lround(xs[i])); x < std::lround(xs[i + 1]); ++x)
                    Blend(x, y, c);
        }
    }
};

// cellX and cellY are the top left pixel of the cell. The rig's origin lands at 75 across and
// 127.5 down from there, and one unit spans 100 of the cell's 150 pixels.
void DrawPose(Canvas& canvas, const SkeletonData& data, const AnimationData* anim, float t,
              int cellX, int cellY) {
    SkeletonPose pose = SkeletonPose::Evaluate(data, anim, t);
    // Feet near the bottom of the cell, centred; y flips from world up to image down.
    Affine2 toPixels{kPixelsPerUnit,       0, 0, -kPixelsPerUnit, cellX + kCell * 0.5f,
                     cellY + kCell * 0.85f};
    // Outlines come back already in pixels and are painted in the order given, so later shapes
    // cover earlier ones.
    for (const WorldShape& s : PlaceShapes(data, pose, toPixels, Color::White()))
        canvas.Fill(s.outline, s.color);
    // A baseline where the feet stand.
    for (int x = cellX + 10; x < cellX + kCell - 10; ++x)
        canvas.Blend(x, static_cast<int>(cellY + kCell * 0.85f), {0.5f, 0.5f, 0.5f, 1});
}

bool Preview(const std::filesystem::path& rigFile, const std::filesystem::path& outDir) {
    std::string error;
    auto data = SkeletonData::LoadFile(rigFile.string(), &error);
    if (!data) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const auto& anims = data->animations();
    // A rig with no animations still gets one row, where its pose is drawn once with a null
    // animation.
    const int rows = std::max<int>(1, static_cast<int>(anims.size()));
    Canvas canvas(kCell * kPoses, kCell * rows + kLabel);
    if (anims.empty()) DrawPose(canvas, *data, nullptr, 0, 0, 0);
    // Dividing by kPoses - 1 includes both ends: a length of 2 is drawn at 0, 0.5, 1, 1.5 and 2.
    // kPoses must therefore stay above 1.
    for (int r = 0; r < static_cast<int>(anims.size()); ++r)
        for (int k = 0; k < kPoses; ++k)
            DrawPose(canvas, *data, &anims[r], anims[r].duration * k / (kPoses - 1), k * kCell,
                     r * kCell);
    auto out = outDir / (data->name() + ".png");
    // The last argument is the bytes per row, 750 * 3 = 2250 here, as rows are stored without
    // padding.
    if (!stbi_write_png(out.string().c_str(), canvas.width, canvas.height, 3, canvas.rgb.data(),
                        canvas.width * 3)) {
        std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
        return false;
    }
    std::printf("%s:", out.string().c_str());
    for (const auto& a : anims) std::printf(" %s", a.name.c_str());
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument is taken as the output folder, so naming rigs means giving the folder
    // first.
    std::filesystem::path outDir = argc > 1 ? argv[1] : "rig-previews";
    std::filesystem::create_directories(outDir);
    const std::filesystem::path rigDir = std::string(VELMORA_ASSETS_DIR) + "/skeletons";
    bool ok = true;
    if (argc > 2) {
        // Rigs are named without ".json". Using &= still calls Preview after a failure, so one bad
        // rig does not stop the rest but does make the exit status 1.
        for (int i = 2; i < argc; ++i)
            ok &= Preview(rigDir / (std::string(argv[i]) + ".json"), outDir);
    } else {
        std::vector<std::filesystem::path> files;
        for (const auto& f : std::filesystem::directory_iterator(rigDir))
            if (f.path().extension() == ".json") files.push_back(f.path());
        // Sorting gives the same order of output on each run, whatever order the folder is read
        // in.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) ok &= Preview(f, outDir);
    }
    return ok ? 0 : 1;
}
