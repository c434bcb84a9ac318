/*
 * Carries calls from game code to the advert, settings, URL and cross-promotion services. Awake
 * claims mInstance, and Update drains the queue that brings an earned reward from the advert's
 * callback to the main thread. Level reports end as log lines, and the page methods pass a stored
 * address to UrlOpener.
 */
#include "services/Bridge.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/config/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/url/UrlOpener.h"
#include "services/ShowAds.h"
#include "services/SingleInstance.h"
#include "services/ZMcrossinstall.h"

Bridge* Bridge::mInstance = nullptr;

Bridge* Bridge::instance() {
    return single_instance::Find(mInstance);
}

void Bridge::Awake() {
    if (!single_instance::Claim(mInstance, *this)) {
        // The flag keeps a bridge that lost the claim from running queued actions in Update.
        duplicate_ = true;
        return;
    }
}

void Bridge::Update() {
    if (!duplicate_) queue_->DrainUntilEmpty();
}

void Bridge::OnDestroy() {
    // Only the holder clears the pointer; the end of a duplicate must leave the live bridge in
    // place.
    if (mInstance == this) mInstance = nullptr;
}

std::string Bridge::GetLevelByInt(int lv) {
    std::string text = std::to_string(lv);
    // Only 0 to 9 get the leading zero: 7 gives "07", while 12 and -3 stay as they are.
    return lv >= 0 && lv < 10 ? "0" + text : text;
}

void Bridge::ShowReward(Action e) {
    if (!e) return;
    ShowAds* ads = ShowAds::Instance();
    if (!ads) return;
    // The listener holds the queue weakly and does not capture the bridge. Once the queue is gone,
    // lock() gives null and the reward is dropped.
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    auto success = std::make_shared<ShowAds::SuccessEvent>();
    success->AddListener([queue, e = std::move(e)] {
        if (auto q = queue.lock()) q->Enqueue(e);
    });
    ads->ShowAd(std::move(success));
}

void Bridge::ShowRewardForSkipLevel(Action e, int lv) {
    // Logged before the request, so the line appears even when no video is shown.
    platform::Log::Info("Show Reward Skip level " + GetLevelByInt(lv));
    ShowReward(std::move(e));
}

void Bridge::Report(const char* what, int lv) {
    platform::Log::Info(std::string(what) + " " + GetLevelByInt(lv));
}

void Bridge::ButtonHintAvailable(int lv) {
    Report("ButtonHintAvailable", lv);
}
void Bridge::ButtonSkipAvailable(int lv) {
    Report("ButtonSkipAvailable", lv);
}
void Bridge::ButtonHintOffIn(int lv) {
    Report("ButtonHintOffIn", lv);
}
void Bridge::ButtonSkipOffIn(int lv) {
    Report("ButtonSkipOffIn", lv);
}
void Bridge::SendEventLoadLevel(int lv) {
    Report("Load", lv);
}
void Bridge::SendEventCompleteLevel(int lv) {
    Report("Complete", lv);
}
void Bridge::SendEventFailLevel(int lv) {
    Report("Fail", lv);
}
void Bridge::SendEventWatchHintLevel(int lv) {
    Report("Watch Hint", lv);
}

std::string Bridge::Page(const char* setting) {
    // The page fields are initialised through this call, so the current Engine and its Settings
    // must be ready before a Bridge is constructed.
    return platform::Engine::Current().Get<platform::Settings>().Get(setting);
}

void Bridge::OpenPage(const std::string& url) {
    platform::Engine::Current().Get<platform::UrlOpener>().Open(url);
}

void Bridge::OpenRate() {
    OpenPage(storePageUrl);
}
void Bridge::MoreGame() {
    OpenPage(developerPageUrl);
}
void Bridge::OpenInstagram() {
    OpenPage(instagramPageUrl);
}
void Bridge::Facebook() {
    OpenPage(facebookPageUrl);
}
void Bridge::Youtube() {
    OpenPage(youtubeChannelUrl);
}
void Bridge::Twitter() {
    OpenPage(twitterPageUrl);
}

void Bridge::ShowCrossAds(platform::RectTransform* container, float delayShow) {
    platform::Log::Info("ShowCrossAds");
    if (!container) return;
    float factor = 1;
    // Layouts are made for 1280 wide (landscape) or 720 wide (portrait) references.
    if (auto* scaler = container->gameObject().GetComponentInParent<platform::CanvasScaler>()) {
        const platform::Vector2 reference = scaler->referenceResolution();
        // A reference of 1920 x 1080 is landscape and gives 1920 / 1280 = 1.5; 1080 x 1920 gives
        // 1080 / 720 = 1.5. A square one counts as portrait. A height of 0 would divide by zero,
        // so the factor then stays 1.
        if (reference.y > 0)
            factor = reference.x / reference.y > 1 ? reference.x / 1280 : reference.x / 720;
    }
    container->transform().SetLocalScale({factor, factor, factor});
    // The container's placeholder picture is for the editor only.
    if (auto* image = container->gameObject().GetComponent<platform::Image>())
        image->enabled = false;
    // The scale and the hidden placeholder are already applied by now, even when there is no view
    // to move in.
    if (ZMcrossinstall* cross = ZMcrossinstall::Instance())
        cross->ShowCrossAds(&container->transform(), delayShow);
}

void Bridge::HideCrossAds() {
    if (ZMcrossinstall* cross = ZMcrossinstall::Instance()) cross->HideAds();
}
