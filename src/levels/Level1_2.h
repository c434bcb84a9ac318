#pragma once

#include "board/Level.h"
#include "platform/sequence/Sequence.h"

class Enemy;
class Hole;
class Trap;
namespace platform {
class SkeletonView;
}

// The one-tap-one-fight level: each tap sends the hero straight to the tapped hole, through
// whatever trap lies on the way, to fight the hole's occupant. There are no routes here and
// no hole events along them; the level's `moving` flag alone decides when the next tap is
// taken.
//
// Lifecycle: the level template fills the fields and binds MouseDown to the level's touch
// input. Nothing happens in Awake, Start or per frame; the move and the fight are timed
// sequences that die with the level.
class Level1_2 : public Level {
  public:
    // --- filled by the level template ---
    platform::SkeletonView* waterHitSkeleton = nullptr;

    // --- run time ---
    Hole* targetHole = nullptr;  // the hole of the last tap
    platform::SequenceHandle coMoving;

    // A press on the play field: when play is idle, sends the hero to the hole under it.
    void MouseDown();

    // The move to the tapped hole and the trap on the way.
    platform::Sequence IEMoving();
    // The fight with the tapped hole's occupant.
    platform::Sequence IEMoveToTargetHole();

  private:
    bool AcceptsTaps() const;
    Hole* HoleUnderPress() const;
    static bool HasSomethingToMeet(const Hole& hole);
    void StopTargetsDangerZone();
    void KeepHeroFlat();
    void PlaceBothSidesLater(float after);
    void StartFight();

    platform::Sequence IETrapOnTheWay(Trap* trap);
    platform::Sequence IEWalkOnFromTrap();
    platform::Sequence IEFight(Hole* hole, Enemy* enemy);
    void FallToTrap();
    void FinishTrapInHole();
};
