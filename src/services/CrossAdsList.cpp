/*
 * Reads a promotion list: entries are split at ';' and their fields at '-', the ID first and three
 * texts after it. A bad entry leaves a message in skipped and the rest are still read, so
 * "3-a-b-c;4-d" gives one entry and one message.
 */
#include "services/CrossAdsList.h"

#include <charconv>

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // When no separator is left, at is npos and substr takes the rest. The parts are views, so
        // the text must outlive them.
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Lists are written by hand: blanks and line breaks around a field are not part of it.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool ParseId(std::string_view text, int& id) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The number must fill the whole field: "12a" stops early and is refused, as is a value too
    // large for int.
    return error == std::errc() && end == text.data() + text.size() && id >= 0;
}

}  // namespace

CrossAdsList CrossAdsList::Parse(std::string_view text) {
    CrossAdsList list;
    int index = 0;
    for (std::string_view part : Split(text, ';')) {
        part = Trim(part);
        if (part.empty()) continue;  // a trailing ";" is no entry
        // Fields past the fourth are ignored. A leading '-' makes the first field empty, which
        // ParseId refuses.
        const std::vector<std::string_view> fields = Split(part, '-');
        int id = 0;
        if (fields.size() < 4) {
            list.skipped.push_back("cross promotion entry " + std::to_string(index) +
                                   " skipped: fewer than four fields");
        } else if (!ParseId(Trim(fields[0]), id)) {
            list.skipped.push_back("cross promotion entry " + std::to_string(index) +
                                   " skipped: its ID is not a whole number");
        } else {
            list.entries.emplace_back(id, std::string(Trim(fields[1])),
                                      std::string(Trim(fields[2])), std::string(Trim(fields[3])));
        }
        // Skipped entries count but blank parts do not, so messages give the zero-based place
        // among the non-blank entries.
        ++index;
    }
    return list;
}
