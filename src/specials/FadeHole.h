#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "specials/FadeHoleItem.h"

class Hole;

// The parts of a level's board that appear when the hero wins in a chosen hole. It hears
// "OnPassingHole" and shows the first part whose targetHole is the hole just won; a later
// part with the same targetHole is never shown.
//
// Lifecycle: Start joins "OnPassingHole"; tear-down leaves it with the same handler. The
// passages it added go with the level.
class FadeHole : public platform::Component {
  public:
    std::vector<FadeHoleItem> fadeHoleItems;  // in template order

    void OnPassingHole(Hole* hole);

  protected:
    void Start() override;
    void OnDestroy() override;
};
