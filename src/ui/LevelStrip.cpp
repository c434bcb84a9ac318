/*
 * Sets the sprites, scales and visibility of a strip that shows levels in groups of four. SlotOf
 * and SetGroupIcons turn a 1-based level into its place and its group's icons; the other methods
 * act on whatever widgets are wired, passing over null entries and indexes outside the lists.
 * ShowTicks and ShowLocks only switch marks on, so a caller runs HideMarks first to clear those of
 * an earlier showing.
 */
#include "ui/LevelStrip.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

int LevelStrip::SlotOf(int level) {
    // Level 4 gives remainder 0 and belongs in slot 4, while level 5 gives 1 and opens the next
    // group.
    const int p = level % kSlots;
    return p == 0 ? kSlots : p;
}

void LevelStrip::SetGroupIcons(int level,
                               const std::vector<platform::Sprite>& listIconLevel) const {
    // Levels count from 1 and the list from 0: level 6 gives 5 / 4 * 4 = 4, so entries 4 to 7 hold
    // levels 5 to 8. Slots past the end of the list keep their old sprite.
    const size_t first = static_cast<size_t>((level - 1) / kSlots * kSlots);
    for (size_t n = 0; n < icons.size(); ++n)
        if (icons[n] && first + n < listIconLevel.size())
            icons[n]->SetSprite(listIconLevel[first + n]);
}

void LevelStrip::HideMarks() const {
    for (platform::GameObject* tick : ticks) {
        if (!tick) continue;
        tick->SetActive(false);
        tick->transform().SetLocalScale({0.8f, 0.8f, 1});
    }
    HideLocks();
}

void LevelStrip::ShowTicks(int from, int to) const {
    for (int i = std::max(0, from); i < to && i < static_cast<int>(ticks.size()); ++i)
        if (ticks[static_cast<size_t>(i)]) ticks[static_cast<size_t>(i)]->SetActive(true);
}

void LevelStrip::ShowLocks(int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(locks.size()); ++i)
        if (locks[static_cast<size_t>(i)]) locks[static_cast<size_t>(i)]->SetActive(true);
}

void LevelStrip::HideLocks() const {
    for (platform::GameObject* lock : locks)
        if (lock) lock->SetActive(false);
}

void LevelStrip::SetTickScale(int index, float scale) const {
    if (index < 0 || index >= static_cast<int>(ticks.size()) || !ticks[static_cast<size_t>(index)])
        return;
    ticks[static_cast<size_t>(index)]->transform().SetLocalScale({scale, scale, 1});
}

platform::Image* LevelStrip::MarkSlot(int slot) const {
    platform::Image* marked = nullptr;
    for (size_t n = 0; n < tIcons.size(); ++n) {
        const bool big = static_cast<int>(n) == slot - 1;
        platform::Image* icon = n < icons.size() ? icons[n] : nullptr;
        if (tIcons[n]) {
            tIcons[n]->SetSprite(big ? bgBig : bgSmall);
            // The native size comes from the sprite in place, so this has to follow the swap.
            tIcons[n]->SetNativeSize();
        }
        if (icon) {
            const float scale = big ? 1.f : 0.75f;
            icon->transform().SetLocalScale({scale, scale, 1});
            icon->SetNativeSize();
        }
        if (big) marked = tIcons[n];
    }
    return marked;
}

void LevelStrip::SetSlider(float value) const {
    if (sliderIcon) sliderIcon->SetValue(value);
}
