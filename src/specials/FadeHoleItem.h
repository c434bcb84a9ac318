#pragma once

#include <vector>

#include "board/HoleConnection.h"

class Hole;
namespace platform {
class Image;
class SkeletonView;
class Text;
}  // namespace platform

// A part of the board that is not there at first: its pictures, figures and labels are drawn
// fully transparent and its passages are missing from the holes, so no route reaches it.
// Winning the encounter in targetHole shows it. Plain data, filled from the level file.
struct FadeHoleItem {
    Hole* targetHole = nullptr;  // winning here shows the part
    std::vector<platform::Image*> targetImage;
    std::vector<platform::SkeletonView*> targetSkeleton;
    std::vector<platform::Text*> targetText;
    // The passages that open; the part is shown once per record, so a part without records
    // never appears.
    std::vector<HoleConnection> holeConnections;

    // Opens the passages and fades the part in over 0.1 s; an enemy in a newly joined hole
    // that is not yet passing shows itself as well. Every call appends the passages again
    // (a hole listed twice changes no route) and restarts the fades.
    void Show() const;

    static constexpr float kFadeTime = 0.1f;

  private:
    void FadeIn() const;
};
