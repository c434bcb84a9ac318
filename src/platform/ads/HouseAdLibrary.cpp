/*
 * Picks one video from the server's list and makes sure it is on disk, reporting a path or an
 * error through the caller's callback. FetchNext requests the list, and TakeList parses it,
 * chooses an entry in rotation and either reports the cached file at once or downloads it. The
 * install function at the end gives one such library to both the primary and the backup network,
 * so they share its cache and its place in the rotation.
 */
#include "platform/ads/HouseAdLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/ads/HouseBackupNetwork.h"
#include "platform/ads/HousePrimaryNetwork.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/files/AppFolders.h"
#include "platform/http/Http.h"

namespace platform {

namespace {
constexpr size_t kMostListBytes = 64u << 10;
constexpr size_t kMostVideoBytes = 32u << 20;
constexpr double kVideoTimeout = 60;

struct Listed {
    std::string id;
    std::string url;
};

// Parsing runs with exceptions off: malformed text yields a discarded value, which is not an
// object, so it gives an empty list just as a wrong shape does. Bad entries are skipped singly and
// the rest kept.
std::vector<Listed> ParseList(const std::string& body) {
    std::vector<Listed> listed;
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("videos") || !json["videos"].is_array()) return listed;
    for (const auto& item : json["videos"]) {
        if (!item.is_object()) continue;
        auto id = item.find("id");
        auto url = item.find("url");
        if (id == item.end() || url == item.end() || !id->is_string() || !url->is_string())
            continue;
        if (!HouseAdLibrary::IsSafeId(id->get<std::string>())) continue;
        listed.push_back({id->get<std::string>(), url->get<std::string>()});
    }
    return listed;
}
}  // namespace

HouseAdLibrary::HouseAdLibrary(Http& http, std::string server, std::string cacheFolder)
    : http_(http), server_(std::move(server)), folder_(std::move(cacheFolder)) {}

bool HouseAdLibrary::IsSafeId(const std::string& id) {
    // The length is capped at 64 characters. Taking each as unsigned char matters, since isalnum
    // is undefined for negative values.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

void HouseAdLibrary::FetchNext(const std::string& unitId, Fetched done) {
    HttpRequest request;
    // The unit goes into the query unescaped, so one that fails the id check, such as "unit-1"
    // with its hyphen, is asked for as "default".
    request.url = server_ + "/ads?unit=" + (IsSafeId(unitId) ? unitId : std::string("default"));
    request.maxBytes = kMostListBytes;
    // Holding self keeps the library alive until the reply arrives. shared_from_this needs the
    // library to be owned by a shared_ptr already.
    http_.Get(request, [self = shared_from_this(), done](HttpResponse response) {
        self->TakeList(response, done);
    });
}

void HouseAdLibrary::TakeList(const HttpResponse& response, const Fetched& done) {
    if (!response.ok()) return done({}, "video list: " + response.Describe());
    const std::vector<Listed> listed = ParseList(response.body);
    if (listed.empty()) return done({}, "no video listed");
    // With three videos listed, successive loads take 0, 1, 2, then 0 again. The empty check above
    // also keeps the modulo from dividing by zero.
    const Listed& pick = listed[next_++ % listed.size()];
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    const std::string path = folder_ + "/" + pick.id + ".mp4";
    // The cache goes by id alone: a file already there is used even if the listed url has changed.
    if (std::filesystem::exists(path, ignored)) return done(path, {});
    HttpRequest video;
    video.url = pick.url;
    video.maxBytes = kMostVideoBytes;
    video.totalTimeoutSeconds = kVideoTimeout;
    http_.Download(video, path, [done, path](HttpResponse got) {
        if (!got.ok()) return done({}, "video: " + got.Describe());
        done(path, {});
    });
}

std::vector<std::string> HouseAdLibrary::CachedVideos() const {
    std::vector<std::string> videos;
    std::error_code error;
    // A missing folder sets the error and gives an end iterator, so the result is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.is_regular_file() && entry.path().extension() == ".mp4")
            videos.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(videos.begin(), videos.end());
    return videos;
}

void HouseAdLibrary::Forget(const std::string& path) const {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace platform

namespace platform {

std::shared_ptr<HouseAdLibrary> InstallHouseNetworks(Engine& engine, const std::string& server) {
    auto library = std::make_shared<HouseAdLibrary>(
        engine.Get<Http>(), server, engine.Get<AppFolders>().persistentDataPath() + "/house");
    auto& networks = engine.Get<RewardedVideo>();
    networks.SetBackend(std::make_unique<HousePrimaryNetwork>(library));
    networks.SetBackup(std::make_unique<HouseBackupNetwork>(library));
    return library;
}

}  // namespace platform
