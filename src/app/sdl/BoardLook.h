#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class Hole;
class Level;
namespace platform {
class Camera;
class Image;
class LineRenderer;
class Transform;
}  // namespace platform

// Gives the boards their ground on the desktop: each level that appears under the game
// controller (the live one and its screenshot copy) gets a meadow behind it, a sandy patch
// under every hole and a trodden path along every connection. The pictures hang under the
// level's own objects, so that they go when the level goes and hide with a hole that hides.
// Every frame the ground follows the board: a hole's patch fades with the hole's own picture
// (a fading part is hidden until it appears) and a passage added during play gets its path.
class BoardLook : public platform::Component {
  public:
    // The ground's colours for one kind of level: normal (a meadow), boss (a scorched
    // stony field under a red dusk) and dark (a moonlit night).
    struct Palette {
        platform::Color sky, ground, sand, sandEdge, path;
    };
    enum class Kind { Normal, Boss, Dark };
    static const Palette& PaletteFor(Kind kind);
    static Kind KindOf(const Level& level);

    // The cameras whose backgrounds follow the live level and its screenshot copy (the
    // menu's own colour while no level is live).
    platform::Camera* liveCamera = nullptr;
    platform::Camera* copyCamera = nullptr;
    platform::Color menuSky{0.57f, 0.75f, 0.53f, 1};

    static constexpr int kGroundOrder = -300;
    static constexpr int kPathOrder = -200;
    static constexpr int kHoleOrder = -100;

  protected:
    void Update() override;

  private:
    struct PathLook {
        Hole* from;
        Hole* to;
        platform::LineRenderer* line;
    };
    struct HoleLook {
        Hole* hole;
        const platform::Image* picture;  // the hole's own picture (none: always shown)
        std::vector<platform::Image*> patch;
    };
    struct LevelLook {
        Kind kind = Kind::Normal;
        std::vector<HoleLook> holes;
        std::vector<PathLook> paths;
        std::set<std::pair<Hole*, Hole*>> joined;
    };

    // The kind of the first level under `parent`, if any.
    std::optional<Kind> DecorateLevelsUnder(platform::Transform* parent, std::set<uint64_t>& seen);
    void Decorate(Level& level, LevelLook& look);
    void AddPaths(LevelLook& look);
    static void AddWall(Hole& hole, float levelY);
    static void FollowTheBoard(LevelLook& look);

    std::map<uint64_t, LevelLook> levels_;
};
