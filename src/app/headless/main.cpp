// A headless run of the engine: a tiny board, a walk and a button pulse, reported frame by
// frame. It stands in for the game until the game scene lands.
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/Vector3.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr float kWalkSpeed = 3.5f;  // world units per second, the hero's pace

std::string Stamp() {
    const Time& time = Engine::Current().time();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "[frame %3llu | %6.3f s] ",
                  static_cast<unsigned long long>(time.frameCount()), time.time());
    return buffer;
}

// Waits 0.75 s, walks the hero to the hole, then pulses the button and is done.
class Director : public Component {
  public:
    Transform* hero = nullptr;
    Transform* hole = nullptr;
    Transform* button = nullptr;
    bool done = false;

  protected:
    void Start() override { StartSequence(Play()); }

  private:
    Sequence Play() {
        Log::Info("level ready, waiting 0.75 s");
        co_await WaitForSeconds(0.75);
        Log::Info("wait over");

        float distance = Vector3::Distance(hero->position(), hole->position());
        float duration = distance / kWalkSpeed;
        Log::Info("hero walks " + std::to_string(distance) + " units in " +
                  std::to_string(duration) + " s");
        Tweens::Move(*hero, hole->position(), duration).SetEase(Ease::Linear).OnComplete([] {
            Log::Info("hero reached the hole");
        });
        co_await WaitForSeconds(duration);
        Log::Info("walk over, hero at x = " + std::to_string(hero->position().x));

        // The pulse lives on the button, a child of this level, so it cannot outlive us.
        Transform* b = button;
        Tweens::Scale(*b, Vector3{0.9f, 0.9f, 0}, 0.05f).OnComplete([this, b] {
            Tweens::Scale(*b, Vector3::One(), 0.05f).OnComplete([this] {
                pulsed_ = true;
                Log::Info("button pulse over");
            });
        });
        Log::Info("button pressed");
        co_await WaitUntil([this] { return pulsed_; });
        done = true;
    }

    bool pulsed_ = false;
};

}  // namespace

int main() {
    HeadlessApp app;
    app.log().SetSink([](const LogLine& line) {
        std::printf("%s%s %s\n", Stamp().c_str(), Log::LevelName(line.level), line.text.c_str());
    });

    Scene& scene = app.scene();
    GameObject& level = scene.CreateObject("Level");
    GameObject& hero = scene.CreateObject("Hero", &level.transform());
    hero.transform().SetPosition({-2.1f, 0, 0});
    GameObject& hole = scene.CreateObject("Hole", &level.transform());
    hole.transform().SetPosition({1.4f, 0, 0});
    GameObject& button = scene.CreateObject("NextButton", &level.transform());
    Director& director = level.AddComponent<Director>();
    director.hero = &hero.transform();
    director.hole = &hole.transform();
    director.button = &button.transform();

    bool finished = app.RunUntil([&] { return director.done; }, 10);
    Vector3 at = hero.transform().position();
    std::printf("%shero at (%.3f, %.3f), %s\n", Stamp().c_str(), at.x, at.y,
                finished ? "demo complete" : "demo did not finish");
    return finished ? 0 : 1;
}
