#pragma once

#include "actors/Enemy.h"

// The captive the hero walks in to rescue; her hole is passed, not fought (ignoreAttack), and
// reaching her wins the level. She celebrates once.
class Princess : public Enemy {
  public:
    Princess() { ignoreAttack = true; }
    void DoWin() override;
};
