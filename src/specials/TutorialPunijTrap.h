#pragma once

#include "specials/TutorialBase.h"

// The hand of the punji stick: a trap on the way takes a share of the hero's power; it shows while
// the furthest level is at most 13.
class TutorialPunijTrap : public TutorialBase {
  public:
    int ProgressLimit() const override { return kLimit; }
    static constexpr int kLimit = 13;
};
