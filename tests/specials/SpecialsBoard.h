#pragma once

// The rules tests' board with the helpers the special holes need: portal and icon pictures,
// a timer that measures game time until something happens, and raisers for the level events.

#include <functional>
#include <string>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "rules/RulesBoard.h"

namespace specialstest {

inline constexpr double kFrame = platform::HeadlessApp::kFrame;
// Timings are checked to one frame, with a hair for floating-point sums.
inline constexpr double kOneFrame = kFrame + 1e-6;

class SpecialsBoard : public rulestest::RulesBoard {
  public:
    using RulesBoard::RulesBoard;

    // A hole with the nine standing slots a group is placed on, one unit apart in a row.
    Hole& AddHoleWithSlots(const std::string& name, platform::Vector3 position);
    // A skeleton view under the level at the given alpha.
    platform::SkeletonView& Picture(const std::string& name, float alpha);
    // Seconds of game time until `condition` holds (checked before each frame); -1 if it does
    // not hold within `maxSeconds`.
    double SecondsUntil(const std::function<bool()>& condition, double maxSeconds = 10);
    // Destroys the level object with everything on it and lets the frame end.
    void DestroyLevel();

    static void RaiseMoveToHole(Hole& hole) {
        HoleEventDispacher::Dispatch(EventName::OnMoveToHole, &hole);
    }
    static void RaisePassingHole(Hole& hole) {
        HoleEventDispacher::Dispatch(EventName::OnPassingHole, &hole);
    }
    static void RaiseTap() { EventDispacher<>::Dispatch(EventName::OnTap); }
    static void RaiseWin() { EventDispacher<>::Dispatch(EventName::DoWin); }
};

}  // namespace specialstest
