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

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "app/ScreenStage.h"
#include "app/sdl/BoardLook.h"
#include "app/sdl/GamePictures.h"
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
        GamePictures::Fill(app.engine().Get<PictureBook>(), app.engine().Get<SpriteRegistry>());
        game = GameScene::Build(app.scene());
        app.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
        stage = &app.scene().CreateObject("Stage").AddComponent<ScreenStage>();
        stage->request = *request;
        if (request->screen == ScreenStage::Screen::Win)
            stage->taps = ScreenStage::WinningTaps(request->level);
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

void DrawFrames(benchmark::State& state, const std::string& screen) {
    StagedGame staged(screen);
    if (!staged.stage->ready()) {
        state.SkipWithError(("the screen was not reached: " + staged.stage->error()).c_str());
        return;
    }
    double worst = 0, total = 0;
    size_t triangles = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        staged.app.RunFrame();  // the scene moves on between draws, as in the game
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        DrawList list = staged.Draw();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        benchmark::DoNotOptimize(list);
        worst = std::max(worst, ms);
        total += ms;
        triangles = list.triangleCount();
        for (const DrawList& view : list.views()) triangles += view.triangleCount();
        ++frames;
    }
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["worst_ms"] = worst;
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
