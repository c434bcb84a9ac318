#pragma once

#include <string_view>

class Hole;

// The names of the game's events, and the table each one is raised in.
class EventName {
  public:
    // EventDispacher<>: the player's press on the play field was taken as a tap.
    static constexpr std::string_view OnTap = "OnTap";
    // EventDispacher<Hole*>: the walking hero reached the next hole of his route, before that
    // hole's encounter.
    static constexpr std::string_view OnMoveToHole = "OnMoveToHole";
    // EventDispacher<Hole*>: the hero won the encounter in a hole of his route and stands in it.
    static constexpr std::string_view OnPassingHole = "OnPassingHole";
    // EventDispacher<>: the level was won (once per won level).
    static constexpr std::string_view DoWin = "DoWin";
    // Reserved names; nothing raises or hears them.
    static constexpr std::string_view OnTrapAttack = "OnTrapAttack";
    static constexpr std::string_view OnEnemyAttack = "OnEnemyAttack";
};

// The table the hole events travel in. Raisers and listeners both name it through this alias,
// so that they cannot end up in two different tables (Hole& and Hole* are different tables).
template <class... Args>
class EventDispacher;
using HoleEventDispacher = EventDispacher<Hole*>;
