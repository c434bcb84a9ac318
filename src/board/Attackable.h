#pragma once

#include "platform/scene/Component.h"

// What stands in a hole and can be met there: an Enemy (with its boss, wolf and princess kinds)
// or a Trap. A hole holds its occupant as an Attackable and never needs to know which it is.
class Attackable : public platform::Component {
  public:
    // The walking hero does not fight this occupant; he passes into its hole (the princess).
    bool ignoreAttack = false;

    // The hole's fight has started: the occupant plays its attack series. Enemies answer this;
    // a trap has no attack series of its own, so by default nothing happens.
    virtual void Fighting(int fightingCount);

    // The occupant has been beaten in its hole. Enemies answer this; a trap is never beaten.
    virtual void DoLose();

  protected:
    // Only the kinds of occupant are ever placed on a hole, never a bare Attackable.
    Attackable() = default;
};
