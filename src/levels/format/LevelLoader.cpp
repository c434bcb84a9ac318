/*
 * Turns level text into a LevelData with its warnings, or into a single refusal line. LoadLevel
 * hands a path to LoadFile, which hands the text to LoadString; there it is parsed under a
 * ParseWatcher, read by LevelReader and then passed to LevelValidator, in that order. A fault
 * found while parsing travels as a LevelFormatError that carries its place, and LoadString's
 * handlers turn it, like other exceptions, into a result. The template functions at the end map
 * between level numbers, template names and paths.
 */
#include "levels/format/LevelLoader.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "levels/format/JsonFields.h"
#include "levels/format/LevelFormatError.h"
#include "levels/format/LevelReader.h"
#include "levels/format/LevelValidator.h"

namespace levels::format {

using nlohmann::json;

namespace {

// Level files are a few levels deep; anything far deeper is not a level and must not be
// allowed to exhaust the stack.
constexpr int kMaxDepth = 32;

// Shared by TemplateName and PathForTemplate, so that a name made by the one is understood by the
// other.
constexpr std::string_view kTemplatePrefix = "Levels/Level";

// Follows the parse to know where it is, so that a key written twice (which JSON readers
// silently resolve to the last one) is refused at its place.
class ParseWatcher {
  public:
    // The parser calls this at each step, with the root at depth 0. An array opening at depth 32
    // is still accepted, but a value inside it is at depth 33 and is refused.
    bool OnEvent(int depth, json::parse_event_t event, const json& parsed) {
        if (depth > kMaxDepth) {
            throw LevelFormatError(Place(),
                                   "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        switch (event) {
            case json::parse_event_t::object_start:
                // Counted before the push: the new object is an element of the enclosing frame,
                // which is no longer at the back once its own frame is added.
                CountElement();
                frames_.push_back({false, 0, {}, {}});
                break;
            case json::parse_event_t::array_start:
                CountElement();
                frames_.push_back({true, 0, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case json::parse_event_t::key: {
                // The parser reports keys only inside an open object, so there is a frame to take.
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                // The key is stored before this test so that Place() ends with the repeated key
                // itself.
                if (!frame.keys.insert(frame.key).second) {
                    throw LevelFormatError(Place(), "written twice in the same object");
                }
                break;
            }
            case json::parse_event_t::value:
                CountElement();
                break;
        }
        // True keeps the parsed value; false would make the library drop it from the document.
        return true;
    }

  private:
    // One open container. An array uses `count`, the number of elements begun so far; an object
    // uses `key`, the latest one read, and `keys`, all those met in it.
    struct Frame {
        bool array;
        size_t count;
        std::string key;
        std::set<std::string> keys;
    };

    // Values inside an object are located by their key, so only arrays count.
    void CountElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }

    // Joins the open frames from the outermost inwards. Key "holes", then an array with count 3,
    // then key "id" name the third hole's id: the count is one past the current index, hence the
    // minus one. An array with no element yet adds nothing.
    std::string Place() const {
        std::string place;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                if (frame.count > 0) place = JsonFields::ElementPlace(place, frame.count - 1);
            } else if (!frame.key.empty() || !frame.keys.empty()) {
                // A key may itself be empty, so `keys` is what tells whether one has been read.
                place += place.empty() ? frame.key : "." + frame.key;
            }
        }
        return place;
    }

    std::vector<Frame> frames_;
};

std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t end = std::min(byte, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its own prefix and position ("[json.exception...] parse error
// at line 1, column 5: syntax error ..." becomes "syntax error ..."), with the text it quotes
// from the file cut short: an unclosed string would otherwise quote the rest of the file.
std::string ParserReason(const std::string& what) {
    // Each cut below is made only when its marker is found, so a message of another shape stays
    // whole.
    std::string reason = what;
    if (reason.starts_with("[")) {
        size_t close = reason.find("] ");
        if (close != std::string::npos) reason = reason.substr(close + 2);
    }
    if (reason.starts_with("parse error")) {
        size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    constexpr std::string_view kQuoted = "last read: '";
    constexpr size_t kShown = 40;
    size_t quoted = reason.find(kQuoted);
    if (quoted != std::string::npos) {
        size_t start = quoted + kQuoted.size();
        // Searching from the end keeps an apostrophe inside the quoted text from being taken for
        // its end.
        size_t end = reason.rfind('\'');
        if (end != std::string::npos && end > start && end - start > kShown) {
            reason = reason.substr(0, start + kShown) + "..." + reason.substr(end);
        }
    }
    return reason.empty() ? "not valid JSON" : reason;
}

json ParseDocument(std::string_view text) {
    ParseWatcher watcher;
    json::parser_callback_t callback = [&watcher](int depth, json::parse_event_t event,
                                                  json& parsed) {
        return watcher.OnEvent(depth, event, parsed);
    };
    try {
        // A LevelFormatError thrown by the watcher matches neither handler below, so it leaves
        // with its own place.
        return json::parse(text.begin(), text.end(), callback);
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception; it has to be caught first, or its byte
        // position would be lost.
        throw LevelFormatError(LineAndColumn(text, error.byte), ParserReason(error.what()));
    } catch (const json::exception& error) {
        throw LevelFormatError("", ParserReason(error.what()));
    }
}

// An error line is one line of printable text whatever the file held.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 text would be negative
        // there, compare below 0x20 and be blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return text;
}

std::string Line(std::string_view fileName, const std::string& place, const std::string& reason) {
    std::string line(fileName);
    if (!place.empty()) line += ": " + place;
    return OneLine(line + ": " + reason);
}

// `level` stays unset, which is what makes ok() false.
LevelLoadResult Refuse(std::string_view fileName, const std::string& place,
                       const std::string& reason) {
    LevelLoadResult result;
    result.error = Line(fileName, place, reason);
    return result;
}

}  // namespace

LevelLoadResult LevelLoader::LoadString(std::string_view text, std::string_view fileName) {
    try {
        // A text of exactly kMaxFileBytes still passes.
        if (text.size() > kMaxFileBytes) {
            return Refuse(
                fileName, "",
                "the file is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
        }
        json document = ParseDocument(text);
        LevelReader reader;
        LevelData level = reader.Read(document);
        std::vector<std::string> warnings;
        LevelValidator::Check(level, warnings);
        LevelLoadResult result;
        result.level = std::move(level);
        for (const std::string& warning : warnings) {
            result.warnings.push_back(OneLine(std::string(fileName) + ": " + warning));
        }
        return result;
    } catch (const LevelFormatError& error) {
        // LevelFormatError is a std::exception too, so its handler comes first to keep the place
        // in the line.
        return Refuse(fileName, error.place(), error.message());
    } catch (const std::exception& error) {
        return Refuse(fileName, "", std::string("cannot be read: ") + error.what());
    } catch (...) {
        return Refuse(fileName, "", "cannot be read");
    }
}

LevelLoadResult LevelLoader::LoadFile(const std::filesystem::path& path) {
    std::string fileName = path.filename().string();
    try {
        std::error_code code;
        // With an error code this reports a missing file through `code` instead of throwing, so
        // the system's reason can go into the line.
        auto size = std::filesystem::file_size(path, code);
        if (code) return Refuse(fileName, "", "cannot open the file (" + code.message() + ")");
        // Tested before reading, so that an oversized file is not pulled into memory. LoadString
        // tests again for text that comes to it directly.
        if (size > kMaxFileBytes) {
            return Refuse(
                fileName, "",
                "the file is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
        }
        // Binary mode hands over the bytes unchanged, where text mode may translate line ends on
        // some platforms.
        std::ifstream file(path, std::ios::binary);
        if (!file) return Refuse(fileName, "", "cannot open the file");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) return Refuse(fileName, "", "cannot read the file");
        return LoadString(text, fileName);
    } catch (...) {
        return Refuse(fileName, "", "cannot read the file");
    }
}

LevelLoadResult LevelLoader::LoadLevel(int number) {
    if (number < 1 || number > kTotalLevel) {
        return Refuse("Level" + std::to_string(number) + ".json", "",
                      "no such level (levels are 1 to " + std::to_string(kTotalLevel) + ")");
    }
    return LoadFile(PathForLevel(number));
}

std::string LevelLoader::TemplateName(int number) {
    return std::string(kTemplatePrefix) + std::to_string(number);
}

std::filesystem::path LevelLoader::PathForLevel(int number) {
    return std::filesystem::path(VELMORA_ASSETS_DIR) / "levels" /
           ("Level" + std::to_string(number) + ".json");
}

std::filesystem::path LevelLoader::PathForTemplate(std::string_view templateName) {
    if (!templateName.starts_with(kTemplatePrefix)) return {};
    std::string_view digits = templateName.substr(kTemplatePrefix.size());
    // Refusing a leading zero leaves one spelling per level: "Levels/Level07" names nothing. Three
    // digits at most keep `number` within 999, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 3 || digits.front() == '0') return {};
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return {};
        // "42" goes from 0 to 4 to 42.
        number = number * 10 + (c - '0');
    }
    // A name such as "Levels/Level66" passes the digit tests and is stopped here.
    if (number < 1 || number > kTotalLevel) return {};
    return PathForLevel(number);
}

}  // namespace levels::format
