#pragma once

#include <memory>

#include "app/GameScene.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "services/ScriptedRewardedVideo.h"

namespace screenstest {

// The whole game scene on a headless app with a scripted advert network. `firstOpen` false
// starts as a returning player does, at the menu.
class GameFixture {
  public:
    explicit GameFixture(bool firstOpen = true, int biggest = 1) {
        auto owned = std::make_unique<servicestest::ScriptedRewardedVideo>();
        ads = owned.get();
        app.engine().Get<platform::RewardedVideo>().SetBackend(std::move(owned));
        if (!firstOpen) SectionSettings::SetFirstOpen(false);
        if (biggest > 1) {
            SectionSettings::SetBiggestPlayLevel(biggest);
            SectionSettings::SetCurrentLevel(biggest);
        }
        game = GameScene::Build(app.scene());
        app.RunFrame();
    }
    GameController& controller() { return *game.controller; }

    platform::HeadlessApp app;
    servicestest::ScriptedRewardedVideo* ads = nullptr;
    GameScene::Parts game;
};

}  // namespace screenstest
