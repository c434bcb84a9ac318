/*
 * Builds the share and rate objects in code and wires them to the game. Build makes the screenshot
 * component first, then the rate controller and its prompt, and last the win popup's extra button,
 * handing back plain pointers to what it made. The controller's two parents and the win popup's
 * container must be set beforehand, because they are read during the call. Clicks go straight to
 * the popup components, which the button actions hold by reference.
 */
#include "app/ShareScene.h"

#include <string>

#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "share/ImageCapturing.h"
#include "share/RateController.h"
#include "ui/BaseButton.h"
#include "ui/RatePopup.h"
#include "ui/WinPopup.h"

using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

namespace {

// Above the play canvas (10) and its dim panel, so the prompt stands over what it dims.
constexpr int kRateCanvasOrder = 11;
constexpr float kCanvasMatch = 0.5f;
// The win popup's share button takes the third place of its row of round buttons, between
// the level select and home buttons (the game scene lays out the row).
constexpr Vector2 kShareButtonAt{75, -410};
constexpr Vector2 kRoundButton{110, 110};
// The popups' own colours: titles in gold on the red ribbon, words in ink on the cream body.
const platform::Color kTitleGold = platform::Color::FromBytes(255, 214, 92);
const platform::Color kInk = platform::Color::FromBytes(86, 58, 120);
const platform::Color kButtonGreen = platform::Color::FromBytes(88, 180, 96);

// The one size serves both the rectangle and the sprite. The image is returned so that the caller
// can tint it, hang children on it or make it a button.
platform::Image& Picture(Scene& scene, const char* name, const char* sprite, Transform& parent,
                         Vector2 size, Vector2 at) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<platform::RectTransform>(size).SetAnchoredPosition(at);
    return object.AddComponent<platform::Image>(platform::Sprite{sprite, size});
}

// Puts the button on the picture's own object. It does nothing when clicked until
// BaseButton::AddTo gives it an action.
platform::Button& Press(Scene& scene, const char* name, const char* sprite, Transform& parent,
                        Vector2 size, Vector2 at) {
    return Picture(scene, name, sprite, parent, size, at)
        .gameObject()
        .AddComponent<platform::Button>();
}

// Every caption has the same 480 by 80 box and the object name "Text", so a caption cannot be told
// from its neighbour by name.
void Caption(Scene& scene, Transform& parent, std::string text, int fontSize, Vector2 at,
             platform::Color color) {
    GameObject& object = scene.CreateObject("Text", &parent);
    object.AddComponent<platform::RectTransform>(Vector2{480, 80}).SetAnchoredPosition(at);
    object.AddComponent<platform::Text>(std::move(text), fontSize).SetColor(color);
}

// The container is followed without a check, so the win popup must be built by now. As its child,
// the button moves and scales along with it.
void BuildShareButton(Scene& scene, WinPopup& win, ShareScene::Parts& parts) {
    Transform& body = win.container->transform();
    parts.shareButton =
        &Press(scene, "btnShare", "ShareButton", body, kRoundButton, kShareButtonAt);
    BaseButton::AddTo(*parts.shareButton, [&win] { win.OnClickButtonShare(); });
}

// The tree is canvas, popup, box, and in the box the ribbon, words and buttons. The popup
// component sits on the outer object, while the box is the part that gets scaled.
void BuildRatePopup(Scene& scene, RateController& controller, ShareScene::Parts& parts) {
    GameObject& canvas = scene.CreateObject("RateCanvas");
    canvas.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::ScreenSpaceOverlay,
                                          kRateCanvasOrder);
    canvas.AddComponent<platform::CanvasScaler>(kCanvasMatch);

    GameObject& popup = scene.CreateObject("RatePopup", &canvas.transform());
    popup.AddComponent<platform::RectTransform>(Vector2{720, 1280});
    RatePopup& rate = popup.AddComponent<RatePopup>();
    platform::Image& box =
        Picture(scene, "Container", "popup_body", popup.transform(), {560, 460}, {0, 60});
    Transform& body = box.transform();
    Picture(scene, "Ribbon", "ribbon", body, {500, 110}, {0, 220});
    Caption(scene, body, "Enjoying Velmora?", 40, {0, 225}, kTitleGold);
    Caption(scene, body, "Tell us with a few stars!", 36, {0, 60}, kInk);
    parts.rateButton = &Press(scene, "btnRate", "RateButton", body, {240, 110}, {0, -110});
    // The image is sure to be there, since Picture adds one to each object it makes.
    parts.rateButton->gameObject().GetComponent<platform::Image>()->SetColor(kButtonGreen);
    Caption(scene, parts.rateButton->transform(), "Rate", 48, {0, 0}, platform::Color::White());
    parts.rateCloseButton =
        &Press(scene, "btnRateClose", "CloseButton", body, {90, 90}, {250, 200});
    // Holding the popup by reference works because these buttons hang below the very object that
    // carries it.
    BaseButton::AddTo(*parts.rateButton, [&rate] { rate.OnRateButtonClick(); });
    BaseButton::AddTo(*parts.rateCloseButton, [&rate] { rate.OnClose(); });
    rate.container = &body;
    // The prompt starts hidden twice over: the box has no size and the popup is inactive. Both
    // have to be undone before it can be seen, so a change to one needs a look at the other.
    body.SetLocalScale({0, 0, 0});
    popup.SetActive(false);
    // The controller needs this link to reach the prompt; the entry in parts is for Build's
    // caller.
    controller.ratePopup = &rate;
    parts.ratePopup = &rate;
}

}  // namespace

ShareScene::Parts ShareScene::Build(Scene& scene, GameController& controller, WinPopup& winPopup,
                                    platform::Camera* captureCamera, platform::Camera* playCamera) {
    Parts parts;
    GameObject& capturing = scene.CreateObject("ImageCapturing");
    parts.imageCapturing = &capturing.AddComponent<ImageCapturing>();
    parts.imageCapturing->captureCamera = captureCamera;
    parts.imageCapturing->playCamera = playCamera;
    // Both parents are taken over as they are at this moment; a later change in the controller
    // does not reach the screenshot component.
    parts.imageCapturing->levelParent = controller.levelParent;
    parts.imageCapturing->captureParent = controller.captureParent;
    // The link runs both ways: the component knows the controller's parents, and the controller
    // knows the component.
    controller.imageCapturing = parts.imageCapturing;

    // Made before the prompt, because BuildRatePopup stores the prompt in it.
    parts.rateController = &scene.CreateObject("RateController").AddComponent<RateController>();
    BuildRatePopup(scene, *parts.rateController, parts);
    BuildShareButton(scene, winPopup, parts);
    return parts;
}
