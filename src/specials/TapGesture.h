#pragma once

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

// The pointing hand's loop, so that it reads as "tap here" and not as a sticker: it moves
// in along its finger, presses (shrinks a little), holds, lifts back and rests, again and
// again while it shows. It only adds to where others put the hand: a hint that moves the hand
// to another hole moves the whole loop there.
class TapGesture : public platform::Component {
  public:
    static constexpr float kPeriod = 1.3f;  // seconds of one tap
    // Where the finger points, in the parent's units: up and to the left, as the hand is drawn.
    platform::Vector3 press{-0.07f, 0.14f, 0};
    float squeeze = 0.12f;  // share of the size lost at the bottom of the press

    // How far into the press the hand is, 0 (at rest) to 1 (pressed), `seconds` into a loop.
    static float PressAt(double seconds);

  protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(float pressed);

    double startTime_ = 0;
    // The press now added to the hand's place and to its size.
    float pressedPlace_ = 0, pressedSize_ = 0;
    platform::Vector3 placed_, sized_;  // the place and size this loop last gave the hand
};
