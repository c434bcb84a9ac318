#pragma once

// Test support shared by the test programs: one rig for every test board.
#include <memory>

#include "platform/skeleton/SkeletonData.h"

namespace testsupport {

// A rig with every animation the level, the actors and the effects ask for; swings last
// 0.867 s.
inline std::shared_ptr<const platform::SkeletonData> TestRig() {
    static const char* json = R"({
      "name": "test",
      "bones": [{"name": "root"}],
      "animations": {
        "animation": {"duration": 0.5},
        "blue_attack": {"duration": 0.867}, "red_attack": {"duration": 0.867},
        "red_gethit": {"duration": 0.867}, "attack": {"duration": 0.867},
        "blue_idle": {"duration": 1}, "red_idle": {"duration": 1}, "idle": {"duration": 1},
        "blue_move": {"duration": 1}, "red_move": {"duration": 1}, "move": {"duration": 1},
        "blue_hit": {"duration": 1}, "hit": {"duration": 1}, "die_enemy": {"duration": 1},
        "blue_victory": {"duration": 1}, "blue_victorry": {"duration": 1},
        "red_victory": {"duration": 1}, "red_victorry": {"duration": 1},
        "victory": {"duration": 1}, "trap_attack": {"duration": 1}
      }
    })";
    static std::shared_ptr<const platform::SkeletonData> rig =
        platform::SkeletonData::Parse(json, "test.json");
    return rig;
}

}  // namespace testsupport
