#pragma once

#include <vector>

class Hole;

// Passages that open when a hidden hole appears: each of `connections` is added to
// `hole->connections`. Plain data, filled from the level file.
struct HoleConnection {
    Hole* hole = nullptr;
    std::vector<Hole*> connections;
};
