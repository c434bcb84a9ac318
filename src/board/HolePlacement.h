#pragma once

#include <span>

// Where figures stand in a hole, by slot index (0..8, three rows of three: 0 1 2 / 3 4 5 /
// 6 7 8). When one group takes a hole over it spreads out around the middle; in a fight the
// hero's side fills the left column and the occupant's side the right one.
class HolePlacement {
  public:
    static constexpr int kMaxGeneral = 6;

    // Slot of each object, in list order, when `count` objects take the hole over; empty when
    // the hole has no pattern for that many (none, or more than six).
    static std::span<const int> GeneralSlots(int count);

    // Slot of each figure, in list order, for one side of a fight; empty when that side has
    // no pattern for that many (none, more than four, or four on the hero's side).
    static std::span<const int> FightSlots(int count, bool isPlaceCharactor);
};
