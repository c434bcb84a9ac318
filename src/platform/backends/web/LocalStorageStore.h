#pragma once

#include <optional>
#include <string>

#include "platform/prefs/KeyValueStore.h"

namespace platform {

// The browser's persistent store: the page's localStorage, one item per key under the prefix
// "velmora.", each value kept with its type ("i:3", "f:0.5", "s:text") so that, as on the
// desktop, an int read as a float yields the default.
//
// One write is one item set, which the browser keeps whole or not at all: a tab killed at any
// moment never leaves a torn save. A browser that refuses to write (storage full, private mode,
// storage switched off) makes the write return false and calls the refusal handler once, so
// the game can tell the player in one line and play on.
class LocalStorageStore : public KeyValueStore {
  public:
    static constexpr const char* kPrefix = "velmora.";

    // Whether this page may use localStorage at all.
    static bool Available();

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;

    // Called on the first refused write (and again only after a write has succeeded since).
    void OnRefused(void (*handler)()) { onRefused_ = handler; }

  private:
    std::optional<std::string> Read(const std::string& key, char kind) const;
    bool Write(const std::string& key, char kind, const std::string& text);
    bool Report(bool ok);

    void (*onRefused_)() = nullptr;
    bool refused_ = false;
};

}  // namespace platform
