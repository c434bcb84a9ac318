#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "services/AdsInfor.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
class VideoPlayer;
}  // namespace platform
class CrossAdsPrefab;

// The cross-promotion: other games of the maker, each with a short video in a TV frame and
// its name; a tap opens that game's store page. The list comes from remote configuration;
// each game's video is downloaded once into the data folder ("cache<ID>.mp4") and only a game
// whose video is on disk is shown, so the promotion works offline from what earlier runs got.
// There is one view for the whole app: each show moves it into the calling screen.
class ZMcrossinstall : public platform::Component {
  public:
    static ZMcrossinstall* instance;
    static ZMcrossinstall* Instance();

    platform::VideoPlayer* videoPlayer = nullptr;
    CrossAdsPrefab* crossAdsPrefab = nullptr;
    platform::Transform* tv = nullptr;
    platform::GameObject* obcrossinstall = nullptr;
    platform::Text* txtShowName = nullptr;
    platform::CanvasGroup* tvcg = nullptr;
    std::vector<AdsInfor> listCrossInfo;  // parsed from the remote list in this run
    std::optional<AdsInfor> input;        // shown last: what a tap opens

    platform::MainThreadQueue& ExecuteOnMainThread() { return *queue_; }

    // Any thread: takes the remote list ("ad_inhouse") and queues its parsing and downloads.
    void InitCrossAds(const std::string& item);
    void ShowCrossAds(platform::Transform* containter, float delay);
    void HideAds();
    void LoadLinkGame();

    static int CrossAdsTotal();
    static void SetCrossAdsTotal(int total);
    static std::optional<AdsInfor> AdsInfo_Load(int index);
    static void AdsInfor_Save(const AdsInfor& adsInfor, int index);
    static std::string GetCachePath(const AdsInfor& adsInfor);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ParseCrossAds(const std::string& item);
    void Download(const AdsInfor& entry, int index);
    platform::Sequence IEPopIn(float delay);
    void PopIn();
    void DropBrokenVideo();

    std::shared_ptr<platform::MainThreadQueue> queue_ =
        std::make_shared<platform::MainThreadQueue>();
    platform::SequenceHandle popIn_{};
    std::mt19937 random_{std::random_device{}()};  // which cached game a show picks
    bool duplicate_ = false;
    bool clickAttached_ = false;
};
