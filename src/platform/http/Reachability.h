#pragma once

#include <functional>

#include "platform/Service.h"

namespace platform {

// Whether the device has any network connection at all (not whether a server answers). On
// Linux: some interface besides the loopback one is up. Tests set their own answer.
class Reachability : public Service {
  public:
    bool HasNetwork() const;
    void SetProbe(std::function<bool()> probe) { probe_ = std::move(probe); }

  private:
    std::function<bool()> probe_;
};

}  // namespace platform
