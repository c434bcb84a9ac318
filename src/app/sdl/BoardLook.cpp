#include "app/sdl/BoardLook.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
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

Image& Picture(GameObject& object, Vector2 size, const char* sprite, Color color) {
    object.AddComponent<RectTransform>(size);
    Image& image = object.AddComponent<Image>(Sprite{sprite, {}});
    image.SetColor(color);
    return image;
}

float ShownAlpha(const Image* picture) {
    if (!picture) return 1.f;
    return picture->gameObject().activeInHierarchy() ? picture->color().a : 0.f;
}

}  // namespace

void BoardLook::Update() {
    GameController* controller = GameController::instance;
    if (!controller) return;
    std::set<uint64_t> seen;
    DecorateLevelsUnder(controller->levelParent, seen);
    DecorateLevelsUnder(controller->captureParent, seen);
    // Levels that went (replaced or left) take their looks with them.
    for (auto it = levels_.begin(); it != levels_.end();)
        it = seen.count(it->first) ? std::next(it) : levels_.erase(it);
}

void BoardLook::DecorateLevelsUnder(Transform* parent, std::set<uint64_t>& seen) {
    if (!parent) return;
    for (Transform* child : parent->children()) {
        GameObject& object = child->gameObject();
        if (object.destroyed()) continue;
        auto found = levels_.find(object.id());
        if (found == levels_.end()) {
            Level* level = object.GetComponentInChildren<Level>(true);
            if (!level || level->listHoles.empty()) continue;
            found = levels_.emplace(object.id(), LevelLook{}).first;
            Decorate(*level, found->second);
        }
        seen.insert(object.id());
        AddPaths(found->second);
        FollowTheBoard(found->second);
    }
}

void BoardLook::Decorate(Level& level, LevelLook& look) {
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

    for (Hole* hole : level.listHoles) {
        Vector3 at = hole->transform().position();
        GameObject& patch = Layer(hole->gameObject(), "HolePicture", kHoleOrder);
        patch.transform().SetPosition(at);
        GameObject& edge = patch.scene().CreateObject("Edge", &patch.transform());
        edge.transform().SetLocalPosition({0, -0.05f, 0});
        GameObject& sand = patch.scene().CreateObject("Sand", &patch.transform());
        Transform* own = hole->transform().Find("Picture");
        look.holes.push_back({hole,
                              own ? own->gameObject().GetComponent<Image>() : nullptr,
                              {&Picture(edge, {1.62f, 0.74f}, "hole", kSandEdge),
                               &Picture(sand, {1.5f, 0.62f}, "hole", kSand)}});
    }
}

void BoardLook::AddPaths(LevelLook& look) {
    for (const HoleLook& entry : look.holes) {
        Hole* hole = entry.hole;
        for (Hole* next : hole->connections) {
            if (!next || look.joined.count({next, hole}) || look.joined.count({hole, next}))
                continue;
            look.joined.insert({hole, next});
            GameObject& path = Layer(hole->gameObject(), "Path", kPathOrder);
            auto& line = path.AddComponent<platform::LineRenderer>();
            line.SetPositions({hole->transform().position(), next->transform().position()});
            line.startWidth = line.endWidth = 0.18f;
            line.startColor = line.endColor = kPath;
            look.paths.push_back({hole, next, &line});
        }
    }
}

void BoardLook::FollowTheBoard(LevelLook& look) {
    std::map<const Hole*, float> alpha;
    for (HoleLook& entry : look.holes) {
        float a = ShownAlpha(entry.picture);
        alpha[entry.hole] = a;
        for (Image* image : entry.patch) {
            Color c = image->color();
            c.a = a;
            image->SetColor(c);
        }
    }
    for (PathLook& path : look.paths) {
        auto shown = [&](const Hole* hole) {
            auto it = alpha.find(hole);
            return it == alpha.end() ? 1.f : it->second;
        };
        Color c = kPath;
        c.a *= std::min(shown(path.from), shown(path.to));
        path.line->startColor = path.line->endColor = c;
    }
}
