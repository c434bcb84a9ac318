/*
 * Keeps typed settings as text items in the page's storage. Setters format their value and go
 * through Write; getters go through Read, which checks the type letter before the text is parsed,
 * and fall back when either step fails. Writes and deletes both end in Report, which turns a run
 * of refusals into one warning and one handler call.
 */
#include "platform/backends/web/LocalStorageStore.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Log.h"

extern "C" {
int velmora_store_available();
char* velmora_store_get(const char* key);
int velmora_store_set(const char* key, const char* value);
int velmora_store_remove(const char* key);
int velmora_store_remove_prefixed(const char* prefix);
}

namespace platform {
namespace {

// Lets unique_ptr release the page's text with free() instead of delete.
struct FreeString {
    void operator()(char* text) const { std::free(text); }
};

std::string ItemKey(const std::string& key) {
    return LocalStorageStore::kPrefix + key;
}

// Takes the whole text or nothing: "12" gives 12, while "12x", an empty text and a number too
// large for int give none.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Emscripten's libc++ has no from_chars for floats yet.
std::optional<float> ParseFloat(const std::string& text) {
    // With no digits to read, strtof leaves end at the start, which for an empty text is also its
    // end: the check below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Nine significant digits bring any float back exactly (Emscripten's libc++ has no
// to_chars for floats yet).
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace

bool LocalStorageStore::Available() {
    return velmora_store_available() != 0;
}

// Gives the text after the type mark, "3" for "i:3". A kind of 0 accepts any type letter.
std::optional<std::string> LocalStorageStore::Read(const std::string& key, char kind) const {
    std::unique_ptr<char, FreeString> item(velmora_store_get(ItemKey(key).c_str()));
    if (!item) return std::nullopt;
    std::string text(item.get());
    // Two characters are enough: "s:" is a stored empty string, not a missing one.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    if (kind && text[0] != kind) return std::nullopt;
    return text.substr(2);
}

bool LocalStorageStore::Report(bool ok) {
    if (ok) {
        refused_ = false;
        return true;
    }
    // The flag is set before the handler runs and cleared by the next success, so three refusals
    // in a row warn once.
    if (!refused_) {
        refused_ = true;
        Log::Warning("Prefs: the browser refused to keep a setting");
        if (onRefused_) onRefused_();
    }
    return false;
}

bool LocalStorageStore::Write(const std::string& key, char kind, const std::string& text) {
    const std::string item = std::string(1, kind) + ":" + text;
    return Report(velmora_store_set(ItemKey(key).c_str(), item.c_str()) != 0);
}

bool LocalStorageStore::HasKey(const std::string& key) const {
    // An item under our prefix but without a type mark counts as absent.
    return Read(key, 0).has_value();
}

int LocalStorageStore::GetInt(const std::string& key, int fallback) const {
    std::optional<std::string> text = Read(key, 'i');
    std::optional<int> value = text ? ParseInt(*text) : std::nullopt;
    return value.value_or(fallback);
}

float LocalStorageStore::GetFloat(const std::string& key, float fallback) const {
    std::optional<std::string> text = Read(key, 'f');
    std::optional<float> value = text ? ParseFloat(*text) : std::nullopt;
    return value.value_or(fallback);
}

std::string LocalStorageStore::GetString(const std::string& key,
                                         const std::string& fallback) const {
    return Read(key, 's').value_or(fallback);
}

bool LocalStorageStore::SetInt(const std::string& key, int value) {
    return Write(key, 'i', std::to_string(value));
}

bool LocalStorageStore::SetFloat(const std::string& key, float value) {
    return Write(key, 'f', FloatText(value));
}

bool LocalStorageStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, 's', value);
}

bool LocalStorageStore::DeleteKey(const std::string& key) {
    return Report(velmora_store_remove(ItemKey(key).c_str()) != 0);
}

bool LocalStorageStore::DeleteAll() {
    return Report(velmora_store_remove_prefixed(kPrefix) != 0);
}

}  // namespace platform
