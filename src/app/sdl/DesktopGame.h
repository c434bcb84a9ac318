#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/ScreenStage.h"

namespace platform {
class Engine;
}

// The desktop game on an engine that has its window: the drawn pictures, the game scene,
// the cameras' sky and the boards' ground. The game's entry point and the tests that look at
// its screens build it the same way.
class DesktopGame {
  public:
    static GameScene::Parts Build(platform::Engine& engine);

    // The board taps that bring a level to `request`'s screen: the recorded win, or the
    // shortest loss found headless (none when no short loss exists); no taps for the rest.
    static std::optional<std::vector<std::string>> TapsFor(const ScreenStage::Request& request);
    // The stage that brings the built game to `request`, as a player would get there.
    static ScreenStage& Stage(platform::Engine& engine, const ScreenStage::Request& request,
                              std::vector<std::string> taps);
};
