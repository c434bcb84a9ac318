// Draws the web app's icon with the game's own renderer: the hero with his sword beside the
// princess, on the meadow's green. `velmora-icon FILE SIZE` writes a SIZE x SIZE PNG and needs
// no display (SDL_VIDEODRIVER=offscreen).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/backends/sdl/SdlApp.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonView.h"

namespace {

const platform::Color kMeadow = platform::Color::FromBytes(146, 190, 136);

// A rig standing at `x`, idling; false when the rig is missing.
bool Place(platform::Scene& scene, const char* rig, float x, float scale, bool facingLeft) {
    auto data = platform::Engine::Current().Get<platform::SkeletonLibrary>().Get(rig);
    if (!data) return false;
    platform::GameObject& object = scene.CreateObject(rig);
    object.transform().SetPosition({x, 0, 0});
    object.transform().SetLocalScale({facingLeft ? -scale : scale, scale, 1});
    object.AddComponent<platform::SkeletonView>(data).SetAnimation(0, "idle", true);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 2048) {
        std::fprintf(stderr, "usage: velmora-icon FILE SIZE (16 to 2048 pixels)\n");
        return 2;
    }
    platform::SdlApp::Options options;
    options.screenshot = argv[1];
    options.width = options.height = size;
    options.frames = 2;
    std::unique_ptr<platform::SdlApp> app = platform::SdlApp::Create(options);
    if (!app) return 1;
    platform::Scene& scene = app->engine().scene();
    platform::Camera& camera = platform::Camera::CreateMain(scene);
    camera.backgroundColor = kMeadow;
    // A maskable icon keeps its picture inside the middle 80 %: the figures stay well within.
    camera.SetOrthographicSize(0.75f);
    camera.transform().SetPosition({0.02f, 0.42f, -10});
    if (!Place(scene, "hero_sword", -0.36f, 1, false) || !Place(scene, "princess", 0.36f, 1, true))
        return 1;
    return app->Run();
}
