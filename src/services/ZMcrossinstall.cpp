/*
 * Keeps a persistent list of promoted games with a cached video for each, and shows one of them at
 * random in the TV frame. A new list goes from InitCrossAds through the queue to ParseCrossAds,
 * which downloads what is missing; an entry is saved once its video has arrived. ShowCrossAds
 * reads the store and the disk, not listCrossInfo, so videos from an earlier run can appear before
 * any list is received. The view is built in Start, and until then showing and hiding do nothing
 * to it.
 */
#include "services/ZMcrossinstall.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/files/AppFolders.h"
#include "platform/http/Http.h"
#include "platform/http/Reachability.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/url/UrlOpener.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTextures.h"
#include "services/CrossAdsList.h"
#include "services/CrossAdsPrefab.h"
#include "services/SingleInstance.h"

using platform::Engine;
using platform::Log;

ZMcrossinstall* ZMcrossinstall::instance = nullptr;

namespace {
// The store holds the number of slots under the first key and one JSON entry per slot under the
// second key plus its index: adsInfor0, adsInfor1 and so on.
constexpr const char* kTotalKey = "CROSS_TOTAL";
constexpr const char* kEntryKey = "adsInfor";
constexpr float kPopIn = 0.35f;
// 32 shifted left by 20 bits is 33,554,432 bytes, or 32 MiB for one video.
constexpr size_t kMostVideoBytes = 32u << 20;
constexpr double kVideoTimeout = 120;

platform::KeyValueStore& Store() {
    return Engine::Current().prefs();
}

// The error_code overload does not throw on a file system error; a path that cannot be examined
// counts as absent.
bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

void Remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
}  // namespace

ZMcrossinstall* ZMcrossinstall::Instance() {
    return single_instance::Find(instance);
}

void ZMcrossinstall::Awake() {
    if (!single_instance::Claim(instance, *this)) {
        duplicate_ = true;
        return;
    }
}

void ZMcrossinstall::Start() {
    if (duplicate_) return;
    // A player already on the object is reused, which lets the scene supply its own.
    videoPlayer = gameObject().GetComponent<platform::VideoPlayer>();
    if (!videoPlayer) videoPlayer = &gameObject().AddComponent<platform::VideoPlayer>();
    videoPlayer->isLooping = true;
    // The view's screen image uses the same texture name; that shared name is what brings the
    // picture into the frame.
    videoPlayer->targetTexture = CrossAdsPrefab::kVideoTexture;
    videoPlayer->errorReceived = [this](const std::string& error) {
        Log::Warning("cross promotion video cannot play: " + error);
        DropBrokenVideo();
    };
    platform::GameObject& canvas = scene().CreateObject("CanvasTemplate", &transform());
    canvas.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::ScreenSpaceOverlay, 20);
    crossAdsPrefab = &CrossAdsPrefab::Instantiate(canvas.transform());
    Log::Info("spawn crossAdsPrefab");
    tv = crossAdsPrefab->tv;
    txtShowName = crossAdsPrefab->txtShowName;
    obcrossinstall = crossAdsPrefab->obcrossinstall;
    tvcg = tv->gameObject().GetComponent<platform::CanvasGroup>();
    if (auto* frame = tv->gameObject().GetComponent<platform::Image>()) frame->SetNativeSize();
    tv->SetLocalScale({0, 0, 0});
    tvcg->SetAlpha(0);
    // Must come after the pointers above are set, because HideAds uses tv and obcrossinstall once
    // crossAdsPrefab is there.
    HideAds();
}

void ZMcrossinstall::Update() {
    if (!duplicate_) queue_->DrainUntilEmpty();
}

void ZMcrossinstall::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int ZMcrossinstall::CrossAdsTotal() {
    return Store().GetInt(kTotalKey, 0);
}

void ZMcrossinstall::SetCrossAdsTotal(int total) {
    Store().SetInt(kTotalKey, total);
}

// An empty slot, whether unwritten or emptied by DropBrokenVideo, gives nullopt quietly; text that
// does not parse gives nullopt with an error in the log.
std::optional<AdsInfor> ZMcrossinstall::AdsInfo_Load(int index) {
    const std::string text = Store().GetString(kEntryKey + std::to_string(index), "");
    if (text.empty()) return std::nullopt;
    auto entry = AdsInfor::ParseJson(text);
    if (!entry) Log::Error("cant load Ads infor");
    return entry;
}

void ZMcrossinstall::AdsInfor_Save(const AdsInfor& adsInfor, int index) {
    // Every write of the store is its own transaction, so the entry is on disk once this returns.
    Store().SetString(kEntryKey + std::to_string(index), adsInfor.ToJson());
}

// The file name depends on the ID alone, not on the slot: ID 7 gives "cache7.mp4" directly in the
// persistent data folder.
std::string ZMcrossinstall::GetCachePath(const AdsInfor& adsInfor) {
    return Engine::Current().Get<platform::AppFolders>().persistentDataPath() + "/cache" +
           std::to_string(adsInfor.ID) + ".mp4";
}

void ZMcrossinstall::InitCrossAds(const std::string& item) {
    Log::Info("InitCrossAds");
    queue_->Enqueue([this, item] { ParseCrossAds(item); });
}

void ZMcrossinstall::ParseCrossAds(const std::string& item) {
    if (item.empty()) return;
    CrossAdsList parsed = CrossAdsList::Parse(item);
    for (const std::string& line : parsed.skipped) Log::Warning(line);
    listCrossInfo = std::move(parsed.entries);
    // A list without a single usable entry leaves the stored total and slots alone, so the earlier
    // promotions can still be shown.
    if (listCrossInfo.empty()) return;
    // The total is written before the downloads end, so a slot below it may still be empty or hold
    // an older entry; readers check each one. When a list shrinks from 5 to 3, slots 3 and 4 stay
    // in the store but are no longer read.
    SetCrossAdsTotal(static_cast<int>(listCrossInfo.size()));
    const auto& videos = Engine::Current().Get<platform::VideoTextures>();
    for (size_t i = 0; i < listCrossInfo.size(); ++i) {
        const AdsInfor& entry = listCrossInfo[i];
        const int index = static_cast<int>(i);
        const std::string path = GetCachePath(entry);
        const std::optional<AdsInfor> stored = AdsInfo_Load(index);
        // A cached file that does not play (cut by a crash of an older version, damaged on
        // disk) counts as missing: it is removed and fetched again.
        if (stored && stored->ID == entry.ID && Exists(path) && videos.IsPlayable(path)) continue;
        if (Exists(path)) Remove(path);
        Download(entry, index);
    }
}

// Fetches one video to its cache path and then fills the slot. The callback holds copies of the
// entry and index, since listCrossInfo may have been replaced by the time it runs. A failed
// download leaves the slot as it was.
void ZMcrossinstall::Download(const AdsInfor& entry, int index) {
    if (entry.videoUrl.empty()) return;
    platform::HttpRequest request;
    request.url = entry.videoUrl;
    request.maxBytes = kMostVideoBytes;
    request.totalTimeoutSeconds = kVideoTimeout;
    Log::Info("Downloading!" + entry.videoUrl);
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    Engine::Current().Get<platform::Http>().Download(
        request, GetCachePath(entry), [queue, entry, index](platform::HttpResponse response) {
            if (!response.ok()) {
                Log::Info("download error" + response.Describe());
                return;
            }
            if (auto q = queue.lock())
                q->Enqueue([entry, index] {
                    AdsInfor_Save(entry, index);
                    Log::Info("File Saved!");
                });
        });
}

void ZMcrossinstall::ShowCrossAds(platform::Transform* containter, float delay) {
    // The container is brought to the front even when there is no view to put in it.
    if (containter) containter->SetAsLastSibling();
    if (!crossAdsPrefab || !tv || !containter) return;
    if (!clickAttached_) {
        crossAdsPrefab->OnClickCross = [this] { LoadLinkGame(); };
        clickAttached_ = true;
    }
    platform::Transform& view = crossAdsPrefab->transform();
    // With false the view keeps its local values instead of its place in the world; the next lines
    // then reset its position and rotation within the container.
    view.SetParent(containter, false);
    view.SetLocalPosition({0, 0, 0});
    view.SetLocalEulerAngles({0, 0, 0});
    // Back to the start of the pop-in before the view is activated, so the frame does not appear
    // at the size left by the previous show.
    tv->SetLocalScale({0, 0, 0});
    tvcg->SetAlpha(0);
    tv->SetLocalPosition({0, 0, 0});
    crossAdsPrefab->gameObject().SetActive(true);

    std::vector<AdsInfor> candidates;
    for (int i = 0; i < CrossAdsTotal(); ++i) {
        std::optional<AdsInfor> entry = AdsInfo_Load(i);
        if (entry && Exists(GetCachePath(*entry))) candidates.push_back(*entry);
    }
    if (candidates.empty()) return;
    // Both bounds are inclusive: three candidates give 0 to 2. The empty case has to return
    // earlier, because size() - 1 would wrap around at zero.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    input = candidates[pick(random_)];
    const std::string path = GetCachePath(*input);
    if (!Exists(path)) return;
    videoPlayer->Stop();
    videoPlayer->url = path;
    // A pop-in still waiting out its delay is replaced, so it does not fire in addition to the new
    // one.
    StopSequence(popIn_);
    popIn_ = StartSequence(IEPopIn(delay));
}

platform::Sequence ZMcrossinstall::IEPopIn(float delay) {
    co_await platform::WaitForSeconds(delay);
    PopIn();
}

// Activates the holder and the frame, then runs scale and fade side by side for 0.35 s. The curve
// peaks at 1.12 after 70% of that, about 0.245 s, and settles at 1.
void ZMcrossinstall::PopIn() {
    obcrossinstall->SetActive(true);
    obcrossinstall->transform().SetLocalScale({1, 1, 1});
    tv->gameObject().SetActive(true);
    platform::Tweens::Scale(*tv, 1.f, kPopIn).SetEase(crossAdsPrefab->curveIn);
    platform::Tweens::Fade(*tvcg, 1.f, kPopIn).SetEase(platform::Ease::InQuad);
    videoPlayer->Play();
    // Written at each pop-in, which also replaces a "Connect Internet!" left by an earlier tap.
    txtShowName->SetText(input ? input->NameGame : std::string());
}

// Opens the page of the entry picked last. Without a network the name line shows a hint, which
// stays until the next pop-in.
void ZMcrossinstall::LoadLinkGame() {
    if (!input) return;
    if (Engine::Current().Get<platform::Reachability>().HasNetwork())
        Engine::Current().Get<platform::UrlOpener>().Open(input->GameUrl);
    else
        txtShowName->SetText("Connect Internet!");
}

void ZMcrossinstall::HideAds() {
    // The one check covers tv and obcrossinstall too, as Start sets all three together.
    if (!crossAdsPrefab) return;
    crossAdsPrefab->gameObject().SetActive(false);
    tv->gameObject().SetActive(false);
    obcrossinstall->SetActive(false);
    // Nobody sees it: no need to go on decoding.
    if (videoPlayer) videoPlayer->Pause();
}

// Runs when the player reports an error. It deletes the file of the current entry and empties
// every slot below the total with that ID, so ShowCrossAds passes over it and the next list that
// names it downloads the video again.
void ZMcrossinstall::DropBrokenVideo() {
    if (!input) return;
    Remove(GetCachePath(*input));
    for (int i = 0; i < CrossAdsTotal(); ++i) {
        std::optional<AdsInfor> entry = AdsInfo_Load(i);
        if (entry && entry->ID == input->ID) Store().SetString(kEntryKey + std::to_string(i), "");
    }
    HideAds();
}
