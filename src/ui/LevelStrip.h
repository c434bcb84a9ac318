#pragma once

#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {
class GameObject;
class Image;
class Slider;
class Transform;
}  // namespace platform

// The four-slot progress strip of the win and lose popups: one group of four levels, a frame
// and an icon per slot, ticks for done levels, locks for closed ones and a bar along them.
// The popups decide what to show; this holds the widgets and the steps they share.
struct LevelStrip {
    static constexpr int kSlots = 4;

    std::vector<platform::Image*> tIcons;    // slot frames
    platform::Sprite bgSmall, bgBig;         // ordinary frame, frame of the popup's level
    std::vector<platform::Image*> icons;     // level icons, slot 1 first
    platform::Slider* sliderIcon = nullptr;  // slot p sits at (p - 1) / 3
    std::vector<platform::GameObject*> ticks;
    std::vector<platform::GameObject*> locks;

    // The slot of level `level` in its group, 1 to 4.
    static int SlotOf(int level);
    // The bar value at slot p.
    static float SliderAt(int slot) { return (slot - 1) / 3.f; }

    // Puts the icons of the group of `level` from `listIconLevel` into the slots.
    void SetGroupIcons(int level, const std::vector<platform::Sprite>& listIconLevel) const;
    // Every tick hidden at scale 0.8, every lock hidden.
    void HideMarks() const;
    void ShowTicks(int from, int to) const;  // indexes, `to` excluded
    void ShowLocks(int from) const;          // indexes from `from` on
    void HideLocks() const;
    void SetTickScale(int index, float scale) const;
    // Small frames and icons at 0.75, except slot `slot` (1-based): big frame, icon at 1.
    // Returns the frame of that slot (null if the strip has fewer slots).
    platform::Image* MarkSlot(int slot) const;
    void SetSlider(float value) const;
};
