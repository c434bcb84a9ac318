#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Service.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

// The rigs of assets/skeletons, loaded once by name ("hero_sword" reads hero_sword.json) and
// shared by every view that shows them.
class SkeletonLibrary : public Service {
  public:
    SkeletonLibrary();

    // The rig, or nullptr (and an error line in the log) when it is missing or malformed.
    std::shared_ptr<const SkeletonData> Get(const std::string& name);
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }

    // The rigs read so far, and a way to hand them to another engine's library, so that a
    // tool starting the game afresh many times (the simulator) reads each file once.
    const std::map<std::string, std::shared_ptr<const SkeletonData>>& loaded() const {
        return cache_;
    }
    void Put(const std::string& name, std::shared_ptr<const SkeletonData> data) {
        cache_[name] = std::move(data);
    }
    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> cache_;
};

}  // namespace platform
