#pragma once

#include "specials/TutorialBase.h"

// The two-step hand of the second level: the first hand goes with the first tap and, 3.5 s
// later, a second hand points at the next move unless the first walk already won the level;
// the second tap puts that one away. It teaches while the furthest level is at most 2.
//
// A second tap within the 3.5 s only hides a hand not yet shown; the second hand still
// appears when the time is up (the level is not won yet, so there is more to do).
class TutorialLevel2 : public TutorialBase {
  public:
    platform::GameObject* tap2Obj = nullptr;  // the second hand; hidden in the level file
    int count = 0;                            // taps seen while teaching

    void OnTap() override;
    int ProgressLimit() const override { return kLimit; }

    static constexpr int kLimit = 2;
    static constexpr float kSecondHandDelay = 3.5f;

  private:
    void ShowSecondHandUnlessWon();
};
