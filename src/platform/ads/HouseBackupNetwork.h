#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdNetworks.h"

namespace platform {

class HouseAdLibrary;

// Our own network as the backup one: it needs no server at show time, because it plays a
// house video that an earlier load left on disk. A placement is ready when there is one.
// Its finished report runs on the network's own thread.
class HouseBackupNetwork : public BackupAdNetwork {
  public:
    explicit HouseBackupNetwork(std::shared_ptr<HouseAdLibrary> library);

    void Initialize(const std::string& gameId, bool testMode, Finished onFinished) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    int shows() const { return shows_; }

  private:
    std::shared_ptr<HouseAdLibrary> library_;
    Finished onFinished_;
    int shows_ = 0;
    unsigned next_ = 0;
};

}  // namespace platform
