#pragma once

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/BaseButton.h"

namespace testsupport {

// Presses a button as a player does: the click starts the button's pulse and its action runs
// when the pulse ends, so the frames of the pulse are run here.
inline bool PressButton(platform::HeadlessApp& app, platform::Button& button) {
    if (!button.Click()) return false;
    auto* feel = button.gameObject().GetComponent<BaseButton>();
    for (int frame = 0; feel && feel->isAnimRun && frame < 30; ++frame) app.RunFrame();
    return true;
}

}  // namespace testsupport
