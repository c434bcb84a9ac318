// The "ad_inhouse" cross-promotion list: any bytes split into kept and skipped entries
// without throwing; every kept entry has a whole-number ID of 0 or more and trimmed fields
// that hold no separator, and the kept entries written back as a list read the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/CrossAdsList.h"

namespace {

bool IsCleanField(std::string_view field) {
    if (field.find_first_of(";-") != std::string_view::npos) return false;
    const char* blanks = " \t\r\n";
    return field.empty() ||
           (std::string_view(blanks).find(field.front()) == std::string_view::npos &&
            std::string_view(blanks).find(field.back()) == std::string_view::npos);
}

bool IsValidEntry(const AdsInfor& entry) {
    return entry.ID >= 0 && IsCleanField(entry.videoUrl) && IsCleanField(entry.GameUrl) &&
           IsCleanField(entry.NameGame);
}

// The kept entries, written in the server's form, must parse back to themselves.
bool RoundTrips(const CrossAdsList& list) {
    std::string text;
    for (const AdsInfor& entry : list.entries)
        text += std::to_string(entry.ID) + "-" + entry.videoUrl + "-" + entry.GameUrl + "-" +
                entry.NameGame + ";";
    const CrossAdsList again = CrossAdsList::Parse(text);
    return again.entries == list.entries && again.skipped.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CrossAdsList list = CrossAdsList::Parse(text);
    for (const AdsInfor& entry : list.entries)
        if (!IsValidEntry(entry)) __builtin_trap();
    for (const std::string& line : list.skipped)
        if (line.rfind("cross promotion entry ", 0) != 0) __builtin_trap();
    if (!RoundTrips(list)) __builtin_trap();
    return 0;
}
