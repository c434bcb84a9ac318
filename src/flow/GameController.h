#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelEffects.h"
#include "board/WeaponType.h"
#include "core/Callback.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

class Level;
class GameFlowScreens;
class LevelScreenshot;
namespace levels::format {
struct LevelData;
}
namespace platform {
class GameObject;
class Transform;
class SkeletonData;
class SkeletonView;
class LineRenderer;
class CanvasScaler;
class Text;
}  // namespace platform

// The spine of play, one per game scene, reached through `instance`. It keeps the live
// level, records progress when a level is won, turns the level's win and loss into the
// popups, and lends the level the effects and the way line that live outside it.
//
// Lifecycle: Awake switches multi-touch off, registers the singleton, applies the unlock-all
// switch and reads the current level from the settings, so that all of it is ready before any
// screen starts; Start fits both canvases to the screen's shape. Update does nothing (the way-line
// trimming and the count-up are timed sequences).
class GameController : public platform::Component, public LevelEffects {
  public:
    enum class State { Menu = 0, Play = 1 };

    static GameController* instance;

    State currentState = State::Menu;
    Level* currentLevel = nullptr;
    platform::GameObject* currentLevelPrefab = nullptr;
    platform::GameObject* currentLevelPrefabForCapture = nullptr;
    platform::Transform* levelParent = nullptr;
    platform::Transform* captureParent = nullptr;
    platform::CanvasScaler* canvasScaler = nullptr;         // of the play canvas
    platform::CanvasScaler* captureCanvasScaler = nullptr;  // of the screenshot canvas
    bool playBeforeLastLevel = false;
    int currentLevelID = 1;
    static constexpr const char* LevelPath = "Levels/Level";

    // Effects of the game scene. The hit pools hold one effect per figure hit at once.
    std::vector<platform::SkeletonView*> listHitBlueSkeleton;
    std::vector<platform::SkeletonView*> listHitRedSkeleton;
    platform::SkeletonView* levelUpSkeleton = nullptr;
    platform::SkeletonView* mergeSkeleton = nullptr;
    platform::LineRenderer* wayLine = nullptr;
    platform::GameObject* arrowObj = nullptr;  // arrow head at the end of the way line
    // The hero's skeleton data for each weapon.
    std::shared_ptr<const platform::SkeletonData> swordDataAsset, archeryDataAsset, spearDataAsset,
        maceDataAsset, shieldDataAsset, swordShieldDataAsset;
    bool unlockAllLevel = false;

    // The screens and services around play (not owned; the game scene sets it).
    GameFlowScreens* screens = nullptr;
    // Takes and shares the picture of the solved level (the game scene sets it).
    LevelScreenshot* imageCapturing = nullptr;

    // The main camera's width-to-height ratio to two decimals (0 without a camera).
    float CurrentScreenAspect() const;

    // Loads level `id` fresh from its template "Levels/LevelN" (assets/levels/LevelN.json):
    // caption, way line reset, the previous level destroyed, the new one and its screenshot
    // copy created, its music started, and the bridge told. A missing or refused file leaves
    // the game running with no level; the loader's line is in the log.
    void LoadLevel(int id);
    // The same for a level file anywhere on disk, played as level `id` (the simulator, a
    // level author trying a file out).
    void LoadLevelFile(const std::filesystem::path& file, int id);
    // The same for a level already read (a solver replays one level many times).
    void LoadLevelData(const levels::format::LevelData& data, int id);
    // Destroys the live level and its screenshot copy, each only if present.
    void DestroyLevel();

    void DoWin() override;
    void DoLose() override;
    bool InPlay() const override { return currentState == State::Play; }
    void NextLevelData();
    // The win popup's next button: the level that progress now points at.
    void NextLevel();
    // Advances progress as a win does and loads the next level at once (the reward of the
    // skip video, the lose popup's skip).
    void SkipNewLevel();
    // The in-game skip button: a rewarded video, and the skip once it has been watched.
    void OnSkipLevelButtonClick();

    // The hero takes the skeleton of this weapon; NoneWeapon changes nothing.
    void SwapCharactorWeapon(WeaponType weaponType) override;

    // The level's effects (see LevelEffects): every level it loads plays them through here.
    void PlaceWayLine(std::vector<platform::Vector3> listPoint) override;
    void HideArrowObj() override;
    void PlaceHitAnim(bool isPlayer, const std::vector<platform::GameObject*>& listObj) override;
    void PlaceLevelUpAnim(const platform::GameObject& obj) override;
    void PlaceMergeAnim(const platform::GameObject& obj) override;

    // Counts a label up (or down) from startText to endText over `time` seconds, then runs
    // the callback.
    void UpdateText(float startText, float endText, platform::Text* text, float time,
                    Callback<> callback);

    // Removes the points behind the hero: everything before the last point (from the end)
    // that lies within 0.3 of him in x and y; a single point left goes too.
    static void TrimWayLine(std::vector<platform::Vector3>& points, platform::Vector3 hero);

    // A count-up value as shown: two decimals at most, no trailing zeros (97.5, 98).
    static std::string FormatCount(float value);

    // The win popup's share button: a picture of the whole screen's rectangle of the capture
    // camera's view, offered to the share sheet.
    void CaptureShare();

    static constexpr double kOutcomeDelay = 0.75;  // from the outcome to its popup

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The steps of loading shared by every source; no template means the level could not
    // be read.
    void LoadLevelTemplate(const std::optional<platform::Prefab>& levelTemplate, int id);
    void CreateCaptureCopy(const platform::Prefab& levelTemplate);
    void StartLevelMusic();
    void ReportLevelLoaded();

    platform::Sequence IEUpdateLine();
    platform::Sequence IEUpdateHealth(float startHealth, float endHealth,
                                      platform::Text* healthText, float time, Callback<> callback);
};
