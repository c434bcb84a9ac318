// The drawing cost of the busiest screens, without a GPU: the walk of the whole scene and the
// draw list it gives (SceneDrawer), on the desktop game's scene with its pictures and board.
// Goals: a frame's walk and list, mean at most 0.5 ms and worst at most 1 ms; deciding that a
// still screen need not be drawn again (DrawList::LooksLike) costs far less than drawing it.
//
//   win_popup   level 12 won (the caped boss, its wall): the popup over the live board, the
//               solved level in its window (the copy drawn as a view), the strip, confetti
//   play        level 3 settled: nine figures in idle loops, labels, ground and paths
//   still_check the comparison of two lists of the win popup
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/ScreenStage.h"
#include "app/sdl/DesktopGame.h"
#include "flow/GameController.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/SpriteRegistry.h"

using namespace platform;

namespace {

const Vector2 kScreen{720, 1280};

// The game on the headless backend, brought to a screen by the same stage as the pictures.
struct StagedGame {
    explicit StagedGame(const std::string& screen) {
        auto request = ScreenStage::Parse(screen);
        ScreenStage::PrepareStore(*request);
        game = DesktopGame::Build(app.engine());
        stage = &DesktopGame::Stage(
            app.engine(), *request,
            DesktopGame::TapsFor(*request).value_or(std::vector<std::string>{}));
        app.RunUntil([this] { return stage->ready() || !stage->error().empty(); }, 60);
        font = TrueTypeFont::Load(TrueTypeFont::DefaultPath());
    }

    DrawList Draw() {
        SceneDrawer drawer(font.get());
        return drawer.Draw(app.scene(), *game.camera, kScreen);
    }

    HeadlessApp app;
    GameScene::Parts game;
    ScreenStage* stage = nullptr;
    std::unique_ptr<TrueTypeFont> font;
};

// The thread's own CPU time: a frame that took long on the wall clock but not here was
// preempted by another process on a loaded machine, not slowed by our drawing.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void DrawFrames(benchmark::State& state, const std::string& screen) {
    StagedGame staged(screen);
    if (!staged.stage->ready()) {
        state.SkipWithError(("the screen was not reached: " + staged.stage->error()).c_str());
        return;
    }
    std::vector<double> wall, cpu;
    size_t triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        staged.app.RunFrame();  // the scene moves on between draws, as in the game
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = CpuMilliseconds();
        DrawList list = staged.Draw();
        cpu.push_back(CpuMilliseconds() - startCpu);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        benchmark::DoNotOptimize(list);
        triangles = list.triangleCount();
        for (const DrawList& view : list.views()) triangles += view.triangleCount();
    }
    if (wall.empty()) return;
    double total = 0;
    for (double ms : wall) total += ms;
    state.counters["mean_ms"] = total / static_cast<double>(wall.size());
    state.counters["p99_ms"] = Percentile(wall, 0.99);
    state.counters["worst_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["worst_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["first_ms"] = wall.front();
    state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_WinPopupFrame(benchmark::State& state) {
    DrawFrames(state, "win:12");
}
BENCHMARK(BM_WinPopupFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_PlayFrame(benchmark::State& state) {
    DrawFrames(state, "play:3");
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_StillCheck(benchmark::State& state) {
    StagedGame staged("win:12");
    DrawList a = staged.Draw();
    DrawList b = staged.Draw();
    for (auto _ : state) benchmark::DoNotOptimize(a.LooksLike(b));
}
BENCHMARK(BM_StillCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
