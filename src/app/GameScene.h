#pragma once

#include "app/ShareScene.h"

namespace platform {
class GameObject;
class Scene;
class Camera;
class Canvas;
class CanvasScaler;
class Button;
}  // namespace platform
class BaseButton;
class BoardFit;
class Bridge;
class GameController;
class GamePlay;
class HintPopup;
class LevelHint;
class ListLevel;
class LoadingAdsPopup;
class LosePopup;
class SaveNotice;
class ScreensAdapter;
class SoundManager;
class UIController;
class WinPopup;

// The game scene, built in code: what an editor's scene file would hold. The camera, the
// sound manager and the bridge; the game controller with its level and capture parents, its
// effects, way line and arrow; the play canvas with the menu, the in-game panel, the level
// select, the win, lose, hint and video loading popups, the dim panel and the screen fade;
// the screenshot canvas. Every reference the components expect is wired and every button is
// bound. Objects are named after their pictures (docs: the picture list of the screens).
//
// Build it on a fresh engine (a HeadlessApp in tests and tools, the window's in the game);
// the components wake at once and start in the first frame, as a loaded scene does.
class GameScene {
  public:
    struct Parts {
        platform::Camera* camera = nullptr;
        platform::Camera* captureCamera = nullptr;  // sees the screenshot copy only
        SoundManager* sound = nullptr;
        Bridge* bridge = nullptr;
        GameController* controller = nullptr;
        UIController* ui = nullptr;
        ScreensAdapter* screens = nullptr;
        GamePlay* gamePlay = nullptr;
        ListLevel* listLevel = nullptr;
        WinPopup* winPopup = nullptr;
        LosePopup* losePopup = nullptr;
        HintPopup* hintPopup = nullptr;
        LevelHint* levelHint = nullptr;
        BoardFit* boardFit = nullptr;
        LoadingAdsPopup* loadingAds = nullptr;
        platform::Canvas* canvas = nullptr;
        platform::CanvasScaler* canvasScaler = nullptr;
        platform::CanvasScaler* captureCanvasScaler = nullptr;
        SaveNotice* saveNotice = nullptr;  // "Progress cannot be saved" at the foot
        // The bound buttons, for players and tests that press them. Every one acts through
        // its BaseButton: a click sound, a 0.1 s pulse, then the action.
        platform::Button* playButton = nullptr;
        platform::Button* selectLevelButton = nullptr;  // menu
        platform::Button* settingButton = nullptr;
        platform::Button* soundButton = nullptr;
        platform::Button* musicButton = nullptr;
        platform::Button* skipLevelButton = nullptr;        // in-game
        platform::Button* hintButton = nullptr;             // in-game
        platform::Button* gameSelectLevelButton = nullptr;  // in-game
        platform::Button* listBackButton = nullptr;         // level select
        platform::Button* winNextButton = nullptr;
        platform::Button* winReplayButton = nullptr;
        platform::Button* winHomeButton = nullptr;
        platform::Button* winSelectLevelButton = nullptr;
        platform::Button* loseReplayButton = nullptr;
        platform::Button* loseSkipButton = nullptr;
        platform::Button* hintCloseButton = nullptr;
        platform::Button* hintReplayButton = nullptr;
        // The in-game top bar: the board keeps clear of it.
        platform::GameObject* topBar = nullptr;
        // The rectangle inside each popup's body where the solved level is shown.
        platform::GameObject* winCaptureView = nullptr;
        platform::GameObject* loseCaptureView = nullptr;
        ShareScene::Parts share;  // screenshot sharing and the rate prompt
    };

    static Parts Build(platform::Scene& scene);
    // The parts that talk to the game's server: the cross-promotion and the remote
    // configuration with push messages. The desktop game has them; headless runs (tests of
    // the rules, the simulator) leave them out, so their logs hold only what play did.
    static void AddOnlineServices(platform::Scene& scene);
};
