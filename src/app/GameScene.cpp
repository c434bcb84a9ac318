#include "app/GameScene.h"

#include <functional>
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
#include "platform/ui/EdgeAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "services/CrossAdsEvent.h"
#include "services/LoadingAdsPopup.h"
#include "services/ServiceControl.h"
#include "services/ShowAds.h"
#include "services/ZMcrossinstall.h"
#include "specials/TapGesture.h"
#include "ui/BaseButton.h"
#include "ui/BoardFit.h"
#include "ui/GamePlay.h"
#include "ui/HintPopup.h"
#include "ui/LevelCellView.h"
#include "ui/LevelHint.h"
#include "ui/LevelRowCellView.h"
#include "ui/ListLevel.h"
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
constexpr float kTopBar = 150;     // the in-game and level select top bars, canvas units
constexpr float kBarWidth = 1100;  // wide enough for a 3:4 screen's canvas
constexpr float kLevelCellSpacing = 220;
constexpr float kPopupDim = 190.f / 255.f;
const platform::Color kSelectBackground = platform::Color::FromBytes(58, 92, 128);
// The popups' window on the solved level, in the popup body's units.
constexpr Vector2 kCaptureWindowAt{0, 230};
constexpr Vector2 kCaptureWindowSize{560, 380};
const platform::Color kBar = platform::Color::FromBytes(44, 70, 104);
constexpr int kHintHandOrder = 11;  // above the main canvas (10) and its dim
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

// A picture; the object is named after the picture it shows.
platform::Image& Picture(Scene& scene, const char* name, Transform& parent, Vector2 size,
                         Vector2 at = {}) {
    GameObject& object = Widget(scene, name, parent, size, at);
    return object.AddComponent<platform::Image>(platform::Sprite{name, size});
}

platform::Text& Label(Scene& scene, const char* name, Transform& parent, std::string text,
                      Vector2 at, int fontSize = 48, Vector2 size = {600, 80}) {
    GameObject& object = Widget(scene, name, parent, size, at);
    return object.AddComponent<platform::Text>(std::move(text), fontSize);
}

// A full-screen panel that keeps covering the screen whatever its shape.
GameObject& Screen(Scene& scene, const char* name, Transform& parent) {
    GameObject& object = Widget(scene, name, parent, kScreen);
    object.AddComponent<platform::EdgeAnchor>(platform::EdgeAnchor::Edge::Fill);
    return object;
}

// A plain colour over the whole screen (a dim, a fade): no picture, a rectangle.
platform::Image& Panel(Scene& scene, const char* name, Transform& parent, platform::Color color) {
    GameObject& object = Screen(scene, name, parent);
    auto& image = object.AddComponent<platform::Image>(platform::Sprite{"", kScreen});
    image.SetColor(color);
    return image;
}

// A button of the game: its picture, and a BaseButton that gives the press its sound and
// pulse and runs `action` after it.
platform::Button& Press(Scene& scene, const char* name, Transform& parent, Vector2 at, Vector2 size,
                        std::function<void()> action, bool clickSound = true) {
    platform::Image& picture = Picture(scene, name, parent, size, at);
    auto& button = picture.gameObject().AddComponent<platform::Button>();
    BaseButton::AddTo(button, std::move(action), clickSound);
    return button;
}

// A scale tween made in advance and restarted by its id (the game's "Display", "In", "Out").
void PreparedScale(Transform& t, float to, platform::Ease ease, const char* id) {
    platform::Tweens::Scale(t, to, 0.3f).SetEase(ease).SetId(id).SetAutoKill(false).Pause();
}

// A button of a popup that grows in with a prepared "Display" tween when the popup opens.
Transform& DisplayedButton(platform::Button& button) {
    Transform& t = button.transform();
    t.SetLocalScale({0, 0, 0});
    PreparedScale(t, 1, platform::Ease::OutBack, "Display");
    return t;
}

// The settings buttons fold out under the settings button ("Out") and back ("In").
void FoldingButton(Transform& button) {
    button.SetLocalScale({0, 0, 0});
    PreparedScale(button, 1, platform::Ease::OutBack, "Out");
    PreparedScale(button, 0, platform::Ease::InBack, "In");
}

// A widget held at a distance from the top or bottom edge of the screen.
template <class T>
T& Pin(T& widget, platform::EdgeAnchor::Edge edge, float inset) {
    widget.gameObject().template AddComponent<platform::EdgeAnchor>(edge, inset);
    return widget;
}

// A screen's place for the cross-promotion view, pinned `inset` above the bottom edge.
CrossAdsEvent& CrossAdsPlace(Scene& scene, Transform& parent, Vector2 size, float inset) {
    GameObject& place = Widget(scene, "CrossAds", parent, size);
    Pin(place.transform(), platform::EdgeAnchor::Edge::Bottom, inset);
    CrossAdsEvent& anchor = place.AddComponent<CrossAdsEvent>();
    anchor.container = place.GetComponent<platform::RectTransform>();
    return anchor;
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

// The menu: the game's title gently breathing, the furthest level, play and level select,
// and the settings group (sound, music) folding out of the settings button.
void BuildMenu(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    UIController& ui = *parts.ui;
    GameObject& menu = Screen(scene, "Menu", canvas);
    ui.menuObj = &menu;
    platform::Text& title =
        Label(scene, "Title", menu.transform(), "Velmora", {0, 380}, 120, {680, 160});
    title.SetColor(platform::Color::FromBytes(255, 214, 92));
    title.gameObject().AddComponent<TitleMotion>();
    ui.levelText = &Label(scene, "LevelText", menu.transform(), "", {0, 140});
    // The play button has a sound of its own.
    parts.playButton = &Press(
        scene, "PlayButton", menu.transform(), {0, -80}, {320, 130},
        [&ui] { ui.OnPlayButtonClick(); }, false);
    parts.selectLevelButton = &Press(scene, "SelectLevelButton", menu.transform(), {0, -240},
                                     {320, 110}, [&ui] { ui.OnClickSelectLevel(); });

    // The settings group stands in a column under the top left corner.
    using Edge = platform::EdgeAnchor::Edge;
    auto setting = [&](const char* name, float inset,
                       std::function<void()> action) -> platform::Button& {
        return Pin(Press(scene, name, menu.transform(), {-290, 0}, {100, 100}, std::move(action)),
                   Edge::Top, inset);
    };
    parts.settingButton = &setting("SettingButton", 90, [&ui] { ui.OnSettingButtonClick(); });
    parts.soundButton = &setting("SoundButton", 210, [&ui] { ui.OnSoundButtonClick(); });
    ui.soundImage = parts.soundButton->gameObject().GetComponent<platform::Image>();
    ui.soundEnableSprite = {"sound_on", {100, 100}};
    ui.soundDisableSprite = {"sound_off", {100, 100}};
    parts.musicButton = &setting("MusicButton", 330, [&ui] { ui.OnMusicButtonClick(); });
    ui.musicImage = parts.musicButton->gameObject().GetComponent<platform::Image>();
    ui.musicEnableSprite = {"music_on", {100, 100}};
    ui.musicDisableSprite = {"music_off", {100, 100}};
    FoldingButton(parts.soundButton->transform());
    FoldingButton(parts.musicButton->transform());
    ui.listSettingButton = {&parts.soundButton->transform(), &parts.musicButton->transform()};
    // Where the cross-promotion view goes (the promotion service fills it).
    ui.crossAds = &CrossAdsPlace(scene, menu.transform(), {640, 160}, 120);
}

// The in-game panel: a bar along the top with the level select, the level's name, the hint
// and the skip. The board keeps clear of the bar (BoardFit).
void BuildGamePlay(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    GameObject& panel = Screen(scene, "GamePlay", canvas);
    GamePlay& gamePlay = panel.AddComponent<GamePlay>();
    platform::Image& bar = Pin(Picture(scene, "top_bar", panel.transform(), {kBarWidth, kTopBar}),
                               platform::EdgeAnchor::Edge::Top, kTopBar / 2);
    bar.SetColor(kBar);
    parts.topBar = &bar.gameObject();
    Transform& row = bar.transform();
    parts.gameSelectLevelButton = &Press(scene, "LevelSelectButton", row, {-290, 0}, {100, 100},
                                         [&gamePlay] { gamePlay.OnClickSelectLevel(); });
    gamePlay.levelName = &Label(scene, "LevelName", row, "Level 1", {-40, 0}, 52, {300, 80});
    LevelHint& hint = *parts.levelHint;
    parts.hintButton =
        &Press(scene, "HintButton", row, {170, 0}, {100, 100}, [&hint] { hint.OnClickHint(); });
    parts.ui->hintObj = parts.hintButton->gameObject().GetComponent<platform::Image>();
    parts.ui->hintAdsIcon =
        &Picture(scene, "HintAdsIcon", parts.hintButton->transform(), {44, 32}, {36, 36});
    // Hints are free in this game: the hint button carries no video mark.
    parts.ui->hintAdsIcon->gameObject().SetActive(false);
    parts.skipLevelButton = &Press(scene, "SkipButton", row, {290, 0}, {100, 100}, [] {
        if (GameController::instance) GameController::instance->OnSkipLevelButtonClick();
    });
    Picture(scene, "HintAdsIcon", parts.skipLevelButton->transform(), {44, 32}, {36, 36});
    panel.SetActive(false);
    parts.ui->gamePlay = &gamePlay;
    parts.gamePlay = &gamePlay;
}

// One row of the level select: three level buttons, each a background telling passed,
// current or locked, the number, and a mark.
platform::Prefab LevelRowTemplate(ListLevel& list) {
    return [&list](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& row = scene.CreateObject("LevelRow", parent);
        row.AddComponent<platform::RectTransform>(Vector2{kScreen.x, ListLevel::kRowHeight});
        auto& cells = row.AddComponent<LevelCellView>();
        for (int i = 0; i < list.numberOfCellsPerRow; ++i) {
            const float x = kLevelCellSpacing * (i - (list.numberOfCellsPerRow - 1) / 2.f);
            GameObject& slot = Widget(scene, "LevelSlot", row.transform(), {210, 230}, {x, 0});
            auto& cell = slot.AddComponent<LevelRowCellView>();
            cell.spritePass = {"level_pass", {190, 190}};
            cell.SpriteProcessing = {"level_current", {190, 190}};
            cell.spriteNotPass = {"level_locked", {190, 190}};
            cell.button = &Press(
                scene, "LevelButton", slot.transform(), {}, {190, 190},
                [&cell] { cell.OnLevelButtonClick(); }, false);
            cell.button->onClick.AddListener([&cell] {
                if (cell.button->IsInteractable()) cell.SoundLevelClick();
            });
            Transform& face = cell.button->transform();
            cell.container = &face.gameObject();
            cell.bgImage = face.gameObject().GetComponent<platform::Image>();
            cell.playingObj =
                &Picture(scene, "playing_mark", face, {64, 64}, {62, -62}).gameObject();
            cell.itemLevelIdText = &Label(scene, "LevelNumber", face, "", {0, 8}, 72, {170, 100});
            cell.doneObj = &Picture(scene, "done_mark", face, {60, 60}, {62, -62}).gameObject();
            cell.lockObj = &Picture(scene, "lock_mark", face, {64, 64}, {0, -58}).gameObject();
            cells.rowCellViews.push_back(&cell);
        }
        return row;
    };
}

// The level select: the list of rows between its top bar and the bottom edge.
void BuildListLevel(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    // The component lives on an object that is always active, so that it starts with the
    // game; its screen is shown and hidden.
    ListLevel& list = Widget(scene, "ListLevel", canvas, kScreen).AddComponent<ListLevel>();
    GameObject& screen = Screen(scene, "level_select", list.transform());
    list.container = &screen;
    // Opaque: a level left behind by the win popup stays out of sight until the next load.
    Panel(scene, "LevelSelectBackground", screen.transform(), kSelectBackground);
    GameObject& rows = Widget(scene, "LevelList", screen.transform(), kScreen);
    rows.AddComponent<platform::EdgeAnchor>(platform::EdgeAnchor::Edge::Fill, kTopBar, 0.f);
    // The viewport takes presses between the buttons too, so that any drag scrolls.
    rows.AddComponent<platform::Image>(platform::Sprite{"", kScreen}).SetColor({0, 0, 0, 0});
    list.scroller = &rows.AddComponent<platform::RecyclingListView>();
    list.scroller->spacing = 0;
    list.scroller->padding = 30;
    list.scroller->onBeginDrag.AddListener([&list] { list.OnBeginDrag(); });
    list.cellViewPrefab = LevelRowTemplate(list);
    platform::Image& bar = Pin(Picture(scene, "top_bar", screen.transform(), {kBarWidth, kTopBar}),
                               platform::EdgeAnchor::Edge::Top, kTopBar / 2);
    bar.SetColor(kBar);
    Label(scene, "Title", bar.transform(), "Select Level", {20, 0}, 56, {400, 80});
    parts.listBackButton = &Press(scene, "BackButton", bar.transform(), {-290, 0}, {100, 100},
                                  [&list] { list.OnClickBackToMainMenu(); });
    screen.SetActive(false);
    parts.ui->listLevel = &list;
    parts.listLevel = &list;
}

// The four-slot strip of a popup: frames with icons, a tick and a lock on each, a bar.
// With `highlight`, the marker that moves onto the popup's slot: it shares the frames' parent
// and draws under them; it is returned.
Transform* BuildStrip(Scene& scene, Transform& body, LevelStrip& strip, float y,
                      bool highlight = false) {
    GameObject& row = Widget(scene, "Strip", body, {600, 160}, {0, y});
    Transform* marker = nullptr;
    if (highlight) {
        marker = &Picture(scene, "HighlightIcon", row.transform(), {150, 150}).transform();
        marker->gameObject().SetActive(false);
    }
    strip.sliderIcon = &Widget(scene, "SliderIcon", row.transform(), {420, 20})
                            .AddComponent<platform::Slider>(0.f, 1.f, 0.f);
    strip.bgSmall = {"bg_small", {110, 110}};
    strip.bgBig = {"bg_big", {140, 140}};
    for (int n = 0; n < LevelStrip::kSlots; ++n) {
        const Vector2 at{-210.f + 140.f * n, 0};
        platform::Image& frame = Picture(scene, "Frame", row.transform(), {110, 110}, at);
        frame.SetSprite(strip.bgSmall);
        strip.tIcons.push_back(&frame);
        strip.icons.push_back(&Picture(scene, "Icon", frame.transform(), {90, 90}));
        GameObject& tick =
            Picture(scene, "Tick", frame.transform(), {44, 44}, {38, -38}).gameObject();
        GameObject& lock = Picture(scene, "Lock", frame.transform(), {54, 54}).gameObject();
        tick.SetActive(false);
        lock.SetActive(false);
        strip.ticks.push_back(&tick);
        strip.locks.push_back(&lock);
    }
    return marker;
}

// A popup's body over its own dim: the dim hides the live board, the opaque body carries a
// ribbon with the title and the framed window in which the solved level is shown.
struct PopupFrame {
    platform::CanvasGroup* container = nullptr;
    Transform* body = nullptr;
    GameObject* captureView = nullptr;
    platform::Text* title = nullptr;
    CrossAdsEvent* crossAds = nullptr;
};

PopupFrame BuildPopupFrame(Scene& scene, GameObject& popup, const char* title,
                           platform::Camera& captureCamera) {
    PopupFrame frame;
    GameObject& container = Screen(scene, "Container", popup.transform());
    frame.container = &container.AddComponent<platform::CanvasGroup>(0.f);
    Panel(scene, "PopupDim", container.transform(), {0, 0, 0, kPopupDim});
    platform::Image& body =
        Picture(scene, "popup_body", container.transform(), {640, 1020}, {0, 20});
    frame.body = &body.transform();
    platform::Image& ribbon = Picture(scene, "ribbon", *frame.body, {600, 130}, {0, 490});
    frame.title = &Label(scene, "Title", ribbon.transform(), title, {0, 6}, 64, {520, 100});
    // The window of the solved level: the capture camera's picture, framed and clipped.
    frame.captureView = &CaptureWindow::Build(scene, *frame.body, captureCamera, kCaptureWindowAt,
                                              kCaptureWindowSize);
    frame.crossAds = &CrossAdsPlace(scene, popup.transform(), {560, 120}, 70);
    return frame;
}

void BuildWinPopup(Scene& scene, Transform& canvas, Transform& captureView, Transform& showAt,
                   GameScene::Parts& parts) {
    GameObject& popup = Screen(scene, "WinPopup", canvas);
    WinPopup& win = popup.AddComponent<WinPopup>();
    const PopupFrame frame = BuildPopupFrame(scene, popup, "Excellent!", *parts.captureCamera);
    Transform& body = *frame.body;
    win.container = frame.container;
    win.crossAds = frame.crossAds;
    win.levelPlay = &captureView.gameObject();
    win.boardShowLevel = &showAt;
    parts.winCaptureView = frame.captureView;
    win.tittleText = frame.title;
    platform::Image& badge = Picture(scene, "iq_badge", body, {120, 80}, {-90, 0});
    Label(scene, "IQLabel", badge.transform(), "IQ", {}, 52, {110, 70});
    win.iqText = &Label(scene, "IQ", body, "85", {60, 0}, 64, {200, 80});
    win.iqText->SetColor(kInk);
    win.highlightIcon = BuildStrip(scene, body, win, -130, true);
    win.highlightIcon->gameObject().SetActive(false);
    for (int level = 1; level <= SectionSettings::TotalLevel; ++level)
        win.listIconLevel.push_back({"icon_level_" + std::to_string(level), {90, 90}});
    win.iconUpdate = {"icon_update", {90, 90}};
    win.fxWin.push_back(
        &scene.CreateObject("FxWin", &body).AddComponent<platform::ParticleSystem>());
    // Confetti thrown from behind the ribbon, for as long as the popup stays.
    win.fxWin.back()->transform().SetLocalPosition({0, 480, 0});
    win.fxWin.back()->looping = true;
    win.fxWin.back()->burstCount = 24;
    win.fxWin.back()->emissionRate = 12;
    win.fxWin.back()->startLifetime = 2.2f;
    win.fxWin.back()->gameObject().SetActive(false);
    parts.winNextButton = &Press(scene, "NextButton", body, {0, -290}, {320, 110},
                                 [&win] { win.OnClickNextLevel(); });
    // A row of four round buttons under Next: replay, level select, share (the share scene's
    // "btnShare", at 75) and home.
    parts.winReplayButton = &Press(scene, "ReplayButton", body, {-225, -410}, {110, 110},
                                   [&win] { win.OnClickButtonReplace(); });
    parts.winSelectLevelButton =
        &Press(scene, "LevelSelectButton", body, {-75, -410}, {110, 110},
               [gamePlay = parts.gamePlay] { gamePlay->OnClickSelectLevelFromWinPopup(); });
    parts.winHomeButton = &Press(scene, "HomeButton", body, {225, -410}, {110, 110},
                                 [&win] { win.OnClickBackToHome(); });
    win.listButton = {
        &DisplayedButton(*parts.winNextButton), &DisplayedButton(*parts.winReplayButton),
        &DisplayedButton(*parts.winSelectLevelButton), &DisplayedButton(*parts.winHomeButton)};
    popup.SetActive(false);
    parts.ui->winPopup = &win;
    parts.winPopup = &win;
}

void BuildLosePopup(Scene& scene, Transform& canvas, Transform& captureView, Transform& showAt,
                    GameScene::Parts& parts) {
    GameObject& popup = Screen(scene, "LosePopup", canvas);
    LosePopup& lose = popup.AddComponent<LosePopup>();
    const PopupFrame frame = BuildPopupFrame(scene, popup, "Try again!", *parts.captureCamera);
    Transform& body = *frame.body;
    lose.container = frame.container;
    lose.crossAds = frame.crossAds;
    lose.levelPlay = &captureView.gameObject();
    lose.boardShowLevel = &showAt;
    parts.loseCaptureView = frame.captureView;
    BuildStrip(scene, body, lose, -40);
    parts.loseSkipButton = &Press(scene, "SkipButton", body, {0, -230}, {320, 110},
                                  [&lose] { lose.OnClickSkipLevel(); });
    Picture(scene, "HintAdsIcon", parts.loseSkipButton->transform(), {50, 36}, {125, 30});
    parts.loseReplayButton = &Press(scene, "ReplayButton", body, {0, -385}, {130, 130},
                                    [&lose] { lose.OnReplaceButtonClick(); });
    lose.skipButton = &parts.loseSkipButton->gameObject();
    lose.replaceButton = &parts.loseReplayButton->gameObject();
    lose.skipButton->transform().SetLocalScale({0, 0, 0});
    lose.replaceButton->transform().SetLocalScale({0, 0, 0});
    popup.SetActive(false);
    parts.ui->losePopup = &lose;
    parts.losePopup = &lose;
}

// The hint popup over the dim panel, with the hand it points with on the board. It also
// carries the game's plain-words notices (a level that cannot be opened).
void BuildHintPopup(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    GameObject& popup = Screen(scene, "HintPopup", canvas);
    HintPopup& hint = popup.AddComponent<HintPopup>();
    // Low on the screen, so that the board above it stays in view behind the dim; a hint
    // whose hole is low moves it up (HintPopup::StandClearOf).
    platform::Image& body = Picture(scene, "hint_body", popup.transform(), {600, 380}, {0, -300});
    body.transform().SetLocalScale({0, 0, 0});
    hint.container = &body.gameObject();
    platform::Image& ribbon = Picture(scene, "ribbon", body.transform(), {520, 110}, {0, 180});
    Label(scene, "Title", ribbon.transform(), "Hint", {0, 6}, 60, {440, 90});
    hint.hintText = &Label(scene, "HintText", body.transform(), "", {0, 40}, 38, {540, 140});
    hint.hintText->SetColor(kInk);

    LevelHint& levelHint = *parts.levelHint;
    levelHint.hintPopup = &hint;
    parts.hintCloseButton = &Press(scene, "CloseButton", body.transform(), {255, 145}, {90, 90},
                                   [&levelHint] { levelHint.OnClickClose(); });
    parts.hintReplayButton = &Press(scene, "ReplayButton", body.transform(), {0, -100}, {120, 120},
                                    [&levelHint] { levelHint.OnClickReplay(); });
    hint.replayButton = &parts.hintReplayButton->gameObject();
    popup.SetActive(false);
    parts.hintPopup = &hint;
    parts.ui->hintPopup = &hint;
}

// The hint's pointing hand, on a screen canvas of its own above the main one, so that the dim
// behind the hint popup does not dim the hand the hint is about. LevelHint keeps its place
// on the hole it points at.
void BuildHintHand(Scene& scene, LevelHint& hint) {
    GameObject& object = scene.CreateObject("HintHand");
    object.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::ScreenSpaceOverlay,
                                          kHintHandOrder);
    hint.handScaler = &object.AddComponent<platform::CanvasScaler>(0.5f);
    GameObject& place = Widget(scene, "HintHandPlace", object.transform(), {0, 0});
    hint.handPlace = &place.transform();
    const float size = 0.9f * LevelHint::kHandPixelsPerUnit;
    platform::Image& picture = Picture(scene, "tutorial_hand", place.transform(), {size, size});
    picture.raycastTarget = false;
    GameObject& hand = picture.gameObject();
    // The loop's press, in the canvas units of a hand drawn at the board's size.
    TapGesture& tap = hand.AddComponent<TapGesture>();
    tap.press = tap.press * LevelHint::kHandPixelsPerUnit;
    hand.SetActive(false);
    hint.hand = &hand;
}

void BuildOverlays(Scene& scene, Transform& canvas, GameScene::Parts& parts) {
    UIController& ui = *parts.ui;
    ui.panelPopup = &Panel(scene, "PanelPopup", canvas, kDim);
    ui.panelPopup->gameObject().SetActive(false);
    BuildHintPopup(scene, canvas, parts);

    GameObject& loading = Screen(scene, "PopupLoadingAds", canvas);
    loading.AddComponent<platform::Image>(platform::Sprite{"", kScreen})
        .SetColor({0, 0, 0, 150.f / 255.f});
    Picture(scene, "Spinner", loading.transform(), {120, 120});
    parts.loadingAds = &loading.AddComponent<LoadingAdsPopup>();
    loading.SetActive(false);
    ui.popupLoadingAds = parts.loadingAds;

    // Last, so that it covers everything while the screen changes.
    ui.fadeScreen = &Panel(scene, "FadeScreen", canvas, kFade);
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

void GameScene::AddOnlineServices(Scene& scene) {
    scene.CreateObject("ZMcrossinstall").AddComponent<ZMcrossinstall>();
    scene.CreateObject("ServiceControl").AddComponent<ServiceControl>();
}

GameScene::Parts GameScene::Build(Scene& scene) {
    Parts parts;
    scene.BeginBatch();
    parts.camera = &platform::Camera::CreateMain(scene);
    parts.sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    // The advert manager before the bridge: a reward it hands over reaches the game that frame.
    scene.CreateObject("ShowAds").AddComponent<ShowAds>();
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
    parts.levelHint = &scene.CreateObject("LevelHint", &canvas).AddComponent<LevelHint>();
    BuildMenu(scene, canvas, parts);
    BuildGamePlay(scene, canvas, parts);
    BuildListLevel(scene, canvas, parts);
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
    BuildHintHand(scene, *parts.levelHint);
    parts.boardFit = &uiObject.AddComponent<BoardFit>();
    parts.boardFit->camera = parts.camera;
    parts.boardFit->scaler = parts.canvasScaler;
    parts.boardFit->topReserved = kTopBar;
    BuildSaveNotice(scene, canvas, parts);
    parts.screens = &uiObject.AddComponent<ScreensAdapter>();
    parts.controller->screens = parts.screens;
    scene.EndBatch();
    return parts;
}
