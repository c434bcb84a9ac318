/*
 * Builds a fixed scene from the kSpots table: camera, ground, paths and holes, then the actors and
 * a title. Build hands the first spot's figure and a closed route to the DemoBoard component, and
 * Start launches Walk, which repeats that route without end. Start does nothing when hero is null,
 * so hero and route have to be set before it runs.
 */
#include "app/sdl/DemoBoard.h"

#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

constexpr float kWalkSpeed = 3.5f;  // world units per second, the hero's pace
constexpr float kLabelHeight = 1.0f;

struct Spot {
    Vector3 at;
    const char* rig;  // nullptr: an empty hole
    const char* idle;
    // Shown above the actor; a negative value, as in the last spot, means no label.
    int power;
    // At least 1, because AddActor returns a reference to the first figure it makes.
    int figures;
};

// The order matters: neighbours in the table are joined by a path, and the first entry is the one
// who walks.
const Spot kSpots[] = {
    {{-1.9f, -3.6f, 0}, "hero_sword", "blue_idle", 5, 1},
    {{0.9f, -2.0f, 0}, "enemy_sword", "red_idle", 3, 1},
    {{-1.5f, -0.2f, 0}, "ally", "red_idle", 2, 2},
    {{1.6f, 1.4f, 0}, "enemy_spear", "red_idle", 9, 2},
    {{-0.6f, 3.2f, 0}, "princess", "idle", -1, 1},
};

void AddHole(Scene& scene, Transform& board, Vector3 at) {
    GameObject& rim = scene.CreateObject("HoleRim", &board);
    rim.transform().SetPosition(at + Vector3{0, -0.05f, 0});
    rim.AddComponent<RectTransform>(Vector2{1.7f, 0.78f});
    rim.AddComponent<Image>(Sprite{"hole_circle", {}}).SetColor(Color::FromBytes(86, 128, 96));
    GameObject& hole = scene.CreateObject("Hole", &board);
    hole.transform().SetPosition(at);
    hole.AddComponent<RectTransform>(Vector2{1.56f, 0.64f});
    hole.AddComponent<Image>(Sprite{"hole_circle", {}}).SetColor(Color::FromBytes(222, 207, 160));
}

void AddPath(Scene& scene, Transform& board, Vector3 from, Vector3 to) {
    GameObject& object = scene.CreateObject("Path", &board);
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({from, to});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = Color::FromBytes(236, 226, 190, 200);
}

// Figures and label hang under one actor object, so moving that object moves them together. Walk
// reaches it as the parent of the returned figure.
SkeletonView& AddActor(Scene& scene, const Spot& spot, std::shared_ptr<const SkeletonData> rig) {
    GameObject& actor = scene.CreateObject(spot.rig);
    actor.transform().SetPosition(spot.at);
    // Actors lower on the screen draw in front: y = -3.6 gives about 3520, y = 3.2 about 2840. The
    // order is worked out once and does not change as an actor walks.
    actor.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace,
                               static_cast<int>(3800 - (spot.at.y + 6.4f) * 100));
    SkeletonView* first = nullptr;
    for (int i = 0; i < spot.figures; ++i) {
        GameObject& figure = scene.CreateObject("Figure", &actor.transform());
        // A pair stands 0.7 apart with the second figure 0.12 higher; a single figure stays in the
        // centre.
        float offset = spot.figures > 1 ? (i == 0 ? -0.35f : 0.35f) : 0;
        figure.transform().SetLocalPosition({offset, i * 0.12f, 0});
        SkeletonView& view = figure.AddComponent<SkeletonView>(rig);
        view.startingAnimation = spot.idle;
        if (!first) first = &view;
    }
    if (spot.power >= 0) {
        GameObject& label = scene.CreateObject("HealthText", &actor.transform());
        label.transform().SetLocalPosition({0, kLabelHeight, 0});
        Text& text = label.AddComponent<Text>(std::to_string(spot.power), 44);
        text.SetColor(Color::White());
    }
    return *first;
}

void AddTitle(Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, 10);
    canvasObject.AddComponent<CanvasScaler>(0.f);
    GameObject& panel = scene.CreateObject("TopPanel", &canvasObject.transform());
    panel.transform().SetLocalPosition({0, 560, 0});
    panel.AddComponent<RectTransform>(Vector2{380, 84});
    panel.AddComponent<Image>(Sprite{"panel", {}}).SetColor(Color::FromBytes(52, 70, 92, 220));
    GameObject& title = scene.CreateObject("LevelText", &panel.transform());
    title.AddComponent<RectTransform>(Vector2{380, 84});
    title.AddComponent<Text>("Level <color=#f1e870>1</color>/65", 44);
}

}  // namespace

DemoBoard& DemoBoard::Build(Scene& scene) {
    Camera& camera = Camera::CreateMain(scene);
    camera.backgroundColor = Color::FromBytes(150, 196, 140);

    GameObject& boardObject = scene.CreateObject("Board");
    boardObject.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, -100);
    GameObject& ground = scene.CreateObject("Ground", &boardObject.transform());
    ground.AddComponent<RectTransform>(Vector2{6.6f, 9.6f});
    ground.AddComponent<Image>(Sprite{"ground", {}}).SetColor(Color::FromBytes(170, 212, 152));
    // Stopping one short keeps i + 1 inside the table: five spots make four paths.
    for (size_t i = 0; i + 1 < std::size(kSpots); ++i)
        AddPath(scene, boardObject.transform(), kSpots[i].at, kSpots[i + 1].at);
    for (const Spot& spot : kSpots) AddHole(scene, boardObject.transform(), spot.at);

    auto& rigs = Engine::Current().Get<SkeletonLibrary>();
    DemoBoard& demo = boardObject.AddComponent<DemoBoard>();
    for (const Spot& spot : kSpots) {
        SkeletonView& view = AddActor(scene, spot, rigs.Get(spot.rig));
        // Compares addresses, which works only because the loop takes each spot by reference.
        if (&spot == &kSpots[0]) demo.hero = &view;
    }
    // The route ends where it begins, so the rounds join without a jump. The middle stop is (0,
    // -1.9), beside the second spot and not on top of it.
    demo.route = {kSpots[0].at, kSpots[1].at + Vector3{-0.9f, 0.1f, 0}, kSpots[0].at};
    AddTitle(scene);
    return demo;
}

void DemoBoard::Start() {
    if (hero) StartSequence(Walk());
}

// Each co_await hands control back to the engine, so the endless loop does not block the frame.
Sequence DemoBoard::Walk() {
    Transform& actor = *hero->transform().parent();
    for (;;) {
        // Starts at 1 because the hero already stands on the first point, both at the start and
        // after each round.
        for (size_t i = 1; i < route.size(); ++i) {
            Vector3 from = actor.position(), to = route[i];
            float distance = Vector3::Distance(from, to);
            // Only the figure is mirrored to face its way; flipping the actor would mirror the
            // label too.
            hero->transform().SetLocalScale({to.x < from.x ? -1.f : 1.f, 1, 1});
            hero->SetAnimation(0, "blue_move", true);
            // The tween and the wait last equally long, so the idle animation starts on arrival.
            // The first leg is about 2.55 units and takes 0.73 seconds.
            Tweens::Move(actor, to, distance / kWalkSpeed).SetEase(Ease::Linear);
            co_await WaitForSeconds(distance / kWalkSpeed);
            hero->SetAnimation(0, "blue_idle", true);
            co_await WaitForSeconds(1.2);
        }
    }
}
