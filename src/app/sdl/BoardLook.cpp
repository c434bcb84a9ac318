/*
 * Each frame, Update walks the children of the controller's two parents, builds the ground for a
 * level it has not met before and refreshes the ground of those it knows. Decorate does the
 * one-time work of meadow, patches and walls, while AddPaths and FollowTheBoard run every frame,
 * since connections and fades change during play. The levels_ map, keyed by object id, is the
 * memory between frames. It holds raw pointers into the level's objects, so an entry whose level
 * was not seen this frame is dropped at the end of Update.
 */
#include "app/sdl/BoardLook.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/CaptureWindow.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "specials/Dark.h"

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

constexpr float kMargin = 1.1f;     // world units of meadow around the outer holes
// Half the screen is 3.6 units, so this cap leaves at least 0.25 units free on each side.
constexpr float kMaxHalf = 3.35f;   // the screen is 7.2 units wide
constexpr float kWallDrop = -0.3f;  // a wall stands this far below its hole's centre

// The child gets a canvas of its own, so that meadow, paths, patches and walls can each be given a
// separate draw order.
GameObject& Layer(GameObject& owner, const char* name, int order) {
    GameObject& object = owner.scene().CreateObject(name, &owner.transform());
    object.SetLayer(owner.layer());  // the screenshot copy's ground is drawn with the copy
    object.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace, order);
    return object;
}

Image& Picture(GameObject& object, Vector2 size, const char* sprite, Color color) {
    object.AddComponent<RectTransform>(size);
    Image& image = object.AddComponent<Image>(Sprite{sprite, {}});
    image.SetColor(color);
    return image;
}

// No picture counts as fully shown, and an inactive one as hidden whatever its colour says.
// Otherwise the picture's own alpha is passed on.
float ShownAlpha(const Image* picture) {
    if (!picture) return 1.f;
    return picture->gameObject().activeInHierarchy() ? picture->color().a : 0.f;
}

}  // namespace

// The palettes are function-local statics, so a returned reference stays valid and callers may
// hold on to it.
const BoardLook::Palette& BoardLook::PaletteFor(Kind kind) {
    static const Palette kNormal{Color::FromBytes(146, 190, 136), Color::FromBytes(176, 214, 150),
                                 Color::FromBytes(232, 214, 162), Color::FromBytes(120, 150, 100),
                                 Color::FromBytes(240, 230, 196, 220)};
    static const Palette kBoss{Color::FromBytes(122, 64, 66), Color::FromBytes(176, 140, 118),
                               Color::FromBytes(206, 196, 180), Color::FromBytes(104, 84, 78),
                               Color::FromBytes(226, 206, 182, 220)};
    // At night the sky is the ground's own colour: the light may reach past the board's
    // edge (the cover hides all else), and there no edge must show.
    static const Palette kDark{Color::FromBytes(52, 64, 104), Color::FromBytes(52, 64, 104),
                               Color::FromBytes(118, 130, 170), Color::FromBytes(30, 38, 70),
                               Color::FromBytes(150, 160, 200, 200)};
    switch (kind) {
        case Kind::Boss:
            return kBoss;
        case Kind::Dark:
            return kDark;
        default:
            return kNormal;
    }
}

BoardLook::Kind BoardLook::KindOf(const Level& level) {
    // Tested before the level's type, so a boss level that holds a Dark counts as dark.
    if (level.gameObject().GetComponentInChildren<Dark>(true)) return Kind::Dark;
    return level.typeLevel == TypeLevel::Boss ? Kind::Boss : Kind::Normal;
}

void BoardLook::Update() {
    GameController* controller = GameController::instance;
    // Without a controller the whole frame is skipped: the cameras keep their colours and levels_
    // stays as it was.
    if (!controller) return;
    // Both calls below add to this one set, so the clean-up at the end keeps live levels and
    // copies alike.
    std::set<uint64_t> seen;
    std::optional<Kind> live = DecorateLevelsUnder(controller->levelParent, seen);
    std::optional<Kind> copy = DecorateLevelsUnder(controller->captureParent, seen);
    if (liveCamera) liveCamera->backgroundColor = live ? PaletteFor(*live).sky : menuSky;
    // With no copy present this falls back to the normal ground, not to the menu's colour.
    if (copyCamera) copyCamera->backgroundColor = PaletteFor(copy.value_or(Kind::Normal)).ground;
    // Levels that went (replaced or left) take their looks with them.
    for (auto it = levels_.begin(); it != levels_.end();)
        it = seen.count(it->first) ? std::next(it) : levels_.erase(it);
}

std::optional<BoardLook::Kind> BoardLook::DecorateLevelsUnder(Transform* parent,
                                                              std::set<uint64_t>& seen) {
    std::optional<Kind> first;
    if (!parent) return first;
    for (Transform* child : parent->children()) {
        GameObject& object = child->gameObject();
        // Skipped before its id reaches seen, so Update drops its look this same frame and the
        // pointers in it are not used again.
        if (object.destroyed()) continue;
        auto found = levels_.find(object.id());
        if (found == levels_.end()) {
            Level* level = object.GetComponentInChildren<Level>(true);
            // No entry is made for a child without holes, so it is looked at again next frame.
            // Decorate relies on this check, because it reads the first hole.
            if (!level || level->listHoles.empty()) continue;
            found = levels_.emplace(object.id(), LevelLook{}).first;
            Decorate(*level, found->second);
        }
        seen.insert(object.id());
        if (!first) first = found->second.kind;
        // Paths come before the fading, so that a line made in this frame also gets its right
        // alpha in this frame.
        AddPaths(found->second);
        FollowTheBoard(found->second);
    }
    return first;
}

// Measures the box around the holes, lays the meadow over it, then gives each hole its patch and
// records it in look for the later frames. It must run once per level, since a second run would
// add a second set of pictures.
void BoardLook::Decorate(Level& level, LevelLook& look) {
    look.kind = KindOf(level);
    const Palette& palette = PaletteFor(look.kind);
    // In the level's own space: the screenshot copy stands far from the screen's centre.
    const Transform& root = level.transform();
    // The bounds start from a real hole, not from zero, which would stretch them to the origin on
    // a board that lies wholly to one side.
    Vector3 low = root.InverseTransformPoint(level.listHoles.front()->transform().position());
    Vector3 high = low;
    for (Hole* hole : level.listHoles) {
        Vector3 at = root.InverseTransformPoint(hole->transform().position());
        low = {std::min(low.x, at.x), std::min(low.y, at.y), 0};
        high = {std::max(high.x, at.x), std::max(high.y, at.y), 0};
    }
    // The meadow sits square on the screen's centre line, as wide as the widest hole needs.
    GameObject& ground = Layer(level.gameObject(), "Meadow", kGroundOrder);
    // With holes from x = -1.5 to 2 the half width is 2 + 1.1 = 3.1; a hole at 2.4 would ask for
    // 3.5 and gets 3.35.
    float halfWidth = std::min(std::max(std::fabs(low.x), std::fabs(high.x)) + kMargin, kMaxHalf);
    // The lift of 0.3 puts all of the extra 0.6 of height at the top: the meadow ends 1.1 below
    // the lowest hole and 1.7 above the highest.
    ground.transform().SetLocalPosition({0, (low.y + high.y) / 2 + 0.3f, 0});
    // At night the ground has no edge of its own (a plain field the colour of the sky).
    const char* field = look.kind == Kind::Dark ? "meadow_night" : "meadow";
    Picture(ground, {2 * halfWidth, high.y - low.y + 2 * kMargin + 0.6f}, field, palette.ground);

    for (Hole* hole : level.listHoles) {
        Vector3 at = hole->transform().position();
        GameObject& patch = Layer(hole->gameObject(), "HolePicture", kHoleOrder);
        patch.transform().SetPosition(at);
        GameObject& edge = patch.scene().CreateObject("Edge", &patch.transform());
        edge.SetLayer(patch.layer());
        // Edge is larger than Sand and sits lower, so the rim is 0.11 thick at the bottom (0.37 +
        // 0.05 - 0.31) and only 0.01 at the top.
        edge.transform().SetLocalPosition({0, -0.05f, 0});
        GameObject& sand = patch.scene().CreateObject("Sand", &patch.transform());
        sand.SetLayer(patch.layer());
        // FollowTheBoard reads this picture's alpha each frame; null stands for a hole that has
        // none.
        Transform* own = hole->transform().Find("Picture");
        if (hole->blockWeapon) AddWall(*hole, at.y);
        look.holes.push_back({hole,
                              own ? own->gameObject().GetComponent<Image>() : nullptr,
                              {&Picture(edge, {1.62f, 0.74f}, "hole", palette.sandEdge),
                               &Picture(sand, {1.5f, 0.62f}, "hole", palette.sand)}});
    }
}

void BoardLook::AddWall(Hole& hole, float levelY) {
    // In front of the hole, over the feet of whoever stands in it, and in depth order with
    // the actors in front of it (their orders count down the screen from 3800); in the
    // screenshot copy, whose actors all draw at 3, just over them.
    const bool copy = hole.gameObject().layer() == CaptureWindow::kLayer;
    const float y = levelY + kWallDrop;
    // A hole at y = 1 puts its wall at 0.7 and order 3090; one at y = -2 gives 3390 and draws in
    // front. The drop of 0.3 makes the order 30 higher than the hole's centre would give.
    const int order = copy ? 4 : static_cast<int>(std::lround(3800 - (y * 100 + 640)));
    GameObject& wall = Layer(hole.gameObject(), "Wall", order);
    wall.transform().SetLocalPosition({0, kWallDrop, 0});
    Picture(wall, {1.5f, 0.42f}, "stone_wall", Color::White());
    GameObject& badge = wall.scene().CreateObject("ArrowBadge", &wall.transform());
    badge.SetLayer(wall.layer());
    // The wall's half size is 0.75 by 0.21, so the badge sits on its upper right corner.
    badge.transform().SetLocalPosition({0.7f, 0.2f, 0});
    Picture(badge, {0.38f, 0.38f}, "arrow_badge", Color::White());
}

// Called every frame, but it makes objects only for pairs not yet in joined.
void BoardLook::AddPaths(LevelLook& look) {
    for (const HoleLook& entry : look.holes) {
        Hole* hole = entry.hole;
        for (Hole* next : hole->connections) {
            // Two holes may list each other, so the pair is looked up in both orders and gets one
            // path.
            if (!next || look.joined.count({next, hole}) || look.joined.count({hole, next}))
                continue;
            look.joined.insert({hole, next});
            GameObject& path = Layer(hole->gameObject(), "Path", kPathOrder);
            auto& line = path.AddComponent<platform::LineRenderer>();
            // The end points are read once, when the path is made.
            line.SetPositions({hole->transform().position(), next->transform().position()});
            line.startWidth = line.endWidth = 0.18f;
            line.startColor = line.endColor = PaletteFor(look.kind).path;
            look.paths.push_back({hole, next, &line});
        }
    }
}

// The first loop sets the patches and notes each hole's alpha; the second needs both ends of a
// path, so it waits until all are known.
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
            // A path may lead to a hole that is not among the level's recorded ones; that end
            // counts as fully shown.
            return it == alpha.end() ? 1.f : it->second;
        };
        // Starts from the palette each time, because multiplying the line's current alpha would
        // fade it further every frame. The fainter end decides: a palette alpha of 0.86 with ends
        // at 1 and 0.5 gives 0.43.
        Color c = PaletteFor(look.kind).path;
        c.a *= std::min(shown(path.from), shown(path.to));
        path.line->startColor = path.line->endColor = c;
    }
}
