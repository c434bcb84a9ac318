#pragma once

#include <map>
#include <string>

#include "platform/Service.h"

namespace platform {

// The build's settings: the configuration server's address, the store and social pages, the
// advert unit ids and the push topic. None is a secret. They ship in assets/settings.json (a
// flat JSON object of texts); the same values are built in, so a missing or broken file
// leaves the game as shipped. Main thread only.
class Settings : public Service {
  public:
    Settings();

    // The value of a key, or the empty text for a key nobody set.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }

    // Reads a settings file over the current values. A file that cannot be read or is not an
    // object of texts changes nothing and is logged; returns whether it was taken.
    bool LoadFile(const std::string& path);
    // Takes the values of a JSON object of texts; returns false (and changes nothing) when the
    // text is not one. Pure: the fuzz targets call it.
    bool LoadText(const std::string& json);

    static std::string DefaultFile();

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
