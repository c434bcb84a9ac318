#include "app/sdl/BoardLook.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "board/Hole.h"
#include "board/Level.h"
#include "core/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/RectTransform.h"

using platform::Canvas;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Sprite;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

const Color kMeadow = Color::FromBytes(176, 214, 150);
const Color kSand = Color::FromBytes(232, 214, 162);
const Color kSandEdge = Color::FromBytes(120, 150, 100);
const Color kPath = Color::FromBytes(240, 230, 196, 220);
constexpr float kMargin = 1.1f;    // world units of meadow around the outer holes
constexpr float kMaxHalf = 3.35f;  // the screen is 7.2 units wide

GameObject& Layer(GameObject& owner, const char* name, int order) {
    GameObject& object = owner.scene().CreateObject(name, &owner.transform());
    object.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, order);
    return object;
}

void Picture(GameObject& object, Vector2 size, const char* sprite, Color color) {
    object.AddComponent<RectTransform>(size);
    object.AddComponent<Image>(Sprite{sprite, {}}).SetColor(color);
}

}  // namespace

void BoardLook::Update() {
    GameController* controller = GameController::instance;
    if (!controller) return;
    DecorateLevelsUnder(controller->levelParent);
    DecorateLevelsUnder(controller->captureParent);
}

void BoardLook::DecorateLevelsUnder(Transform* parent) {
    if (!parent) return;
    for (Transform* child : parent->children()) {
        GameObject& object = child->gameObject();
        if (object.destroyed() || decorated_.count(object.id())) continue;
        Level* level = object.GetComponentInChildren<Level>(true);
        if (!level || level->listHoles.empty()) continue;
        decorated_.insert(object.id());
        Decorate(*level);
    }
}

void BoardLook::Decorate(Level& level) {
    Vector3 low = level.listHoles.front()->transform().position(), high = low;
    for (Hole* hole : level.listHoles) {
        Vector3 at = hole->transform().position();
        low = {std::min(low.x, at.x), std::min(low.y, at.y), 0};
        high = {std::max(high.x, at.x), std::max(high.y, at.y), 0};
    }
    // The meadow sits square on the screen's centre line, as wide as the widest hole needs.
    GameObject& ground = Layer(level.gameObject(), "Meadow", kGroundOrder);
    float halfWidth = std::min(std::max(std::fabs(low.x), std::fabs(high.x)) + kMargin, kMaxHalf);
    ground.transform().SetPosition({0, (low.y + high.y) / 2 + 0.3f, 0});
    Picture(ground, {2 * halfWidth, high.y - low.y + 2 * kMargin + 0.6f}, "meadow", kMeadow);

    std::set<std::pair<Hole*, Hole*>> joined;
    for (Hole* hole : level.listHoles) {
        Vector3 at = hole->transform().position();
        for (Hole* next : hole->connections) {
            if (!next || joined.count({next, hole})) continue;
            joined.insert({hole, next});
            GameObject& path = Layer(hole->gameObject(), "Path", kPathOrder);
            auto& line = path.AddComponent<platform::LineRenderer>();
            line.SetPositions({at, next->transform().position()});
            line.startWidth = line.endWidth = 0.18f;
            line.startColor = line.endColor = kPath;
        }
        GameObject& patch = Layer(hole->gameObject(), "HolePicture", kHoleOrder);
        patch.transform().SetPosition(at);
        GameObject& edge = patch.scene().CreateObject("Edge", &patch.transform());
        edge.transform().SetLocalPosition({0, -0.05f, 0});
        Picture(edge, {1.62f, 0.74f}, "hole", kSandEdge);
        GameObject& sand = patch.scene().CreateObject("Sand", &patch.transform());
        Picture(sand, {1.5f, 0.62f}, "hole", kSand);
    }
}
