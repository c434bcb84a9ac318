#pragma once

#include <string>

namespace platform {

// The persistent key-value store of the device: ints, floats and strings under string keys.
// A read of an absent key, or of a key that holds another type, yields the given default.
// A write returns false when the store failed to keep it.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;

    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;

    // Whether writes are kept. False once the store knows they are not (a settings file it
    // may only read, a write that failed): reads and writes then go on in memory for the rest
    // of the session, and the game tells the player that progress cannot be saved.
    virtual bool saves() const { return true; }
};

}  // namespace platform
