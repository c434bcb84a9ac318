#pragma once

// Turns a loaded level file into the level's object tree: the level component at the root,
// the graph, every hole with its slots, collider, connections and occupant, the hero, the
// traps across passages and the level's effects. Labels, canvases and colliders are implied
// by the file and made here.
//
// The tree:
//   <root>            Level1_1 (or Level), InputManager, Dijkstras::Graph (when it has one)
//     Holes/<id>      Hole, CircleCollider2D (tap area), Picture, Slot0..Slot8 (HoleSlot)
//       <kind>        the occupant: Enemy, Boss, Wolf, Princess or Trap, with its figures,
//                     canvas and power label (traps: avatar and collider)
//       PatrolFrom/To a wolf's patrol ends (they carry a Hole, as the wolf expects)
//     Traps/<id>      traps that lie across passages
//     Charactor       the hero: figures, canvas, label, the "Player" collider
//     DieSkeleton, FocusSkeleton, WaterHitSkeleton   the level's effects
//     Teleport        the teleport pairs (Pair1..) with their portals
//     Dark            the cover, its window (Cover/Circle) and the icons
//     FadeHole        the fading parts; their pictures under Part1..
//     Tutorial        the tutorial and its hands (Hand1, Hand2)
// The last four only where the file asks for them.

#include <optional>
#include <string>
#include <string_view>

#include "levels/format/LevelData.h"
#include "platform/scene/Scene.h"

namespace levels::format {

class LevelBuilder {
  public:
    // Physics layers of the level's colliders. The hero has his own layer, so that an enemy's
    // outline test is not stopped by the tap area of a hole it crosses.
    static constexpr int kHeroLayer = 8;
    static constexpr int kHoleLayer = 9;
    static constexpr int kTrapLayer = 10;

    // The radius of the hero's body for outline tests, and its height above his feet.
    static constexpr float kHeroBodyRadius = 0.35f;
    static constexpr float kHeroBodyHeight = 0.45f;
    // Power labels stand this far above the highest figure of their group.
    static constexpr float kLabelHeight = 1.0f;

    // A template of the level for Scene::Instantiate. The level data is copied into it, so
    // the template can be instantiated again (the screenshot copy, a replay).
    static platform::Prefab Prefab(LevelData level, std::string rootName);

    // Loads "Levels/LevelN" and gives its template. A missing or refused file gives none and
    // writes its line to the log as an error; warnings go to the log as warnings.
    static std::optional<platform::Prefab> LoadTemplate(std::string_view templateName);
};

}  // namespace levels::format
