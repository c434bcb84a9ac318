/*
 * Uses the figure count as an index into constant tables, so entry n lists n slots, and hands out
 * spans that view those tables without copying.
 */
#include "board/HolePlacement.h"

#include <array>
#include <vector>

namespace {

const std::array<std::vector<int>, HolePlacement::kMaxGeneral + 1> kGeneral = {{
    {},
    {4},
    {3, 5},
    {3, 7, 5},
    {0, 6, 2, 8},
    {1, 3, 4, 5, 7},
    {0, 1, 3, 5, 7, 8},
}};

// A hero's group has at most three figures; an occupant's group up to four.
const std::array<std::vector<int>, 4> kHeroSide = {{{}, {3}, {6, 0}, {6, 3, 0}}};
// A fourth occupant takes the middle slot, 4, because the right column is full.
const std::array<std::vector<int>, 5> kOccupantSide = {{{}, {5}, {8, 2}, {8, 5, 2}, {8, 5, 2, 4}}};

template <size_t N>
std::span<const int> Lookup(const std::array<std::vector<int>, N>& table, int count) {
    // The hero's table ends at 3, so a count of 4 yields an empty span.
    if (count < 0 || static_cast<size_t>(count) >= N) return {};
    return table[count];
}

}  // namespace

std::span<const int> HolePlacement::GeneralSlots(int count) {
    return Lookup(kGeneral, count);
}

std::span<const int> HolePlacement::FightSlots(int count, bool isPlaceCharactor) {
    return isPlaceCharactor ? Lookup(kHeroSide, count) : Lookup(kOccupantSide, count);
}
