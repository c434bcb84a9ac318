#pragma once

// Shared by the end-to-end tests: the level files of tests/data/levels/play and a look-up
// of one hole's occupant in a report.

#include <gtest/gtest.h>

#include <string>

#include "app/Simulator.h"

namespace e2etest {

inline std::string LevelFile(const std::string& name) {
    return std::string(VELMORA_TEST_DATA) + "/levels/play/" + name;
}

// The level file played as level `id`, the store fresh with progress at `progress`.
inline Simulator Load(const std::string& name, int id, int progress) {
    SimulatorOptions options;
    options.levelFile = LevelFile(name);
    options.levelId = id;
    options.progress = progress;
    return Simulator(std::move(options));
}

inline OccupantReport Occupant(const PlayReport& report, const std::string& hole) {
    for (const OccupantReport& o : report.occupants)
        if (o.hole == hole) return o;
    ADD_FAILURE() << "no occupant in hole " << hole;
    return {};
}

}  // namespace e2etest
