#pragma once

#include "actors/Enemy.h"

// The stronger enemy of a boss level: fought in four quick swings (time scale 1.5), with its
// own unprefixed animations and a random swing cry. It may celebrate more than once.
class Boss : public Enemy {
  public:
    void Fighting(int fightingCount) override;
    void Moving() override;
    void DoWin() override;
    void OnAnimationComplete(const platform::TrackEntry& entry);

    static constexpr float kSwingTimeScale = 1.5f;
    static constexpr float kSwingSoundDelay = 0.25f;

  private:
    void ScheduleBossSound();
};
