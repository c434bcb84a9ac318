#include "services/LoadingAdsPopup.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "services/Bridge.h"

namespace {
bool VideoAvailable() {
    const Bridge* bridge = Bridge::instance();
    return bridge && bridge->isAvailableVideoAds();
}
}  // namespace

void LoadingAdsPopup::OnOpen(LoadingVideoType type) {
    if (VideoAvailable()) return;
    // A close still pending from the last opening must not hide this one.
    StopAllSequences();
    gameObject().SetActive(true);
    countCheck = 0;
    isOpen = true;
    CheckVideoAds();
    if (Bridge* bridge = Bridge::instance()) bridge->ReloadVideo();
    currentType = type;
}

void LoadingAdsPopup::OnClose() {
    if (!isOpen) return;
    // A hidden popup cannot run its delay (sequences stop with their object): close it now.
    if (!gameObject().activeInHierarchy()) {
        Hide();
        return;
    }
    StartSequence(IEClose());
}

platform::Sequence LoadingAdsPopup::IEClose() {
    co_await platform::WaitForSeconds(kCloseDelay);
    Hide();
}

void LoadingAdsPopup::Hide() {
    gameObject().SetActive(false);
    isOpen = false;
}

void LoadingAdsPopup::CheckVideoAds() {
    // One check at a time: a second opening restarts the count instead of doubling it.
    auto& repeater = platform::Engine::Current().Get<platform::Repeater>();
    repeater.Stop(check_);
    CheckAvailableVideoAds();
    check_ = repeater.Start(
        *this, [this] { CheckAvailableVideoAds(); }, kCheckInterval, kCheckInterval);
}

void LoadingAdsPopup::CheckAvailableVideoAds() {
    ++countCheck;
    if (countCheck > 2) {
        OnClose();
        platform::Engine::Current().Get<platform::Repeater>().Stop(check_);
        return;
    }
    if (VideoAvailable()) OnClose();
}

bool LoadingAdsPopup::checking() const {
    return platform::Engine::Current().Get<platform::Repeater>().IsRunning(check_);
}
