#pragma once

#include <memory>
#include <vector>

#include "board/WeaponType.h"
#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Hole;
namespace platform {
class Canvas;
class SkeletonData;
class SkeletonView;
class Text;
struct TrackEntry;
}  // namespace platform

// The player's hero: one to three identical figures that share a weapon and one power
// number, shown on a label above the group. The level and the fights tell the hero what to
// play; the hero only owns the look: which animation each figure plays, which way the group
// faces, how many figures stand, where the label sits and which sounds go with each action.
//
// Lifecycle: the level template fills the fields; Start takes the neutral facing from the
// first figure, writes the label, builds the group and starts the depth sorting, which runs
// every 0.5 s for the hero's whole life. Nothing happens per frame.
class Charactor : public platform::Component {
  public:
    // --- filled by the level template ---
    WeaponType weaponType = WeaponType::Sword;  // changed only by SwapWeapon
    int health = 0;                             // through Health()/SetHealth(); never negative
    int totalCharactor = 1;                     // figures shown, 1 to 3; raised by growth
    // The figures are drawn facing the other way, so the neutral facing mirrors their scale.
    bool isLeftDirection = false;
    platform::Vector3 originalLocalScale{1, 1, 1};  // neutral facing, taken at Start
    platform::SkeletonView* charactor1 = nullptr;
    platform::SkeletonView* charactor2 = nullptr;
    platform::SkeletonView* charactor3 = nullptr;
    // The figures of the group, in joining order. Before Start: the template's list.
    std::vector<platform::SkeletonView*> listCharactorObj;
    std::vector<platform::Canvas*> listCanvas;  // drawn in front the lower they stand
    platform::Text* healthText = nullptr;
    Hole* hole = nullptr;                  // where the hero stands
    Hole* targetHole = nullptr;            // next occupied hole still ahead on the route
    platform::Color hitColor{1, 0, 0, 1};  // label flash when a trap strikes

    // --- run time ---
    int addedCharactorCount = 0;  // growth steps taken, 0 to 3
    int fightingAnimCount = 0;    // swings played in the current fight
    int fightingCount = 0;        // swings wanted in the current fight

    int Health() const { return health; }
    // Stores max(0, value) and refreshes the label.
    void SetHealth(int value);
    void UpdateHealth();

    void PlaceCharactorObj();
    void UpdateCharactorObj() { PlaceCharactorObj(); }
    // One growth step for the power just absorbed; true when a figure joined.
    bool UpgradeLevel(int addedHealth);
    void UpdateHealthTextPos();

    void Fighting(int fightingCount);
    void OnAnimationComplete(const platform::TrackEntry& entry);
    void HitTrapAnim();
    void AnimTextHitTrap();
    void SwapWeapon(WeaponType type, std::shared_ptr<const platform::SkeletonData> dataAsset);
    // true: face left (mirrored); false: face right (neutral). Sets, never toggles.
    void ChangeDirection(bool isChangeRuntime);
    void Moving();
    void DoWin();
    void DoIdle();
    void DoLose();
    void HideHealthText();
    void VictoryAnim();
    void VictoryAnimWhenMerge();

    // Growth threshold for the step after `stepsTaken` steps, or 0 when no step is left.
    static int GrowthThreshold(int stepsTaken);
    // The victory animation of a weapon (the archer's has its own spelling).
    static const char* VictoryAnimation(WeaponType weapon);

    static constexpr const char* kAttack = "blue_attack";
    static constexpr const char* kHit = "blue_hit";
    static constexpr const char* kMove = "blue_move";
    static constexpr const char* kIdle = "blue_idle";
    static constexpr float kSwingSoundDelay = 0.25f;

  protected:
    void Start() override;

  private:
    platform::Sequence IEIsometric();
    platform::Sequence IEFlashLabel();
    void PlayAll(const char* animation, bool loop);
    void ScheduleWeaponSound();
};
