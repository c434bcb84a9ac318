/*
 * Lays out the nine default slot offsets around the hole's centre and finds holes by a linear scan
 * of their ids.
 */
#include "levels/format/LevelData.h"

namespace levels::format {

std::vector<platform::Vector3> DefaultSlots() {
    std::vector<platform::Vector3> slots;
    slots.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row 0, column 2 gives (0.5, -0.3, 0).
            slots.push_back({(column - 1) * kSlotColumnSpacing, (row - 1) * kSlotRowSpacing, 0.f});
        }
    }
    return slots;
}

int LevelData::FindHole(const std::string& id) const {
    for (size_t i = 0; i < holes.size(); ++i) {
        if (holes[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace levels::format
