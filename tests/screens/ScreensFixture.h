#pragma once

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "levels/PlayPosition.h"
#include "persist/SectionSettings.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "services/ScriptedRewardedVideo.h"
#include "support/PressButton.h"
#include "ui/BaseButton.h"

namespace screenstest {

// The whole game scene on a headless app with a scripted advert network. `firstOpen` false
// starts as a returning player does, at the menu; `musicOn` false as one who switched the
// music off.
class GameFixture {
  public:
    explicit GameFixture(bool firstOpen = true, int biggest = 1, bool musicOn = true) {
        if (!musicOn) SectionSettings::SetMusicEnable(false);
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

    // Clicks a button and runs the frames of its pulse, up to the frame in which its action
    // ran; false when the button did not take the click.
    // --- the real touch path: screen pixels into the input service ---
    void TapScreen(platform::Vector2 screen) {
        auto& input = app.engine().Get<platform::Input>();
        input.Press(screen);
        app.RunFrame();
        input.Release();
        app.RunFrame();
    }
    // Taps the centre of a widget of the play canvas, and lets its pulse and action run.
    void TapWidget(const platform::Component& widget) {
        const platform::Vector3 at = widget.transform().position();
        const platform::Vector2 screen = app.engine().Get<platform::Screen>().size();
        const float scale = game.canvasScaler->ScaleFactor(screen);
        TapScreen({screen.x / 2 + at.x * scale, screen.y / 2 + at.y * scale});
        app.RunFrames(8);
    }
    // Taps the board at a hole of the live level, through the main camera.
    bool TapHole(const std::string& id) {
        Level* level = controller().currentLevel;
        if (!level) return false;
        for (Hole* hole : level->listHoles) {
            if (hole->gameObject().name() != id) continue;
            const platform::Vector3 at =
                platform::Camera::main()->WorldToScreenPoint(hole->transform().position());
            TapScreen({at.x, at.y});
            return true;
        }
        return false;
    }
    // Runs until `done` holds, at most `seconds` of game time; whether it held.
    template <class Done>
    bool RunUntil(Done done, double seconds = 30) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            app.RunFrame();
        }
        return done();
    }
    // Runs until the live level stands still or is over.
    void Settle() {
        RunUntil([this] {
            const Level* level = controller().currentLevel;
            return !level || level->isWin || level->isLose || PlayPosition::IsIdle(*level);
        });
    }

    bool Press(platform::Button& button) { return testsupport::PressButton(app, button); }

    platform::HeadlessApp app;
    servicestest::ScriptedRewardedVideo* ads = nullptr;
    GameScene::Parts game;
};

}  // namespace screenstest
