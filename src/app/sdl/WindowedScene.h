#pragma once

#include "app/GameScene.h"

namespace platform {
class Engine;
}  // namespace platform

// The game scene as a window shows it, on the desktop and in the browser alike: GameScene with
// the pictures' looks (GamePictures), the meadow's sky behind the live and the screenshot
// cameras, and the boards' ground (BoardLook).
class WindowedScene {
  public:
    static GameScene::Parts Build(platform::Engine& engine);
};
