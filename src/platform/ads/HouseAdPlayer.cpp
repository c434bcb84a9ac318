/*
 * Builds the advert's screen from scene objects, plays the video on it and reports how it ended.
 * Open prepares the root object and the pause, then Build adds the widgets and starts playback.
 * The end of the video, a playback error and the close button all lead to Finish, where the first
 * to arrive wins. Finish destroys the root object, and OnDestroy then gives the game its time
 * scale back.
 */
#include "platform/ads/HouseAdPlayer.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

namespace {
constexpr Vector2 kScreen{720, 1280};
constexpr Vector2 kVideo{720, 405};  // 16:9 across the screen's width
// The black screen reaches past the layout's 720 x 1280, so a taller or wider screen (a
// phone of 9:19.5) shows no strip of the game around it.
constexpr Vector2 kBackdrop{kScreen.x * 2, kScreen.y * 2};

GameObject& Widget(Scene& scene, const char* name, Transform& parent, Vector2 size, Vector2 at) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<RectTransform>(size).SetAnchoredPosition(at);
    return object;
}
}  // namespace

HouseAdPlayer& HouseAdPlayer::Open(Scene& scene, const std::string& videoPath, Events events,
                                   bool pauseGame) {
    GameObject& root = scene.CreateObject("HouseAd");
    root.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay, kSortingOrder);
    root.AddComponent<CanvasScaler>(0.5f);
    auto& ad = root.AddComponent<HouseAdPlayer>();
    ad.events_ = std::move(events);
    // The pause and the events are in place before Build, because playback may fail inside it and
    // Finish then needs both. The old scale is read before it is set to zero.
    if (pauseGame) {
        Time& time = Engine::Current().time();
        ad.savedTimeScale_ = time.timeScale();
        time.SetTimeScale(0);
        ad.paused_ = true;
    }
    ad.Build(videoPath);
    // A video that failed during Build has already reported, so opened must not follow.
    if (ad.ended_) return ad;
    if (ad.events_.opened) ad.events_.opened();
    return ad;
}

void HouseAdPlayer::Build(const std::string& videoPath) {
    Scene& s = scene();
    Transform& root = transform();
    // The black screen takes every press, so the game under the advert gets none.
    Widget(s, "Backdrop", root, kBackdrop, {}).AddComponent<Image>().SetColor({0, 0, 0, 1});
    Widget(s, "Video", root, kVideo, {}).AddComponent<Image>(Sprite{kTexture, kVideo});
    // A 9:19.5 phone shows about 650 of the layout's 720 units across: the countdown and the
    // close button stay inside that.
    GameObject& label = Widget(s, "Countdown", root, {400, 70}, {-90, 580});
    countdown = &label.AddComponent<Text>("", 36);
    countdown->SetAlignment(Text::Alignment::MiddleLeft);
    // Half of the 650 visible units is 325. The button reaches 260 + 45 = 305 on the right, and
    // the label -90 - 200 = -290 on the left.
    GameObject& close = Widget(s, "CloseButton", root, {90, 90}, {260, 580});
    close.AddComponent<Image>(Sprite{"house_ad_close", {90, 90}})
        .SetColor({0.2f, 0.2f, 0.2f, 0.8f});
    closeButton = &close.AddComponent<Button>();
    closeButton->onClick.AddListener([this] { OnClickClose(); });
    Widget(s, "X", close.transform(), {90, 90}, {}).AddComponent<Text>("X", 48);

    player = &gameObject().AddComponent<VideoPlayer>();
    player->url = videoPath;
    player->targetTexture = kTexture;
    // Handlers are set before Play so that an immediate failure is not missed.
    player->loopPointReached = [this] { Finish(events_.watched); };
    player->errorReceived = [this](const std::string& error) {
        // The wrapper carries the error text into a callback without arguments. It is never empty
        // itself, so it has to test failed on its own.
        Finish([this, error] {
            if (events_.failed) events_.failed(error);
        });
    };
    player->Play();
}

void HouseAdPlayer::Update() {
    if (ended_ || !player) return;
    // Rounded up, so 11.2 seconds left shows 12, and 0 appears only at the end.
    const double left = std::max(0.0, player->length() - player->time());
    countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))));
}

void HouseAdPlayer::OnClickClose() {
    Finish(events_.closedEarly);
}

void HouseAdPlayer::Finish(const std::function<void()>& report) {
    if (ended_) return;
    // Set before Stop and the report, so a callback that leads back here returns at once. Destroy
    // comes last because the report may live in this component's events_.
    ended_ = true;
    if (player) player->Stop();
    if (report) report();
    scene().Destroy(gameObject());
}

void HouseAdPlayer::OnDestroy() {
    // Restoring here rather than in Finish also covers the object being destroyed in some other
    // way.
    if (paused_) Engine::Current().time().SetTimeScale(savedTimeScale_);
    paused_ = false;
}

}  // namespace platform
