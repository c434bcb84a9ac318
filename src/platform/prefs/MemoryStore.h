#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/KeyValueStore.h"

namespace platform {

// The store of tests and tools: lives as long as the object.
class MemoryStore : public KeyValueStore {
  public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;

    // Makes every later write fail, to test callers that report failed writes.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    bool saves() const override { return !failWrites_; }

  private:
    template <class T>
    T Get(const std::string& key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    std::map<std::string, std::variant<int, float, std::string>> values_;
    bool failWrites_ = false;
};

}  // namespace platform
