#pragma once

#include <string>

#include "platform/Service.h"

namespace platform {

// The app's own folders: persistent data (kept across runs: the promotion video cache) and
// the temporary cache (the shared screenshot). On the desktop they follow the XDG rules,
// under "velmora"; tests point them at folders of their own. The folders are made when asked
// for, so a caller can write at once.
class AppFolders : public Service {
  public:
    AppFolders();

    std::string persistentDataPath() const;
    std::string temporaryCachePath() const;

    void SetPersistentDataPath(std::string path) { data_ = std::move(path); }
    void SetTemporaryCachePath(std::string path) { cache_ = std::move(path); }

  private:
    std::string data_;
    std::string cache_;
};

}  // namespace platform
