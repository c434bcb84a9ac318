// The animation phase and the drawing data of a busy level: three hero figures, a dozen enemy
// groups of up to three, effects and traps, about 40 animated views in all.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonView.h"

namespace {

struct BusyLevel {
    platform::HeadlessApp app;
    std::vector<platform::SkeletonView*> views;

    BusyLevel() {
        auto& library = app.engine().Get<platform::SkeletonLibrary>();
        auto add = [&](const std::string& rig, const char* animation) {
            auto& view = app.scene()
                             .CreateObject(rig + std::to_string(views.size()))
                             .AddComponent<platform::SkeletonView>(library.Get(rig));
            view.SetAnimation(0, animation, true);
            views.push_back(&view);
        };
        for (int i = 0; i < 3; ++i) add("hero_swordshield", "blue_attack");
        const char* weapons[] = {"sword", "archery", "spear", "mace", "shield", "swordshield"};
        for (int i = 0; i < 30; ++i) add(std::string("enemy_") + weapons[i % 6], "red_idle");
        add("boss", "idle");
        add("wolf", "move");
        add("princess", "idle");
        add("fx_focus", "animation");
        for (const char* trap : {"trap_stone", "trap_punji_stick", "trap_wall"}) add(trap, "idle");
        app.RunFrame();
    }
};

void AnimationFrame(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state) level.app.RunFrame();
    state.counters["views"] = static_cast<double>(level.views.size());
}
BENCHMARK(AnimationFrame);

// What a renderer asks of every view every frame: the posed shapes in world space.
void WorldShapesOfEveryView(benchmark::State& state) {
    BusyLevel level;
    size_t shapes = 0;
    for (auto _ : state) {
        for (auto* view : level.views) shapes += view->WorldShapes().size();
        benchmark::DoNotOptimize(shapes);
    }
}
BENCHMARK(WorldShapesOfEveryView);

}  // namespace
