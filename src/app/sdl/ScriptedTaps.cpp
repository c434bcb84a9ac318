#include "app/sdl/ScriptedTaps.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"

void ScriptedTaps::Update() {
    platform::Engine& engine = platform::Engine::Current();
    uint64_t frame = engine.time().frameCount();
    platform::Input& input = engine.Get<platform::Input>();
    for (const Tap& tap : taps) {
        // Down for two frames, then up: a short, clean tap.
        if (frame == tap.frame) input.Press(tap.at);
        if (frame == tap.frame + 2) input.Release();
    }
}
