#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/AdsInfor.h"

// The promotion list as the configuration server sends it ("ad_inhouse"): entries split by
// ";", fields by "-": ID, video address, game address, name; fields after the fourth are
// ignored. An entry with too few fields or an ID that is not a whole number is skipped (and
// named in `skipped`, for the log); the others are kept. Pure: the fuzz target calls it.
struct CrossAdsList {
    std::vector<AdsInfor> entries;
    std::vector<std::string> skipped;  // one line per skipped entry

    static CrossAdsList Parse(std::string_view text);
};
