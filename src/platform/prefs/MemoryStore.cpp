/*
 * Keeps typed values in a map of variants. The getters share Get, which takes its type from the
 * fallback and returns that fallback when the key holds another type. Each write checks
 * failWrites_ before touching the map, so a refused write leaves the old value readable.
 */
#include "platform/prefs/MemoryStore.h"

namespace platform {

int MemoryStore::GetInt(const std::string& key, int fallback) const {
    return Get(key, fallback);
}
float MemoryStore::GetFloat(const std::string& key, float fallback) const {
    return Get(key, fallback);
}
std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

bool MemoryStore::SetInt(const std::string& key, int value) {
    if (failWrites_) return false;
    // Assignment replaces the held type too: after this, GetFloat on the same key yields its
    // fallback.
    values_[key] = value;
    return true;
}
bool MemoryStore::SetFloat(const std::string& key, float value) {
    if (failWrites_) return false;
    values_[key] = value;
    return true;
}
bool MemoryStore::SetString(const std::string& key, const std::string& value) {
    if (failWrites_) return false;
    values_[key] = value;
    return true;
}
bool MemoryStore::DeleteKey(const std::string& key) {
    if (failWrites_) return false;
    // Erasing an absent key changes nothing and still counts as success.
    values_.erase(key);
    return true;
}
bool MemoryStore::DeleteAll() {
    if (failWrites_) return false;
    values_.clear();
    return true;
}

}  // namespace platform
