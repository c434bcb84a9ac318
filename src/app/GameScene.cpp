#include "app/GameScene.h"

#include <string>

#include "app/CaptureWindow.h"
#include "app/TitleMotion.h"
#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "services/LoadingAdsPopup.h"
#include "ui/GamePlay.h"
#include "ui/LosePopup.h"
#include "ui/SaveNotice.h"
#include "ui/ScreensAdapter.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

// The largest group that is ever hit at once: three figures of the hero or of an enemy.
constexpr int kHitPoolSize = 3;
constexpr Vector2 kScreen{720, 1280};
const platform::Color kDim{0, 0, 0, 0};
constexpr Vector3 kCaptureRest{100, 0, 0};
// The popups' window on the solved level, in the popup body's units.
constexpr Vector2 kCaptureWindowAt{0, 146};
constexpr Vector2 kCaptureWindowSize{560, 268};
const platform::Color kFade{0.05f, 0.04f, 0.08f, 0};
// Texts on the popups' cream bodies.
const platform::Color kInk = platform::Color::FromBytes(86, 58, 120);

GameObject& Widget(Scene& scene, const char* name, Transform& parent, Vector2 size,
                   Vector2 at = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>(size);
    rect.SetAnchoredPosition(at);
    return object;
}

platform::Image& Picture(Scene& scene, const char* name, Transform& parent, Vector2 size,
                         Vector2 at = {}) {
    GameObject& object = Widget(scene, name, parent, size, at);
    return object.AddComponent<platform::Image>(platform::Sprite{name, size});
}

platform::Text& Label(Scene& scene, const char* name, Transform& parent, std::string text,
                      Vector2 at, int fontSize = 48) {
    GameObject& object = Widget(scene, name, parent, {600, 80}, at);
    return object.AddComponent<platform::Text>(std::move(text), fontSize);
}

platform::Button& Press(Scene& scene, const char* name, Transform& parent, Vector2 at,
                        Vector2 size = {240, 110}) {
    platform::Image& picture = Picture(scene, name, parent, size, at);
    return picture.gameObject().AddComponent<platform::Button>();
}

// A button of a popup that grows in with a prepared "Display" tween when the popup opens.
Transform& DisplayedButton(platform::Button& button) {
    Transform& t = button.transform();
    t.SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(t, 1.f, 0.3f)
        .SetEase(platform::Ease::OutBack)
        .SetId("Display")
        .SetAutoKill(false)
        .Pause();
    return t;
}

// Effects wait out of sight until their first play: a rig's resting pose is drawn, and
// every effect's animation ends fully transparent where it played.
constexpr Vector3 kParkedEffect{0, -100, 0};

platform::SkeletonView& Effect(Scene& scene, const char* name, Transform& parent, const char* rig) {
    auto data = platform::Engine::Current().Get<platform::SkeletonLibrary>().Get(rig);
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().SetPosition(kParkedEffect);
    return object.AddComponent<platform::SkeletonView>(data);
}

void BuildController(Scene& scene, GameScene::Parts& parts) {
    GameObject& root = scene.CreateObject("GameController");
    GameController& controller = root.AddComponent<GameController>();
    controller.levelParent = &scene.CreateObject("Levels", &root.transform()).transform();
    // The screenshot copy lives in the popups' level view (see Build); it takes no taps.
    Transform& effects = scene.CreateObject("Effects", &root.transform()).transform();
    for (int i = 0; i < kHitPoolSize; ++i) {
        controller.listHitBlueSkeleton.push_back(&Effect(scene, "HitBlue", effects, "fx_hit_blue"));
        controller.listHitRedSkeleton.push_back(&Effect(scene, "HitRed", effects, "fx_hit_red"));
    }
    controller.levelUpSkeleton = &Effect(scene, "LevelUp", effects, "fx_level_up");
    controller.mergeSkeleton = &Effect(scene, "Merge", effects, "fx_merge");
    auto& line =
        scene.CreateObject("WayLine", &root.transform()).AddComponent<platform::LineRenderer>();
    controller.wayLine = &line;
    controller.arrowObj = &scene.CreateObject("Arrow", &root.transform());
    controller.arrowObj->SetActive(false);
    auto& library = platform::Engine::Current().Get<platform::SkeletonLibrary>();
    controller.swordDataAsset = library.Get("hero_sword");
    controller.archeryDataAsset = library.Get("hero_archery");
    controller.spearDataAsset = library.Get("hero_spear");
    controller.maceDataAsset = library.Get("hero_mace");
    controller.shieldDataAsset = library.Get("hero_shield");
    controller.swordShieldDataAsset = library.Get("hero_swordshield");
    parts.controller = &controller;
}

void BuildMenu(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    UIController& ui = *parts.ui;
    GameObject& menu = Widget(scene, "Menu", canvas, kScreen);
    ui.menuObj = &menu;
    platform::Text& title = Label(scene, "Title", menu.transform(), "Velmora", {0, 380}, 120);
    title.SetColor(platform::Color::FromBytes(255, 214, 92));
    title.gameObject().AddComponent<TitleMotion>();
    ui.levelText = &Label(scene, "LevelText", menu.transform(), "", {0, 200});
    parts.playButton = &Press(scene, "PlayButton", menu.transform(), {0, -100});
    parts.playButton->onClick.AddListener([&ui] { ui.OnPlayButtonClick(); });
    parts.settingButton = &Press(scene, "SettingButton", menu.transform(), {-280, 560}, {100, 100});
    parts.settingButton->onClick.AddListener([&ui] { ui.OnSettingButtonClick(); });
    parts.soundButton = &Press(scene, "SoundButton", menu.transform(), {-280, 440}, {100, 100});
    parts.soundButton->onClick.AddListener([&ui] { ui.OnSoundButtonClick(); });
    ui.soundImage = parts.soundButton->gameObject().GetComponent<platform::Image>();
    ui.soundEnableSprite = {"sound_on", {100, 100}};
    ui.soundDisableSprite = {"sound_off", {100, 100}};
    // The settings group folds out under the settings button.
    Transform& sound = parts.soundButton->transform();
    sound.SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(sound, 1.f, 0.3f)
        .SetEase(platform::Ease::OutBack)
        .SetId("Out")
        .SetAutoKill(false)
        .Pause();
    platform::Tweens::Scale(sound, 0.f, 0.3f)
        .SetEase(platform::Ease::InBack)
        .SetId("In")
        .SetAutoKill(false)
        .Pause();
    ui.listSettingButton = {&sound};
}

void BuildGamePlay(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    GameObject& panel = Widget(scene, "GamePlay", canvas, kScreen);
    GamePlay& gamePlay = panel.AddComponent<GamePlay>();
    gamePlay.levelName = &Label(scene, "LevelName", panel.transform(), "Level 1", {0, 560});
    parts.skipLevelButton = &Press(scene, "SkipButton", panel.transform(), {250, 560}, {150, 90});
    parts.skipLevelButton->onClick.AddListener([] {
        if (GameController::instance) GameController::instance->OnSkipLevelButtonClick();
    });
    platform::Button& hint = Press(scene, "HintButton", panel.transform(), {-250, 560}, {150, 90});
    parts.ui->hintObj = hint.gameObject().GetComponent<platform::Image>();
    parts.ui->hintAdsIcon = &Picture(scene, "HintAdsIcon", hint.transform(), {40, 30}, {50, 30});
    panel.SetActive(false);
    parts.ui->gamePlay = &gamePlay;
    parts.gamePlay = &gamePlay;
}

// The four-slot strip of a popup: frames with icons, a tick and a lock on each, a bar.
void BuildStrip(Scene& scene, Transform& body, LevelStrip& strip) {
    GameObject& row = Widget(scene, "Strip", body, {600, 160}, {0, -80});
    strip.sliderIcon = &Widget(scene, "SliderIcon", row.transform(), {480, 20})
                            .AddComponent<platform::Slider>(0.f, 1.f, 0.f);
    strip.bgSmall = {"bg_small", {110, 110}};
    strip.bgBig = {"bg_big", {140, 140}};
    for (int n = 0; n < LevelStrip::kSlots; ++n) {
        const Vector2 at{-240.f + 160.f * n, 0};
        platform::Image& frame = Picture(scene, "Frame", row.transform(), {110, 110}, at);
        strip.tIcons.push_back(&frame);
        strip.icons.push_back(&Picture(scene, "Icon", frame.transform(), {90, 90}));
        GameObject& tick =
            Picture(scene, "Tick", frame.transform(), {40, 40}, {35, -35}).gameObject();
        GameObject& lock = Picture(scene, "Lock", frame.transform(), {50, 50}).gameObject();
        tick.SetActive(false);
        lock.SetActive(false);
        strip.ticks.push_back(&tick);
        strip.locks.push_back(&lock);
    }
}

platform::CanvasGroup& PopupBody(Scene& scene, GameObject& popup) {
    GameObject& body = Widget(scene, "Container", popup.transform(), {640, 1000});
    // Opaque: the live board stays out of sight behind an open popup.
    body.AddComponent<platform::Image>(platform::Sprite{"popup_body", {640, 1000}});
    return body.AddComponent<platform::CanvasGroup>(0.f);
}

void BuildWinPopup(Scene& scene, Transform& canvas, Transform& captureView, Transform& showAt,
                   GameScene::Parts& parts) {
    GameObject& popup = Widget(scene, "WinPopup", canvas, kScreen);
    WinPopup& win = popup.AddComponent<WinPopup>();
    win.container = &PopupBody(scene, popup);
    Transform& body = win.container->transform();
    CaptureWindow::Build(scene, body, *parts.captureCamera, kCaptureWindowAt, kCaptureWindowSize);
    win.levelPlay = &captureView.gameObject();
    win.boardShowLevel = &showAt;
    Picture(scene, "ribbon", body, {560, 120}, {0, 440});
    win.tittleText = &Label(scene, "Title", body, "Excellent!", {0, 446}, 64);
    win.iqText = &Label(scene, "IQ", body, "85", {0, 330});
    win.iqText->SetColor(kInk);
    BuildStrip(scene, body, win);
    win.highlightIcon = &Picture(scene, "HighlightIcon", body, {150, 150}).transform();
    win.highlightIcon->gameObject().SetActive(false);
    for (int level = 1; level <= SectionSettings::TotalLevel; ++level)
        win.listIconLevel.push_back({"icon_level_" + std::to_string(level), {90, 90}});
    win.iconUpdate = {"icon_update", {90, 90}};
    win.fxWin.push_back(
        &scene.CreateObject("FxWin", &body).AddComponent<platform::ParticleSystem>());
    // Confetti thrown from behind the ribbon, for as long as the popup stays.
    win.fxWin.back()->transform().SetLocalPosition({0, 430, 0});
    win.fxWin.back()->looping = true;
    win.fxWin.back()->burstCount = 24;
    win.fxWin.back()->emissionRate = 12;
    win.fxWin.back()->startLifetime = 2.2f;
    win.fxWin.back()->gameObject().SetActive(false);
    parts.winNextButton = &Press(scene, "NextButton", body, {0, -300});
    parts.winReplayButton = &Press(scene, "ReplayButton", body, {-200, -430}, {120, 120});
    parts.winHomeButton = &Press(scene, "HomeButton", body, {200, -430}, {120, 120});
    parts.winNextButton->onClick.AddListener([&win] { win.OnClickNextLevel(); });
    parts.winReplayButton->onClick.AddListener([&win] { win.OnClickButtonReplace(); });
    parts.winHomeButton->onClick.AddListener([&win] { win.OnClickBackToHome(); });
    win.listButton = {&DisplayedButton(*parts.winNextButton),
                      &DisplayedButton(*parts.winReplayButton),
                      &DisplayedButton(*parts.winHomeButton)};
    popup.SetActive(false);
    parts.ui->winPopup = &win;
    parts.winPopup = &win;
}

void BuildLosePopup(Scene& scene, Transform& canvas, Transform& captureView, Transform& showAt,
                    GameScene::Parts& parts) {
    GameObject& popup = Widget(scene, "LosePopup", canvas, kScreen);
    LosePopup& lose = popup.AddComponent<LosePopup>();
    lose.container = &PopupBody(scene, popup);
    Transform& body = lose.container->transform();
    CaptureWindow::Build(scene, body, *parts.captureCamera, kCaptureWindowAt, kCaptureWindowSize);
    lose.levelPlay = &captureView.gameObject();
    lose.boardShowLevel = &showAt;
    Picture(scene, "ribbon", body, {560, 120}, {0, 440});
    Label(scene, "Title", body, "Try again!", {0, 446}, 64);
    BuildStrip(scene, body, lose);
    parts.loseSkipButton = &Press(scene, "SkipButton", body, {0, -300});
    parts.loseReplayButton = &Press(scene, "ReplayButton", body, {0, -430});
    parts.loseSkipButton->onClick.AddListener([&lose] { lose.OnClickSkipLevel(); });
    parts.loseReplayButton->onClick.AddListener([&lose] { lose.OnReplaceButtonClick(); });
    lose.skipButton = &parts.loseSkipButton->gameObject();
    lose.replaceButton = &parts.loseReplayButton->gameObject();
    lose.skipButton->transform().SetLocalScale({0, 0, 0});
    lose.replaceButton->transform().SetLocalScale({0, 0, 0});
    popup.SetActive(false);
    parts.ui->losePopup = &lose;
    parts.losePopup = &lose;
}

void BuildOverlays(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    UIController& ui = *parts.ui;
    ui.panelPopup = &Picture(scene, "PanelPopup", canvas, kScreen);
    ui.panelPopup->SetColor(kDim);
    ui.panelPopup->gameObject().SetActive(false);

    GameObject& loading = Widget(scene, "PopupLoadingAds", canvas, kScreen);
    loading.AddComponent<platform::Image>(platform::Sprite{"loading", kScreen})
        .SetColor({0, 0, 0, 150.f / 255.f});
    Picture(scene, "Spinner", loading.transform(), {120, 120});
    parts.loadingAds = &loading.AddComponent<LoadingAdsPopup>();
    loading.SetActive(false);
    ui.popupLoadingAds = parts.loadingAds;

    // Last, so that it covers everything while the screen changes.
    ui.fadeScreen = &Picture(scene, "FadeScreen", canvas, kScreen);
    ui.fadeScreen->SetColor(kFade);
    ui.fadeScreen->gameObject().SetActive(false);
}

// A small line at the foot of the screen, over everything, while progress cannot be saved.
void BuildSaveNotice(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    GameObject& object = Widget(scene, "SaveNotice", canvas, {kScreen.x, 60}, {0, -610});
    parts.saveNotice = &object.AddComponent<SaveNotice>();
    parts.saveNotice->line =
        &Label(scene, "Line", object.transform(), std::string(SaveNotice::kText), {0, 0}, 28);
    parts.saveNotice->line->gameObject().SetActive(false);
}

}  // namespace

GameScene::Parts GameScene::Build(Scene& scene) {
    Parts parts;
    scene.BeginBatch();
    parts.camera = &platform::Camera::CreateMain(scene);
    parts.sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    parts.bridge = &scene.CreateObject("Bridge").AddComponent<Bridge>();
    BuildController(scene, parts);

    // The screenshot canvas, shown only while the solved level is captured; the popups show
    // the level's screenshot copy through its view.
    GameObject& captureCanvas = scene.CreateObject("CaptureCanvas");
    captureCanvas.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::ScreenSpaceOverlay,
                                                 5);
    parts.captureCanvasScaler = &captureCanvas.AddComponent<platform::CanvasScaler>(0.5f);
    captureCanvas.SetActive(false);
    parts.controller->captureCanvasScaler = parts.captureCanvasScaler;

    GameObject& canvasObject = scene.CreateObject("Canvas");
    parts.canvas = &canvasObject.AddComponent<platform::Canvas>(
        platform::Canvas::RenderMode::ScreenSpaceOverlay, 10);
    parts.canvasScaler = &canvasObject.AddComponent<platform::CanvasScaler>(0.5f);
    parts.controller->canvasScaler = parts.canvasScaler;
    Transform& canvas = canvasObject.transform();

    GameObject& uiObject = scene.CreateObject("UIController", &canvas);
    parts.ui = &uiObject.AddComponent<UIController>();
    parts.ui->captureCanvasObj = &captureCanvas;
    BuildMenu(scene, canvas, parts);
    BuildGamePlay(scene, canvas, parts);
    // The popups' view of the solved level holds the level's screenshot copy, and flies it in
    // so that its hero lands on the popup's board point, a little above the screen's centre.
    // At rest it stands well away from the board: the copy's enemies keep their watch, and
    // lying over the live board they would see the live hero.
    GameObject& captureRoot = scene.CreateObject("CaptureRoot");
    captureRoot.transform().SetPosition(kCaptureRest);
    Transform& captureView = scene.CreateObject("LevelPlay", &captureRoot.transform()).transform();
    captureView.gameObject().SetLayer(CaptureWindow::kLayer);
    parts.controller->captureParent = &captureView;
    parts.captureCamera = &CaptureWindow::BuildCamera(scene, kCaptureRest, *parts.camera);
    // The hero of the solved level lands in the middle of the capture camera's view.
    Transform& showAt = scene.CreateObject("BoardShowLevel").transform();
    showAt.SetPosition(kCaptureRest);
    BuildWinPopup(scene, canvas, captureView, showAt, parts);
    BuildLosePopup(scene, canvas, captureView, showAt, parts);
    BuildOverlays(scene, canvas, parts);
    parts.share = ShareScene::Build(scene, *parts.controller, *parts.winPopup, parts.captureCamera,
                                    parts.camera);
    parts.winPopup->listButton.push_back(&DisplayedButton(*parts.share.shareButton));
    BuildSaveNotice(scene, canvas, parts);
    parts.screens = &uiObject.AddComponent<ScreensAdapter>();
    parts.controller->screens = parts.screens;
    scene.EndBatch();
    return parts;
}
