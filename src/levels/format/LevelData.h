#pragma once

// What a level file holds, as plain values: no scene objects, no components. The loader fills
// it (every default applied, every reference checked), the builder turns it into the level's
// object tree, and tools (the solver, the validator) read it directly.
//
// Coordinates: every position here is a world position in units, except hole slots, which are
// offsets from their hole (they become the hole's children), and collider shapes, which are
// relative to their trap. References between parts are hole ids; after a successful load every
// id names a hole of `holes`.

#include <optional>
#include <string>
#include <vector>

#include "board/FightingDirection.h"
#include "board/TrapType.h"
#include "board/TypeLevel.h"
#include "board/WeaponType.h"
#include "platform/Color.h"
#include "platform/Vector3.h"

namespace levels::format {

// The game's own enumerations: level files store their numeric values.
using ::FightingDirection;
using ::TrapType;
using ::TypeLevel;
using ::WeaponType;

// Which level component the template carries.
enum class LevelVariant { Level1_1, Level1_2 };

// What stands in a hole. An ally is an enemy that carries `NoneWeapon`.
enum class OccupantKind { Enemy, Ally, Boss, Wolf, Princess, Trap };

enum class TutorialKind { TutorialLevel1, TutorialLevel2, TutorialPunijTrap, TutorialWaterHole };

// The version this code reads and writes.
inline constexpr int kLevelFormatVersion = 1;

// Nine standing places per hole, index = row * 3 + column: column 0 is the left side (where
// the hero stands in a fight: slots 0, 3, 6), column 2 the right side (the occupant: 2, 5, 8);
// row 0 is the bottom row, row 2 the top. Slot 4 is the hole's centre. These offsets are what a
// hole gets when its file gives no slots.
inline constexpr float kSlotColumnSpacing = 0.5f;
inline constexpr float kSlotRowSpacing = 0.3f;
std::vector<platform::Vector3> DefaultSlots();

// A 2D collider shape relative to its owner.
struct ColliderShape {
    enum class Kind { Circle, Box, Polygon };
    Kind kind = Kind::Circle;
    float radius = 0.5f;                    // Circle
    platform::Vector2 size{1.f, 1.f};       // Box: width, height
    std::vector<platform::Vector2> points;  // Polygon: at least three corners
    platform::Vector2 offset{};
    bool operator==(const ColliderShape&) const = default;
};

struct TrapData {
    TrapType type = TrapType::PunjiStick;
    std::string skeleton;  // skeleton data name; empty: the game's picture for the kind
    std::string idleAnim = "idle";
    std::string attackAnim = "attack";
    std::string dieAnim = "die";
    ColliderShape collider;
    bool operator==(const TrapData&) const = default;
};

// A closed outline that an enemy (or wolf) watches; corners in world positions, in order.
struct DangerZone {
    std::vector<platform::Vector3> points;
    bool operator==(const DangerZone&) const = default;
};

// A wolf's two patrol end points (world positions).
struct Patrol {
    platform::Vector3 from;
    platform::Vector3 to;
    bool operator==(const Patrol&) const = default;
};

struct OccupantData {
    OccupantKind kind = OccupantKind::Enemy;
    WeaponType weapon = WeaponType::Sword;
    int power = 0;
    int figures = 1;
    bool ignoreAttack = false;
    std::optional<DangerZone> dangerZone;  // present: hasDangerZone
    bool canMoving = false;                // wolves only
    std::optional<Patrol> patrol;          // wolves only
    std::optional<TrapData> trap;          // kind Trap only
    bool operator==(const OccupantData&) const = default;
};

struct HoleData {
    std::string id;
    platform::Vector3 position;
    std::vector<platform::Vector3> slots;  // offsets from the hole; nine, or none
    std::vector<std::string> connections;  // one-way, by hole id
    bool passing = false;
    bool placeWhenAttack = true;
    bool blockWeapon = false;
    float tapRadius = 0.6f;  // the touch collider's radius
    std::optional<OccupantData> occupant;
    bool operator==(const HoleData&) const = default;
};

// A trap that lies across a passage rather than in a hole (a water hole on the way).
struct PassageTrapData {
    std::string id;
    platform::Vector3 position;
    bool ignoreAttack = false;
    TrapData trap;
    bool operator==(const PassageTrapData&) const = default;
};

struct HeroData {
    std::string hole;
    WeaponType weapon = WeaponType::Sword;
    int power = 0;
    int figures = 1;
    FightingDirection facing = FightingDirection::Right;
    bool isLeftDirection = false;
    platform::Color hitColor = platform::Color::FromBytes(255, 51, 51);
    bool operator==(const HeroData&) const = default;
};

struct TeleportPairData {
    std::string hole1;
    std::string hole2;
    std::optional<std::string> holeToShow;
    bool shown = true;  // the portals' starting alpha: 1 when shown, 0 when hidden
    bool operator==(const TeleportPairData&) const = default;
};

struct DarkData {
    std::vector<std::string> icons;                // holes marked by an icon, in order
    platform::Vector3 windowPosition;              // world position of the window's centre
    platform::Vector2 windowSize{1600.f, 1600.f};  // starting size, UI reference units
    bool operator==(const DarkData&) const = default;
};

struct HoleConnectionData {
    std::string hole;
    std::vector<std::string> connections;
    bool operator==(const HoleConnectionData&) const = default;
};

struct PictureData {
    std::string image;
    platform::Vector3 position;
    float rotation = 0.f;  // degrees about z
    bool operator==(const PictureData&) const = default;
};

// A part of the board that starts transparent and fades in when the hero wins in targetHole.
struct FadePartData {
    std::string targetHole;
    std::vector<HoleConnectionData> holeConnections;
    std::vector<std::string> holes;  // holes drawn (with their occupants) at alpha 0
    std::vector<PictureData> pictures;
    bool operator==(const FadePartData&) const = default;
};

struct TutorialData {
    TutorialKind kind = TutorialKind::TutorialLevel1;
    std::vector<platform::Vector3> hands;  // one hand, two for TutorialLevel2
    bool operator==(const TutorialData&) const = default;
};

struct InputData {
    float swipeThreshold = 10.f;
    float timeThreshold = 0.3f;
    bool operator==(const InputData&) const = default;
};

struct LevelData {
    int version = kLevelFormatVersion;
    LevelVariant variant = LevelVariant::Level1_1;
    bool changeDirectionRuntime = true;  // Level1_1 only
    bool swapCharactorWeapon = false;    // Level1_1 only
    TypeLevel typeLevel = TypeLevel::Normal;
    bool readyPlay = true;
    bool hasGraph = true;
    std::vector<std::string> nodes;  // the graph's node list, in order
    std::vector<std::string> listWinHole;
    std::vector<HoleData> holes;
    std::vector<PassageTrapData> traps;
    HeroData hero;
    std::vector<TeleportPairData> teleports;
    std::optional<DarkData> dark;
    std::vector<FadePartData> fadeParts;
    std::optional<TutorialData> tutorial;
    InputData input;

    // The index of the hole with this id in `holes`, or -1.
    int FindHole(const std::string& id) const;
    bool operator==(const LevelData&) const = default;
};

}  // namespace levels::format
