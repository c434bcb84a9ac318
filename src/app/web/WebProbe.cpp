/*
 * Takes a snapshot of the running game and turns it into JSON text for the page. Read() gathers
 * everything anew on each call from the engine, the game's shared instances and the scene parts
 * given at construction. Positions pass through ToPage(), which turns screen pixels into page
 * pixels; widgets go through WidgetCentre() first. Objects that don't exist yet give defaults,
 * null or a left-out entry, so a reading can be taken before a level is open.
 */
#include "app/web/WebProbe.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/Hole.h"
#include "board/Level.h"
#include "core/InputManager.h"
#include "flow/GameController.h"
#include "levels/PlayPosition.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/ads/HouseAdPlayer.h"
#include "platform/input/Input.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/video/VideoTextures.h"
#include "services/ShowAds.h"
#include "ui/LosePopup.h"
#include "ui/WinPopup.h"

using nlohmann::json;
using platform::Vector2;
using platform::Vector3;

namespace {

// The level has begun and nothing walks, fights or attacks: a tap now is a new move.
bool IsIdle(const Level& level) {
    return level.readyPlay && PlayPosition::IsIdle(level);
}

// The win flag is tested first, so a level with both flags set reads as "won".
std::string OutcomeOf(const Level* level) {
    if (!level) return "none";
    if (level->isWin) return "won";
    if (level->isLose) return "lost";
    return "playing";
}

}  // namespace

// The engine is kept by reference and must outlive the probe; the parts are a copy, so later
// changes to the caller's own Parts don't show here.
WebProbe::WebProbe(platform::Engine& engine, const GameScene::Parts& parts, std::string canvas)
    : engine_(engine), parts_(parts), canvas_(std::move(canvas)) {}

// Scales to the canvas's CSS size and turns y over, since the screen counts from the bottom and
// the page from the top. With a 720 x 1280 screen on a 360 x 640 canvas both factors are 0.5, so
// the point (180, 320) becomes (90, 480). The max with 1 keeps a screen of size zero from dividing
// by zero.
WebProbe::PagePoint WebProbe::ToPage(float screenX, float screenY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    Vector2 screen = engine_.Get<platform::Screen>().size();
    double sx = cssWidth / std::max(screen.x, 1.f), sy = cssHeight / std::max(screen.y, 1.f);
    return {screenX * sx, (screen.y - screenY) * sy};
}

WebProbe::PagePoint WebProbe::WidgetCentre(const platform::Component& widget) const {
    const platform::GameObject& object = widget.gameObject();
    const auto* rect = object.GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = platform::Canvas::Of(object);
    // A widget without a rectangle or a canvas is reported at (0, 0), the same as a real point in
    // the canvas's corner.
    if (!rect || !canvas) return {};
    platform::RectTransform::Rect r = rect->rect();
    Vector3 world = object.transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    if (canvas->isWorldSpace()) {
        const platform::Camera* camera = platform::Camera::main();
        Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        return ToPage(screen.x, screen.y);
    }
    // On a canvas that isn't in world space the point is measured from the canvas's centre in
    // layout units. Scaling gives pixels, and half the screen moves the origin to the lower left:
    // at scale 0.5 on a 720 x 1280 screen, (100, -200) becomes (410, 540).
    Vector2 size = engine_.Get<platform::Screen>().size();
    const auto* scaler = canvas->gameObject().GetComponent<platform::CanvasScaler>();
    float scale = scaler ? scaler->ScaleFactor(size) : 1;
    Vector3 local = canvas->transform().InverseTransformPoint(world);
    return ToPage(local.x * scale + size.x / 2, local.y * scale + size.y / 2);
}

std::string WebProbe::Read() const {
    json out;
    out["frame"] = engine_.time().frameCount();
    GameController* controller = GameController::instance;
    // With no controller the level id is 0, the outcome "none", and playing and idle are false.
    const Level* level = controller ? controller->currentLevel : nullptr;
    out["level"] = controller ? controller->currentLevelID : 0;
    out["playing"] = controller && controller->currentState == GameController::State::Play;
    out["outcome"] = OutcomeOf(level);
    out["idle"] = level && IsIdle(*level);
    out["progress"] = {{"biggest", SectionSettings::BiggestPlayLevel()},
                       {"current", SectionSettings::CurrentLevel()}};
    json holes = json::array();
    const platform::Camera* camera = platform::Camera::main();
    // Holes need a camera to be placed; without one, or without a level, the list stays an empty
    // array.
    if (level && camera) {
        for (const Hole* hole : level->listHoles) {
            Vector3 screen = camera->WorldToScreenPoint(hole->transform().position());
            PagePoint at = ToPage(screen.x, screen.y);
            // The screens over the hole (a fade, a popup) take a press there, not the board.
            const bool covered = InputManager::OnScreenWidget(screen);
            holes.push_back({{"id", hole->gameObject().name()},
                             {"x", at.x},
                             {"y", at.y},
                             {"passing", hole->passing},
                             {"covered", covered}});
        }
    }
    out["holes"] = holes;
    json buttons = json::object();
    // A missing button gets no key at all, while one that can't be pressed is listed with "shown"
    // false. A reader has to tell the two apart.
    auto add = [&](const char* name, const platform::Button* button) {
        if (!button) return;
        PagePoint at = WidgetCentre(*button);
        buttons[name] = {{"x", at.x}, {"y", at.y}, {"shown", button->IsInteractable()}};
    };
    add("play", parts_.playButton);
    add("select", parts_.selectLevelButton);
    add("winNext", parts_.winNextButton);
    add("winReplay", parts_.winReplayButton);
    add("winHome", parts_.winHomeButton);
    add("loseReplay", parts_.loseReplayButton);
    add("loseSkip", parts_.loseSkipButton);
    add("sound", parts_.soundButton);
    add("skip", parts_.skipLevelButton);
    add("share", parts_.share.shareButton);
    add("rate", parts_.share.rateButton);
    out["buttons"] = buttons;
    // The pointer as the game reads it this frame: where the finger is and whether it is down.
    const auto& input = engine_.Get<platform::Input>();
    PagePoint pointer = ToPage(input.mousePosition().x, input.mousePosition().y);
    out["pointer"] = {{"x", pointer.x}, {"y", pointer.y}, {"down", input.GetMouseButton(0)}};
    // The list on the screen (the level select), where a drag would scroll it.
    if (const auto* list = engine_.scene().FindObjectOfType<platform::RecyclingListView>()) {
        PagePoint at = WidgetCentre(*list);
        out["list"] = {{"x", at.x}, {"y", at.y}, {"scroll", list->scrollPosition()}};
    } else {
        // The key is kept with null when there is no list, so its absence can be read directly.
        out["list"] = nullptr;
    }
    out["winPopup"] = parts_.winPopup && parts_.winPopup->gameObject().activeInHierarchy();
    out["losePopup"] = parts_.losePopup && parts_.losePopup->gameObject().activeInHierarchy();
    ReadServices(out);
    return out.dump();
}

// What the online services took from the server: the active remote values, whether a
// rewarded video is ready, and whether a house advert is on the screen.
void WebProbe::ReadServices(json& out) const {
    json values = json::object();
    const auto& config = engine_.Get<platform::RemoteConfig>();
    for (const std::string& key : config.Keys()) values[key] = config.GetValue(key);
    out["remoteConfig"] = values;
    const ShowAds* ads = ShowAds::mInstance;
    // Each link is checked in turn, so this is false until the adverts, their rewarded video and
    // its loaded state are all there.
    out["advertReady"] = ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded();
    out["houseAdShown"] = engine_.scene().FindObjectOfType<platform::HouseAdPlayer>() != nullptr;
    // The picture the advert's video last put on the screen (its size, 0 x 0 before any).
    const auto* picture =
        engine_.Get<platform::VideoTextures>().Find(platform::HouseAdPlayer::kTexture);
    out["houseAdPicture"] = {{"width", picture ? picture->image.width : 0},
                             {"height", picture ? picture->image.height : 0}};
}

// The text is stored in the member because a pointer into Read()'s temporary result would dangle
// at once. The next call replaces the text, so the caller must copy it before then.
const char* WebProbe::ReadForPage() {
    last_ = Read();
    return last_.c_str();
}
