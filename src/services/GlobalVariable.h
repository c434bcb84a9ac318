#pragma once

#include <string>

// Values the whole game shares: the rewarded video's ad unit id (a setting of the build) and
// the advert duration that remote configuration sets (nothing reads it yet).
struct GlobalVariable {
    static std::string rewardedvideo();
    static inline int timerad = 15;
};
