#pragma once

#include <vector>

#include "board/FightRule.h"
#include "board/LevelEffects.h"
#include "board/TypeLevel.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Charactor;
class Enemy;
class Hole;
class Trap;
class InputManager;
namespace Dijkstras {
class Graph;
class Path;
}  // namespace Dijkstras
namespace platform {
class SkeletonView;
class GameObject;
}  // namespace platform

// The root of every level: its board and actors, the flags that say where play stands, and
// the rule helpers both level variants share (way line, focus marker, fight labels, the trap
// on the way, the fights and the enemies that come out to attack the hero).
//
// Lifecycle: the level template fills the fields; nothing happens in Awake or Start; every
// frame Update calls the OnUpdate hook. Timed sequences started here die with the level.
class Level : public platform::Component {
  public:
    // --- filled by the level template ---
    TypeLevel typeLevel = TypeLevel::Normal;  // chooses the music
    InputManager* inputManager = nullptr;
    Charactor* charactor = nullptr;
    Dijkstras::Graph* graph = nullptr;  // may be absent: counter-attacks then walk straight
    platform::SkeletonView* dieSkeleton = nullptr;
    platform::SkeletonView* focusSkeleton = nullptr;
    std::vector<Enemy*> listEnemies;  // every enemy, ally, boss, wolf and princess
    std::vector<Hole*> listHoles;
    std::vector<Hole*> listWinHole;  // all of them must be passing to win
    bool readyPlay = true;           // taps are accepted (dark levels start with false)

    // --- filled by the game that plays the level (absent on a screenshot copy) ---
    LevelEffects* effects = nullptr;

    // --- where play stands ---
    bool moving = false;
    bool fighting = false;
    bool isWin = false;
    bool isLose = false;
    bool enemyAttack = false;  // an enemy is attacking on its own; the walk waits for it
    // The attacking enemy has arrived and swings in place until the hero's walk or fight is
    // over; only the hero's next encounter (a tap) lets it go on. Tools read it to tell a
    // level that waits for a tap from one that is still playing.
    bool enemyAttackWaiting = false;

    // --- the trap across the current step, found by CheckCollisionWithTrap ---
    bool isCollisionWithTrap = false;
    platform::Vector3 trapHitPoint{};
    Trap* targetTrap = nullptr;

    // --- running sequences and the last way line ---
    platform::SequenceHandle coEnemyAttackPlayer;
    std::vector<platform::Vector3> wayPoints;
    platform::SequenceHandle coFightingAnim;
    platform::SequenceHandle coFightingAnimWithTrap;

    // The level a board piece or actor stands in: the nearest level among its parents.
    static Level* Of(const platform::Component& piece);

    // Per-frame hook for the variants; does nothing here.
    virtual void OnUpdate() {}

    // Counts both power numbers swing by swing so that they end exactly on the decided
    // outcome. Runs to its end; no handle is kept.
    void AttackHealth(const FightRule::Fight& fight, Enemy* enemy);
    // Ends a fight the hero has lost: the level is lost and no longer fighting, the hero falls,
    // and the enemy falls with him (equal powers) or celebrates.
    void EndLostFight(const FightRule::Fight& fight, Enemy& enemy);
    // Hit effects of a fight; a new one replaces the running one.
    void AnimFighting(std::vector<platform::SkeletonView*> listEnemySkeleton, int fightingCount,
                      bool charactorAttack);
    // Hit effects on the hero when a trap strikes; a new one replaces the running one.
    void AnimFightingTrap();

    // An enemy whose danger zone caught the hero comes out of startHole towards targetHole.
    void EnemyAttackPlayer(Enemy* enemy, Hole* startHole, Hole* targetHole);
    // Ends a running counter-attack because the hero has already fallen.
    void StopEnemyAttack(Enemy* enemy, Hole* targetHole);

    void PlaceFocusAnim(Hole* endHole);
    void HideFocusAnim();
    Hole* GetHole(const Enemy* enemy) const;
    void PlaceHealthText(Hole* endHole);
    void PlaceWayLine(const Dijkstras::Path& movingPath);
    void PlaceWayLine(platform::Vector3 startPos, platform::Vector3 endPos);
    Hole* GetBossAttackHole(const std::vector<Hole*>& holes) const;
    void CheckCollisionWithTrap(Hole* endHole);

    // Tells the game the level is won or lost (nobody, without effects).
    void ReportWin();
    void ReportLoss();

    void AllEnemyWinAnim();
    void AllEnemyLoseAnim();
    void HideHealthText();

    // The way-line samples between two points: k * 2.5 % of the way for k = 1..39, then the
    // end itself, all flat (z = 0).
    static void AppendWayStretch(std::vector<platform::Vector3>& points, platform::Vector3 from,
                                 platform::Vector3 to);

  protected:
    void Update() override { OnUpdate(); }
};
