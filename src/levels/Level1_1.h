#pragma once

#include <vector>

#include "board/FightRule.h"
#include "board/FightingDirection.h"
#include "board/Level.h"
#include "platform/sequence/Sequence.h"

class Enemy;
class Hole;
class Trap;
namespace platform {
class SkeletonView;
}

// The tap-to-move level: the player taps a hole and the hero walks there along the shortest
// route, meeting every occupant on the way, hole by hole. Each hole settles what stands in
// it: water on the way, a trap, an empty or pass-through hole, the princess, an ally who joins
// the hero, or an enemy or the boss to fight. The walk decides who wins each fight, grows the
// hero and reports the end of the level to the game controller.
//
// Lifecycle: the level template fills the fields and binds MouseDown to the level's touch
// input. Nothing happens in Awake, Start or per frame; the walk is a timed sequence that dies
// with the level.
class Level1_1 : public Level {
  public:
    // --- filled by the level template ---
    bool changeDirectionRuntime = true;  // the hero turns to face each step of the route
    bool swapCharactorWeapon = false;    // a beaten enemy's weapon passes to the hero
    platform::SkeletonView* waterHitSkeleton = nullptr;

    // --- run time ---
    Hole* targetHole = nullptr;  // the hole of the last accepted or attempted tap
    FightingDirection direction = FightingDirection::Left;  // of the whole route
    bool compleleMoving = true;  // no walk is running; taps are taken only then
    platform::SequenceHandle coMoving;

    // A press on the play field: picks the hole under it and, when play is idle and a route
    // leads there, sets the hero walking.
    void MouseDown();

    // The walk along the route (the hero's own hole already removed).
    platform::Sequence IEMoving(std::vector<Hole*> route);

  private:
    bool AcceptsTaps() const;
    Hole* HoleUnderPress() const;
    void StopWolfPatrol(Hole* hole);
    void FaceStep(Hole* stepHole);
    void PlaceBothSidesLater(Hole* stepHole, float after);
    bool WolfGuardsPrincess(const Enemy* enemy, Hole* stepHole) const;
    void FinishWalk();

    // The steps of one hole's encounter. Each that can end the level sets isWin or isLose.
    platform::Sequence IEWaterOnTheWay(Hole* stepHole);
    platform::Sequence IETrapInHole(Hole* stepHole, Trap* trap);
    platform::Sequence IEPrincess(Hole* stepHole);
    platform::Sequence IEMerge(Enemy* ally);
    platform::Sequence IEFight(Hole* stepHole, Enemy* enemy);
    platform::Sequence IEAfterEncounter(Hole* stepHole, Enemy* enemy);
    platform::Sequence IEWalkToPrincess(Hole* winHole);

    // What the current ally or fight left for the steps after it: the occupant's power when it
    // began (initialHealth), whether the hero won (enemyDead) and whether both fell.
    FightRule::Fight encounter;
};
