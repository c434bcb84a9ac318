#pragma once

#include <vector>

#include "board/WeaponType.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
}

// What a level asks of the game around it: the effects that live outside the board (hit
// flashes, level-up, merge, the way line and its arrow, the hero's weapon skeletons), the
// report of its outcome, and whether the game is in play at all. The level holds one; the
// game scene fills it in when it loads the level. A level without one (the screenshot copy,
// a bare test board) plays its rules with no effects and reports to nobody.
class LevelEffects {
  public:
    virtual ~LevelEffects() = default;

    // Hit flashes on the hero's (isPlayer) or an enemy's figures.
    virtual void PlaceHitAnim(bool isPlayer, const std::vector<platform::GameObject*>& listObj) = 0;
    virtual void PlaceLevelUpAnim(const platform::GameObject& obj) = 0;
    virtual void PlaceMergeAnim(const platform::GameObject& obj) = 0;
    // Shows the way line through these points, with its arrow at the end; it shortens
    // behind the hero as he walks.
    virtual void PlaceWayLine(std::vector<platform::Vector3> listPoint) = 0;
    virtual void HideArrowObj() = 0;
    // The hero takes the skeleton of this weapon; NoneWeapon changes nothing.
    virtual void SwapCharactorWeapon(WeaponType weaponType) = 0;

    // The level has been won or lost (its popup follows a moment later).
    virtual void DoWin() = 0;
    virtual void DoLose() = 0;

    // The game is in play (the in-game panel is open): enemies keep their watch only then.
    virtual bool InPlay() const = 0;
};
