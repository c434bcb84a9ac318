#pragma once

#include <string>
#include <vector>

// One level's line of the report: what the checker measured and what the level brings in.
struct LevelFigures {
    int number = 0;
    std::string note;
    std::vector<std::string> newMechanics;  // what this level is the first to have
    bool boss = false;
    std::vector<std::string> shortest;
    int winning = 0;
    int losing = 0;
    int firstTaps = 0;
    int firstTapsWinning = 0;

    double firstTapWinShare() const {
        return firstTaps ? static_cast<double>(firstTapsWinning) / firstTaps : 0.0;
    }
    // Losing orders per winning one, as a power of two: 0 when nothing loses, 1 when as many
    // lose as win, 5 when thirty-one lose for each that wins.
    double losingWeight() const;
};
