#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WorkerPool.h"

namespace platform {

class Http;
struct HttpResponse;

// Our own advert network's videos: the configuration server lists them (GET
// <server>/ads?unit=U answers {"videos": [{"id": "house1", "url": "..."}]}), and each is
// downloaded once into the house cache folder as "<id>.mp4". The network's callbacks run on
// its own thread, as a real network's SDK calls back on its own. Made as a shared object: a
// download that ends after the network is gone still finds it.
class HouseAdLibrary : public std::enable_shared_from_this<HouseAdLibrary> {
  public:
    using Fetched = std::function<void(const std::string& path, const std::string& error)>;

    HouseAdLibrary(Http& http, std::string server, std::string cacheFolder);

    // Runs a network callback on the network's thread. The callback must not hold the
    // library (its thread would end up waiting for itself).
    void Post(std::function<void()> callback) { callbacks_.Post(std::move(callback)); }
    // Makes sure the next listed video is on disk; `done` runs on a worker thread.
    void FetchNext(const std::string& unitId, Fetched done);
    // The videos earlier loads left on disk, this run's or an earlier run's.
    std::vector<std::string> CachedVideos() const;
    // A cached video that would not play is removed, so the next load fetches it again.
    void Forget(const std::string& path) const;

    // Ids name files: only letters, digits and "_" are taken (never "../" or a slash).
    static bool IsSafeId(const std::string& id);

    bool pauseWhileShowing = false;

  private:
    void TakeList(const HttpResponse& response, const Fetched& done);

    Http& http_;
    std::string server_;
    std::string folder_;
    std::atomic<unsigned> next_{0};
    WorkerPool callbacks_{1};
};

}  // namespace platform

namespace platform {

class Engine;

// Makes our house network the engine's primary and backup rewarded-video networks, fetching
// from `server` and caching in "<persistent data>/house". Returns the shared library.
std::shared_ptr<HouseAdLibrary> InstallHouseNetworks(Engine& engine, const std::string& server);

}  // namespace platform
