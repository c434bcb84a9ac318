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

    // Every rig read so far, by name. A rig never changes once read, so a later engine of the
    // same program (a replay in the simulator) can take them over instead of reading them again.
    using Rigs = std::map<std::string, std::shared_ptr<const SkeletonData>>;
    const Rigs& rigs() const { return cache_; }
    void Adopt(const Rigs& rigs) { cache_.insert(rigs.begin(), rigs.end()); }
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    Rigs cache_;
};

}  // namespace platform
