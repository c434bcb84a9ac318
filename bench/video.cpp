// One cross-promotion picture: the next frame of a 320 x 180 clip decoded with FFmpeg, turned
// into RGBA, published to its video texture and uploaded to GL. The goal is 2 ms a frame.
// The clip is made with ffmpeg's test pattern at start; the upload needs SDL's offscreen GL
// (SDL_VIDEODRIVER=offscreen), without which only decoding is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/backends/native/FfmpegVideoDecoder.h"
#include "platform/video/VideoTextures.h"
#ifdef VELMORA_BENCH_GL
#include "platform/backends/sdl/SdlApp.h"
#include "platform/backends/sdl/VideoTextureCache.h"
#endif

namespace {

std::string MakeClip() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "velmora-bench-promo.mp4").string();
    if (!std::filesystem::exists(path)) {
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x180:rate=30 -t 4 "
            "-pix_fmt yuv420p -c:v mpeg4 -q:v 5 " +
            path;
        if (std::system(command.c_str()) != 0) return {};
    }
    return path;
}

#ifdef VELMORA_BENCH_GL
platform::Engine& EngineOf(platform::SdlApp& app) {
    return app.engine();
}
#else
platform::Engine& EngineOf(int&) {
    throw std::logic_error("no window in this build");
}
#endif

void DecodeAndUpload(benchmark::State& state) {
    const std::string clip = MakeClip();
    if (clip.empty()) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
#ifdef VELMORA_BENCH_GL
    platform::SdlApp::Options options;
    options.width = 320;
    options.height = 180;
    options.screenshot = std::filesystem::temp_directory_path() / "velmora-bench-unused.png";
    auto window = platform::SdlApp::Create(options);
    auto cache = window ? std::make_unique<platform::VideoTextureCache>() : nullptr;
#else
    std::unique_ptr<int> window;
#endif
    std::optional<platform::HeadlessApp> headless;
    if (!window) headless.emplace();
    platform::Engine& engine = headless ? headless->engine() : EngineOf(*window);
    auto& textures = engine.Get<platform::VideoTextures>();
    platform::FfmpegVideoDecoder decoder;
    std::string error;
    if (!decoder.Open(clip, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::PixelImage frame;
    for (auto _ : state) {
        if (!decoder.NextFrame(frame)) {
            decoder.Rewind();
            decoder.NextFrame(frame);
        }
        textures.Publish("CrossTVVertical", frame);
#ifdef VELMORA_BENCH_GL
        if (cache) cache->Sync(textures);
#endif
        benchmark::DoNotOptimize(frame.rgba.data());
    }
#ifdef VELMORA_BENCH_GL
    state.SetLabel(cache ? "decode + upload" : "decode only (no GL)");
#else
    state.SetLabel("decode only (no GL in this build)");
#endif
}
BENCHMARK(DecodeAndUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
