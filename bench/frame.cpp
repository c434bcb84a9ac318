// One engine frame of a level-sized scene: 200 objects with components, 50 running tweens
// and 30 running timed sequences, on the headless backend. The goal is 30 µs a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Colored.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// Per-frame work of the size a hole or an actor does: look at its transform, keep a count.
class Ticker : public Component {
  public:
    // Written by Update and by Blink, and read by Watch. It falls wherever the object's x is
    // negative, as it is at the start for holes 0 to 9.
    float sum = 0;

  protected:
    void Update() override { sum += transform().position().x * 0.001f; }
};

// Holds a colour and nothing more, giving the fade tweens a target without any drawing cost.
class Skin : public Component, public Colored {
  public:
    Color color() const override { return color_; }
    void SetColor(const Color& c) override { color_ = c; }

  private:
    Color color_;
};

// Loops without end, so the sequence stays in the running count. Each round waits on the clock
// once and then on a single frame, which exercises both kinds of wait.
Sequence Blink(Ticker* ticker, double every) {
    for (;;) {
        co_await WaitForSeconds(every);
        ticker->sum += 1;
        co_await NextFrame();
    }
}

// Its condition is polled rather than timed. When the sum does drop below zero the loop simply
// waits again, so this sequence never finishes either.
Sequence Watch(Ticker* ticker) {
    for (;;) co_await WaitUntil([ticker] { return ticker->sum < 0; });
}

// Twenty holes of nine slots each under one level root: 200 objects.
struct Level {
    // The scene in app owns the objects and components; the two vectors only point into it, in
    // creation order. The index arithmetic in StartTweens and StartSequences relies on that order.
    HeadlessApp app;
    std::vector<GameObject*> objects;
    std::vector<Ticker*> tickers;

    Level() {
        Scene& scene = app.scene();
        scene.BeginBatch();
        GameObject& root = scene.CreateObject("Level");
        Add(root);
        for (int h = 0; h < 20; ++h) {
            GameObject& hole = scene.CreateObject("Hole" + std::to_string(h), &root.transform());
            // Spreads the holes over x from -7 to 6.3 and over five rows of y from -3 to 3. Hole 7
            // lands at (-2.1, 0).
            hole.transform().SetLocalPosition({h * 0.7f - 7, (h % 5) * 1.5f - 3, 0});
            Add(hole);
            // The root plus twenty holes of ten objects each would make 201, so the size check
            // drops the last slot of the last hole.
            for (int s = 0; s < 9 && objects.size() < 200; ++s) {
                GameObject& slot = scene.CreateObject("Slot", &hole.transform());
                // Integer division makes a 3 x 3 grid: slot 5 is column 2, row 1, at (0.6, 0.3)
                // from its hole.
                slot.transform().SetLocalPosition({(s % 3) * 0.3f, (s / 3) * 0.3f, 0});
                Add(slot);
            }
        }
        scene.EndBatch();
        StartTweens();
        StartSequences();
        // Two frames run before measuring, so that first-frame work stays out of the timing.
        app.RunFrames(2);
    }

    void Add(GameObject& o) {
        objects.push_back(&o);
        tickers.push_back(&o.AddComponent<Ticker>());
        // Tested after the push, so the 4th, 8th and so on up to the 200th object get a skin: 50
        // in all, of which ten are faded.
        if (objects.size() % 4 == 0) o.AddComponent<Skin>();
    }

    void StartTweens() {
        // Endless yoyo loops, so that every measured frame runs all fifty.
        for (int i = 0; i < 20; ++i)
            Tweens::Move(objects[10 + i * 9]->transform(), {i * 0.1f, 5, 0}, 1.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
        // The kinds add up to the fifty that BM_LevelFrame checks: 20 moves, 15 scales, 10 fades
        // and 5 paths. The highest index used here is 11 + 14 * 9 = 137.
        for (int i = 0; i < 15; ++i)
            Tweens::Scale(objects[11 + i * 9]->transform(), 1.2f, 0.3f)
                .SetLoops(-1, LoopType::Yoyo);
        int fades = 0;
        for (GameObject* o : objects) {
            if (fades == 10) break;
            if (auto* skin = o->GetComponent<Skin>()) {
                Tweens::Fade(*skin, 0, 0.45f).SetEase(Ease::InBack).SetLoops(-1, LoopType::Yoyo);
                ++fades;
            }
        }
        for (int i = 0; i < 5; ++i) {
            std::vector<Vector3> path;
            // Forty points in a sawtooth: y climbs from 0 to 1.8 over seven points, then drops
            // back to 0 while x keeps growing to 7.8.
            for (int k = 0; k < 40; ++k) path.push_back({k * 0.2f, (k % 7) * 0.3f, 0});
            Tweens::Path(objects[150 + i]->transform(), path, 4).SetEase(Ease::Linear).SetLoops(-1);
        }
    }

    void StartSequences() {
        for (int i = 0; i < 30; ++i) {
            // Every sixth ticker up to index 174 gets one sequence. Of the thirty, ten watch and
            // twenty blink, with waits from 0.1 to 0.3 seconds so that they don't all wake in the
            // same frame.
            Ticker* t = tickers[i * 6];
            if (i % 3 == 2)
                t->StartSequence(Watch(t));
            else
                t->StartSequence(Blink(t, 0.1 + 0.05 * (i % 5)));
        }
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    // Checked before timing starts, so that a change to the builder fails the run instead of
    // quietly measuring a different load.
    if (level.app.scene().objectCount() != 200 || Tweens::Count() != 50 ||
        level.app.scene().sequences().RunningCount() != 30) {
        state.SkipWithError("the scene is not the size it should be");
        return;
    }
    // One level serves all iterations. Because its tweens and sequences never end, late frames
    // carry the same load as early ones.
    for (auto _ : state) level.app.RunFrame();
    benchmark::DoNotOptimize(level.tickers.front()->sum);
    state.counters["objects"] = static_cast<double>(level.app.scene().objectCount());
    state.counters["tweens"] = Tweens::Count();
    state.counters["sequences"] = level.app.scene().sequences().RunningCount();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
