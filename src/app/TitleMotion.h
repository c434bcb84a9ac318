#pragma once

#include "platform/scene/Component.h"

// The menu title's gentle motion: it breathes (a slow swell of a few percent) and floats up
// and down around where the scene put it, so the menu never looks frozen.
class TitleMotion : public platform::Component {
  public:
    float period = 2.6f;   // seconds of one breath
    float swell = 0.035f;  // share of the size added at the top of a breath
    float lift = 8.f;      // canvas units of the float

  protected:
    void Start() override;
    void Update() override;

  private:
    float restY_ = 0;
    double startTime_ = 0;
};
