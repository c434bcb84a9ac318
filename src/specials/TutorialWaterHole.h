#pragma once

#include "specials/TutorialBase.h"

// The hand of the water hole on the way; it shows while the furthest level is at most 9.
class TutorialWaterHole : public TutorialBase {
  public:
    int ProgressLimit() const override { return kLimit; }
    static constexpr int kLimit = 9;
};
