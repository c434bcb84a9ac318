/*
 * Reads typed values out of one JSON object of a level and throws LevelFormatError, with the place
 * of the bad value, for whatever does not fit. The constructor first refuses non-objects and
 * unknown keys. The getters then look a key up, extend the place with it and pass the value to the
 * static Read functions, which can also be called directly on list elements. Only a pointer to the
 * JSON is kept, so the JSON must outlive the reader and the references it returns.
 */
#include "levels/format/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/format/LevelFormatError.h"

namespace levels::format {

using nlohmann::json;

namespace {

// ReadId and ReadText spell these limits out in their messages as plain text, so a change here has
// to be repeated there.
constexpr size_t kMaxIdLength = 64;
constexpr size_t kMaxTextLength = 128;

// %g keeps six significant digits: 0.5 prints as 0.5, but 1234567 as 1.23457e+06. A value just
// past a limit can therefore print the same as the limit.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// The ranges are written out so that the locale plays no part; bytes of non-ASCII letters are
// refused.
bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

JsonFields::JsonFields(const json& value, std::string place,
                       std::initializer_list<std::string_view> allowed, std::string_view owner)
    : JsonFields(value, std::move(place), std::vector<std::string_view>(allowed), owner) {}

JsonFields::JsonFields(const json& value, std::string place,
                       const std::vector<std::string_view>& allowed, std::string_view owner)
    : object_(&value), place_(std::move(place)) {
    // This has to come before the key check: items() on a list hands out indexes as keys, and the
    // error would then complain of an unknown field '0'.
    if (!value.is_object()) {
        throw LevelFormatError(place_, "expected an object, found " + TypeName(value));
    }
    CheckKeys(allowed, owner);
}

// Turns a misspelt optional field into an error; otherwise its getter would quietly return the
// fallback.
void JsonFields::CheckKeys(const std::vector<std::string_view>& allowed,
                           std::string_view owner) const {
    for (const auto& [key, value] : object_->items()) {
        // Keys such as "_note" pass unchecked, which leaves room for remarks in the data. The
        // empty test comes first because front() is undefined on an empty string.
        if (!key.empty() && key.front() == '_') continue;
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        // With the owner "trap", the key "speed" gives "trap has no field 'speed'"; without an
        // owner it gives "unknown field 'speed'".
        if (owner.empty()) {
            throw LevelFormatError(place_, "unknown field " + Quote(key));
        }
        throw LevelFormatError(place_, std::string(owner) + " has no field " + Quote(key));
    }
}

// "id" inside "holes[2]" becomes "holes[2].id"; at the root, where place_ is empty, it stays "id"
// without a leading dot.
std::string JsonFields::Place(std::string_view key) const {
    return place_.empty() ? std::string(key) : place_ + "." + std::string(key);
}

bool JsonFields::Has(std::string_view key) const {
    return object_->contains(key);
}

// A missing field is reported at the place of the object that lacks it, with the key in the
// message.
const json& JsonFields::Get(std::string_view key) const {
    auto it = object_->find(key);
    if (it == object_->end()) {
        throw LevelFormatError(place_, "missing field '" + std::string(key) + "'");
    }
    return *it;
}

void JsonFields::Fail(std::string_view key, std::string message) const {
    throw LevelFormatError(Place(key), std::move(message));
}

// A field that is present but null is not treated as absent: it reaches ReadBool and is refused.
// The other getters treat null the same way.
bool JsonFields::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? ReadBool(Get(key), Place(key)) : fallback;
}

// The fallback is returned without a range check, so it may lie outside min to max. Without one,
// an absent key goes on to Get, which throws.
int JsonFields::Int(std::string_view key, int min, int max, std::optional<int> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    return ReadInt(Get(key), Place(key), min, max);
}

float JsonFields::Float(std::string_view key, float min, float max,
                        std::optional<float> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    return ReadFloat(Get(key), Place(key), min, max);
}

std::string JsonFields::Id(std::string_view key) const {
    return ReadId(Get(key), Place(key));
}

std::string JsonFields::Text(std::string_view key, std::optional<std::string> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    return ReadText(Get(key), Place(key));
}

platform::Vector3 JsonFields::Point(std::string_view key, float limit,
                                    std::optional<platform::Vector3> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    return ReadPoint(Get(key), Place(key), limit);
}

const json& JsonFields::Array(std::string_view key, size_t maxSize, bool required) const {
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller looked at it.
    static const json kEmpty = json::array();
    if (!Has(key) && !required) return kEmpty;
    return ReadArray(Get(key), Place(key), maxSize);
}

std::string JsonFields::ElementPlace(const std::string& place, size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

bool JsonFields::ReadBool(const json& value, const std::string& place) {
    if (!value.is_boolean()) {
        throw LevelFormatError(place, "expected true or false, found " + TypeName(value));
    }
    return value.get<bool>();
}

int JsonFields::ReadInt(const json& value, const std::string& place, int min, int max) {
    std::string range = std::to_string(min) + " to " + std::to_string(max);
    // Tested first for a clearer message. 3.0 is refused as well, since the parser stores any
    // number written with a fraction or exponent as a float.
    if (value.is_number_float()) {
        throw LevelFormatError(place, "expected a whole number from " + range + ", found " +
                                          FormatNumber(value.get<double>()));
    }
    if (!value.is_number_integer()) {
        throw LevelFormatError(place, "expected a whole number, found " + TypeName(value));
    }
    // Compared in the widest type, so that huge values are refused rather than wrapped.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
        throw LevelFormatError(place, "must be " + range + ", found " +
                                          std::to_string(value.get<unsigned long long>()));
    }
    // A value like 18446744073709551615 would turn into -1 here and could pass a range that allows
    // negatives, had the unsigned check not refused it.
    long long number = value.get<long long>();
    if (number < min || number > max) {
        throw LevelFormatError(place, "must be " + range + ", found " + std::to_string(number));
    }
    return static_cast<int>(number);
}

float JsonFields::ReadFloat(const json& value, const std::string& place, float min, float max) {
    if (!value.is_number()) {
        throw LevelFormatError(place, "expected a number, found " + TypeName(value));
    }
    double number = value.get<double>();
    // NaN compares false with both bounds, so it needs the isfinite test. The range is checked
    // before narrowing, because a double such as 1e300 does not fit a float.
    if (!std::isfinite(number) || number < min || number > max) {
        throw LevelFormatError(place, "must be " + FormatNumber(min) + " to " + FormatNumber(max) +
                                          ", found " + FormatNumber(number));
    }
    return static_cast<float>(number);
}

std::string JsonFields::ReadId(const json& value, const std::string& place) {
    if (!value.is_string()) {
        throw LevelFormatError(place, "expected a hole id (a text), found " + TypeName(value));
    }
    const auto& text = value.get_ref<const std::string&>();
    // all_of is true for an empty text, hence the separate empty test.
    bool wellFormed = !text.empty() && text.size() <= kMaxIdLength &&
                      std::all_of(text.begin(), text.end(), IsIdCharacter);
    if (!wellFormed) {
        throw LevelFormatError(
            place, "bad id " + Quote(text) + " (use 1 to 64 letters, digits, '_', '-' or '.')");
    }
    return text;
}

std::string JsonFields::ReadText(const json& value, const std::string& place) {
    if (!value.is_string()) {
        throw LevelFormatError(place, "expected a text, found " + TypeName(value));
    }
    const auto& text = value.get_ref<const std::string&>();
    // Where char is signed, bytes from 0x80 up are negative and would fail without the cast; with
    // it, UTF-8 names pass. The length limit counts bytes, so 64 two-byte letters fill it.
    bool printable = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
    if (text.empty() || text.size() > kMaxTextLength || !printable) {
        throw LevelFormatError(place,
                               "bad name " + Quote(text) + " (use 1 to 128 printable characters)");
    }
    return text;
}

platform::Vector3 JsonFields::ReadPoint(const json& value, const std::string& place, float limit) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        throw LevelFormatError(place,
                               "expected a point [x, y] or [x, y, z], found " + TypeName(value));
    }
    platform::Vector3 point;
    point.x = ReadFloat(value[0], ElementPlace(place, 0), -limit, limit);
    point.y = ReadFloat(value[1], ElementPlace(place, 1), -limit, limit);
    // With only two coordinates, z keeps the value a new Vector3 starts with.
    if (value.size() == 3) point.z = ReadFloat(value[2], ElementPlace(place, 2), -limit, limit);
    return point;
}

// Checks only the list and its length. The elements are left to the caller, who can pass each to a
// Read function with its ElementPlace.
const json& JsonFields::ReadArray(const json& value, const std::string& place, size_t maxSize) {
    if (!value.is_array()) {
        throw LevelFormatError(place, "expected a list, found " + TypeName(value));
    }
    if (value.size() > maxSize) {
        throw LevelFormatError(place, "too many entries (" + std::to_string(value.size()) +
                                          ", at most " + std::to_string(maxSize) + ")");
    }
    return value;
}

// Makes text from the level fit for a one-line message: control characters, non-ASCII bytes,
// quotes and backslashes become \xNN. The cut counts source bytes, so 40 bytes can grow to 160
// characters.
std::string JsonFields::Quote(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string quoted = "'";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Without the cast a negative char would be widened with its sign and print as ffffffc3
        // instead of c3, which no longer fits the small buffer.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c >= 0x80 || c == '\'' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) quoted += "...";
    return quoted + "'";
}

std::string JsonFields::TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string:
            return "the text " + Quote(value.get_ref<const std::string&>());
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
            return "the number " + std::to_string(value.get<long long>());
        // The parser stores 5 as unsigned and -5 as signed, so both cases are needed to name whole
        // numbers.
        case json::value_t::number_unsigned:
            return "the number " + std::to_string(value.get<unsigned long long>());
        case json::value_t::number_float:
            return "the number " + FormatNumber(value.get<double>());
        default:
            return "something else";
    }
}

}  // namespace levels::format
