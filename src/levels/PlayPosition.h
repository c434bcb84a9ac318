#pragma once

#include <string>

class Level;

// A position of play as far as the rules care: the hero (power, figures, hole, weapon), every
// occupant's power and outcome, and the cleared holes. Two plays that reach the same key play
// on alike, whatever taps led there, so the level checker's hint table is keyed by it and the
// game looks its hints up by the key of the live level.
class PlayPosition {
  public:
    static std::string KeyOf(const Level& level);
    // Nothing is walking, fighting or attacking, and the level is not over: a tap now is taken
    // on the position KeyOf describes.
    static bool IsIdle(const Level& level);
};
