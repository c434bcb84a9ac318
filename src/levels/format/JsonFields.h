#pragma once

// Typed, checked access to one JSON object of a level file. Every read names its place in
// the file, so a refusal says exactly where the author has to look.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace levels::format {

class JsonFields {
  public:
    // Takes the object at `place`. Refuses a value that is not an object, and any key that is
    // not in `allowed` (keys that start with '_' are authors' notes and are skipped). `owner`
    // names the thing in the message ("a trap has no field 'weapon'").
    JsonFields(const nlohmann::json& value, std::string place,
               std::initializer_list<std::string_view> allowed, std::string_view owner = {});
    JsonFields(const nlohmann::json& value, std::string place,
               const std::vector<std::string_view>& allowed, std::string_view owner = {});

    const std::string& place() const { return place_; }
    std::string Place(std::string_view key) const;
    bool Has(std::string_view key) const;
    // The value of a field that must be there.
    const nlohmann::json& Get(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string message) const;

    bool Bool(std::string_view key, bool fallback) const;
    int Int(std::string_view key, int min, int max, std::optional<int> fallback) const;
    float Float(std::string_view key, float min, float max, std::optional<float> fallback) const;
    std::string Id(std::string_view key) const;
    std::string Text(std::string_view key, std::optional<std::string> fallback) const;
    platform::Vector3 Point(std::string_view key, float limit,
                            std::optional<platform::Vector3> fallback) const;
    // An array field; an absent one reads as empty when `required` is false.
    const nlohmann::json& Array(std::string_view key, size_t maxSize, bool required) const;

    // Readers of a single value at a place, for array elements.
    static std::string ElementPlace(const std::string& place, size_t index);
    static bool ReadBool(const nlohmann::json& value, const std::string& place);
    static int ReadInt(const nlohmann::json& value, const std::string& place, int min, int max);
    static float ReadFloat(const nlohmann::json& value, const std::string& place, float min,
                           float max);
    static std::string ReadId(const nlohmann::json& value, const std::string& place);
    static std::string ReadText(const nlohmann::json& value, const std::string& place);
    static platform::Vector3 ReadPoint(const nlohmann::json& value, const std::string& place,
                                       float limit);
    static const nlohmann::json& ReadArray(const nlohmann::json& value, const std::string& place,
                                           size_t maxSize);
    // A text taken from the file, made safe and short for a one-line message.
    static std::string Quote(std::string_view text);
    static std::string TypeName(const nlohmann::json& value);

  private:
    void CheckKeys(const std::vector<std::string_view>& allowed, std::string_view owner) const;

    const nlohmann::json* object_;
    std::string place_;
};

}  // namespace levels::format
