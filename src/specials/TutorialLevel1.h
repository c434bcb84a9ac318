#pragma once

#include "specials/TutorialBase.h"

// The hand of the first level: tap a hole and the hero walks there; it shows while the furthest
// level is at most 1.
class TutorialLevel1 : public TutorialBase {
  public:
    int ProgressLimit() const override { return kLimit; }
    static constexpr int kLimit = 1;
};
