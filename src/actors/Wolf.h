#pragma once

#include "actors/Enemy.h"

class Hole;

// A wolf patrols between two marker points until the player taps its hole (StopMove) or it
// catches the hero crossing its outline; then it stands idle and is fought like any enemy.
//
// Lifecycle: OnStart is the enemy's start-up plus the patrol when `canMoving`; OnUpdate
// replaces the enemy's outline test and only watches while the patrol runs.
class Wolf : public Enemy {
  public:
    // --- filled by the level template ---
    bool canMoving = false;
    Hole* movingHole1 = nullptr;
    Hole* movingHole2 = nullptr;

    // --- run time ---
    platform::SequenceHandle coMoving;
    Hole* targetMovingHole = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void Moving() override;
    void Fighting(int fightingCount) override;
    void DoWin() override;
    void StopMove();
    void OnAnimationComplete(const platform::TrackEntry& entry);

    static constexpr float kPatrolSpeed = 0.5f;   // world units per second
    static constexpr float kTurnDistance = 0.1f;  // turns round this close to an end
    static constexpr float kSwingSoundDelay = 0.25f;

  private:
    platform::Sequence IEMoving();
    void ScheduleWolfSound();
};
