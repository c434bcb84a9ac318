#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MainThreadQueue.h"
#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
}

// The one way from game code to the outside services: rewarded videos, the store and social
// pages, and the level-progress reports (written to the log; no analytics service gets them).
// One bridge per app: the first to wake becomes mInstance, any later one destroys its own
// object. A reward may be earned on the advert network's thread; it is only queued there, and
// the bridge runs it on the main thread in its next Update.
class Bridge : public platform::Component {
  public:
    using Action = std::function<void()>;

    static Bridge* mInstance;
    // The live bridge; looks for one in the scene when none has woken yet.
    static Bridge* instance();

    // Store and social pages: settings of the build (assets/settings.json).
    std::string storePageUrl = Page("storePageUrl");
    std::string developerPageUrl = Page("developerPageUrl");
    std::string instagramPageUrl = Page("instagramPageUrl");
    std::string facebookPageUrl = Page("facebookPageUrl");
    std::string youtubeChannelUrl = Page("youtubeChannelUrl");
    std::string twitterPageUrl = Page("twitterPageUrl");

    // Filled from any thread, emptied on the main thread every frame, oldest first; what the
    // actions queue while it is being emptied runs in the same frame.
    platform::MainThreadQueue& ExecuteOnMainThread() { return *queue_; }

    // A level number as the reports write it: two digits at least ("07", "12", "65").
    static std::string GetLevelByInt(int lv);

    // Asks for a rewarded video; `e` runs once on the main thread if its reward is earned,
    // and never if no video is shown or it is abandoned.
    void ShowReward(Action e);
    void ShowRewardForSkipLevel(Action e, int lv);
    // There is never a video ready to show at once, so the waiting popup always opens.
    bool isAvailableVideoAds() const { return false; }
    // Asks the network for a fresh video; the network reloads by itself, so nothing to do.
    void ReloadVideo() {}

    // Availability signals and level-progress reports: one log line each.
    void ButtonHintAvailable(int lv);
    void ButtonSkipAvailable(int lv);
    void ButtonHintOffIn(int lv);
    void ButtonSkipOffIn(int lv);
    void SendEventLoadLevel(int lv);
    void SendEventCompleteLevel(int lv);
    void SendEventFailLevel(int lv);
    void SendEventWatchHintLevel(int lv);

    // Cross-promotion: scales the container to the screen's layout and moves the one view into
    // it, shown `delayShow` seconds later; or hides the view.
    void ShowCrossAds(platform::RectTransform* container, float delayShow);
    void HideCrossAds();

    // Pages.
    void OpenRate();
    void MoreGame();
    void OpenInstagram();
    void Facebook();
    void Youtube();
    void Twitter();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static std::string Page(const char* setting);
    static void Report(const char* what, int lv);
    static void OpenPage(const std::string& url);

    // Shared with the reward listeners: a reward that comes after the bridge is gone lands
    // in a queue nobody drains, instead of in freed memory.
    std::shared_ptr<platform::MainThreadQueue> queue_ =
        std::make_shared<platform::MainThreadQueue>();
    bool duplicate_ = false;
};
