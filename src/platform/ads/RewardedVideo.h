#pragma once

#include <memory>

#include "platform/Service.h"
#include "platform/ads/AdNetworks.h"

namespace platform {

class Http;

// The engine's rewarded-video networks: the primary one, the backup one and the analytics
// service, as the build plugs them in (none of them has a video until one does: see
// NoAdNetwork; the game plugs in its house network, see HouseAdNetwork). Main thread only.
class RewardedVideo : public Service {
  public:
    RewardedVideo();

    // The primary network (none restores the empty one).
    void SetBackend(std::unique_ptr<PrimaryAdNetwork> network);
    void SetBackup(std::unique_ptr<BackupAdNetwork> network);
    void SetAnalytics(std::unique_ptr<AppAnalytics> analytics);

    PrimaryAdNetwork& primary() { return *primary_; }
    BackupAdNetwork& backup() { return *backup_; }
    AppAnalytics& analytics() { return *analytics_; }

  private:
    [[maybe_unused]] Http& http_;
    std::unique_ptr<PrimaryAdNetwork> primary_;
    std::unique_ptr<BackupAdNetwork> backup_;
    std::unique_ptr<AppAnalytics> analytics_;
};

}  // namespace platform
