#pragma once

namespace platform {
class Engine;
}

// The desktop's own programs behind the engine's outside services: web pages open through
// xdg-open, and the share sheet shows the shared picture's folder.
class DesktopServices {
  public:
    static void Install(platform::Engine& engine);
};
