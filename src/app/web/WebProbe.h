#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/GameScene.h"

namespace platform {
class Component;
class Engine;
}  // namespace platform

// What the page's tests and measurements read of the running game, as one JSON object: the
// level and whether it is idle, won or lost, the progress in the store, where every hole,
// button and the list on the screen are on the page (CSS pixels from the canvas's top left),
// whether the buttons show and how far the list has scrolled, the pointer, and what the online
// services took from the server. The page reads it
// through the exported function velmora_probe().
class WebProbe {
  public:
    WebProbe(platform::Engine& engine, const GameScene::Parts& parts, std::string canvas);

    std::string Read() const;
    // Read() kept in the probe until the next call: what the exported function hands out.
    const char* ReadForPage();

  private:
    struct PagePoint {
        double x = 0, y = 0;
    };
    PagePoint ToPage(float screenX, float screenY) const;
    PagePoint WidgetCentre(const platform::Component& widget) const;
    void ReadServices(nlohmann::json& out) const;

    platform::Engine& engine_;
    GameScene::Parts parts_;
    std::string canvas_;
    std::string last_;
};
