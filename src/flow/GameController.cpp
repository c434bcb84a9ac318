/*
 * Runs the game around a level: it loads a template, creates the live level and a passive copy for
 * screenshots, and serves as the live level's effects object. The level calls back here for hits,
 * weapons, the way line and its outcome; the outcome moves progress on and opens a popup after a
 * delay. Each load destroys the previous pair first, so currentLevel names the live level or is
 * null. Work spread over frames, such as trimming the way line or counting a number, runs in
 * sequences started on this controller.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "actors/Wolf.h"
#include "audio/SoundManager.h"
#include "board/Level.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/InputManager.h"
#include "core/TaskUtil.h"
#include "flow/GameFlowScreens.h"
#include "flow/LevelScreenshot.h"
#include "levels/format/LevelBuilder.h"
#include "levels/format/LevelLoader.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Text.h"

using platform::Vector3;

GameController* GameController::instance = nullptr;

namespace {

void SetLayerAll(platform::GameObject& object, int layer) {
    // Goes down the whole tree, so that nested figures and texts change layer together with the
    // root.
    object.SetLayer(layer);
    for (platform::Transform* child : object.transform().children())
        SetLayerAll(child->gameObject(), layer);
}

}  // namespace

void GameController::Awake() {
    platform::Engine::Current().Get<platform::Input>().SetMultiTouchEnabled(false);
    instance = this;
    // Must come before currentLevelID is read below, so that an unlocked game starts on the last
    // level at once.
    if (unlockAllLevel) {
        SectionSettings::SetBiggestPlayLevel(SectionSettings::TotalLevel);
        SectionSettings::SetCurrentLevel(SectionSettings::TotalLevel);
    }
    currentLevelID = SectionSettings::CurrentLevel();
}

void GameController::Start() {
    // Tall screens scale by width, wide ones by height; the reference 9:16 keeps the scene's.
    if (!platform::Camera::main()) return;
    // The aspect is rounded to two decimals, which is what makes the exact comparison below work:
    // 1080 x 1920 gives 0.5625, rounded to 0.56. A 1080 x 2400 screen gives 0.45 and matches by
    // width (0), a 3:4 screen gives 0.75 and matches by height (1).
    const float aspect = CurrentScreenAspect();
    const float reference = 0.56f;
    if (aspect == reference) return;
    const float match = aspect < reference ? 0.f : 1.f;
    if (canvasScaler) canvasScaler->SetMatchWidthOrHeight(match);
    if (captureCanvasScaler) captureCanvasScaler->SetMatchWidthOrHeight(match);
}

float GameController::CurrentScreenAspect() const {
    const platform::Camera* camera = platform::Camera::main();
    return camera ? TaskUtil::Round(camera->aspect(), 2) : 0.f;
}

void GameController::OnDestroy() {
    // A newer controller may already have taken the pointer in its Awake; the old one must not
    // clear it then.
    if (instance == this) instance = nullptr;
}

void GameController::LoadLevel(int id) {
    using levels::format::LevelBuilder;
    using levels::format::LevelLoader;
    LoadLevelTemplate(LevelBuilder::LoadTemplate(LevelLoader::TemplateName(id)), id);
}

void GameController::LoadLevelFile(const std::filesystem::path& file, int id) {
    using levels::format::LevelLoader;
    levels::format::LevelLoadResult loaded = LevelLoader::LoadFile(file);
    // Warnings are logged even when the load fails, as they may help to explain the error.
    for (const std::string& warning : loaded.warnings) platform::Log::Warning(warning);
    if (!loaded.ok()) {
        platform::Log::Error(loaded.error);
        // A failed file still goes through the common path with no template, so the old level is
        // removed and the screens are told which level is missing.
        LoadLevelTemplate(std::nullopt, id);
        return;
    }
    LoadLevelData(*loaded.level, id);
}

void GameController::LoadLevelData(const levels::format::LevelData& data, int id) {
    using levels::format::LevelBuilder;
    LoadLevelTemplate(LevelBuilder::Prefab(data, "Level" + std::to_string(id)), id);
}

void GameController::LoadLevelTemplate(const std::optional<platform::Prefab>& levelTemplate,
                                       int id) {
    if (screens) screens->SetLevelCaption("Level " + std::to_string(id));
    // Emptying the line also ends a running IEUpdateLine, whose loop lasts only while the line has
    // points.
    if (wayLine) wayLine->SetPositionCount(0);
    if (arrowObj) arrowObj->SetActive(false);
    DestroyLevel();
    if (levelTemplate) {
        // DestroyLevel has just set currentLevel to null and only this branch sets it again, so a
        // non-null currentLevel further down also proves that the template is present.
        currentLevelPrefab = &gameObject().scene().Instantiate(*levelTemplate, levelParent);
        currentLevel = currentLevelPrefab->GetComponent<Level>();
        // Only the live level gets its effects set. The screenshot copy is left without them, so
        // it cannot report an outcome or move the shared effects.
        if (currentLevel) currentLevel->effects = this;
        StartLevelMusic();
    }
    // Set even when nothing was loaded, and before the checks and reports below, which all use the
    // new number.
    currentLevelID = id;
    // A level that could not be read leaves nothing to play: no screenshot copy, no music
    // change and no load reported; the screens tell the player and offer other levels.
    if (currentLevel) CreateCaptureCopy(*levelTemplate);
    playBeforeLastLevel = currentLevelID == SectionSettings::TotalLevel - 1;
    if (!currentLevel) {
        if (screens) screens->ShowLevelMissing(id);
        return;
    }
    // Only a player who has not got past level 1 loses the icon; replaying level 1 later leaves it
    // alone.
    if (currentLevelID == 1 && SectionSettings::BiggestPlayLevel() <= 1 && screens)
        screens->HideHintAdsIcon();
    ReportLevelLoaded();
}

void GameController::StartLevelMusic() {
    // A template whose root has no Level component also ends here, leaving the current music
    // unchanged.
    if (!currentLevel || !SoundManager::instance) return;
    SoundManager& sound = *SoundManager::instance;
    sound.PlayBackgroundSound(currentLevel->typeLevel == TypeLevel::Boss
                                  ? sound.listMusicGamePlayBoss
                                  : sound.listMusicGamePlayNormal);
}

void GameController::CreateCaptureCopy(const platform::Prefab& levelTemplate) {
    // The copy is built from the same data as the live level and nothing has run on either
    // yet, so it is the live level as it stands.
    currentLevelPrefabForCapture = &gameObject().scene().Instantiate(levelTemplate, captureParent);
    // The copy takes its view's layer, so that only the camera that looks at it draws it.
    if (captureParent)
        SetLayerAll(*currentLevelPrefabForCapture, captureParent->gameObject().layer());
    Level* copy = currentLevelPrefabForCapture->GetComponent<Level>();
    if (!copy) return;
    copy->HideHealthText();
    for (Enemy* enemy : copy->listEnemies)
        if (auto* canvas = enemy->gameObject().GetComponent<platform::Canvas>())
            canvas->SetSortingOrder(3);
    // The copy is a picture: it must never take a tap, nor stand in the way of a tap, a trap
    // test or an enemy's watch on the live board. Its enemies stand still and watch nobody:
    // they could never come out (their holes are not the live level's), and their outline
    // tests against the live hero every frame would only cost time.
    if (copy->inputManager) copy->inputManager->enabled = false;
    for (Enemy* enemy : copy->listEnemies) {
        enemy->hasDangerZone = false;
        if (auto* wolf = dynamic_cast<Wolf*>(enemy)) wolf->canMoving = false;
    }
    for (platform::Collider2D* collider :
         currentLevelPrefabForCapture->GetComponentsInChildren<platform::Collider2D>())
        collider->enabled = false;
}

void GameController::ReportLevelLoaded() {
    if (!screens) return;
    screens->SendEventLoadLevel(currentLevelID);
    screens->ButtonHintAvailable(currentLevelID);
    screens->ButtonSkipAvailable(currentLevelID);
}

void GameController::DestroyLevel() {
    platform::Scene& scene = gameObject().scene();
    if (currentLevelPrefab) scene.Destroy(*currentLevelPrefab);
    if (currentLevelPrefabForCapture) scene.Destroy(*currentLevelPrefabForCapture);
    // The pointers are cleared at once so that a second call does nothing, and so that the way
    // line and weapon code, which test currentLevel, cannot reach a destroyed level.
    currentLevelPrefab = nullptr;
    currentLevelPrefabForCapture = nullptr;
    currentLevel = nullptr;
}

void GameController::NextLevel() {
    // The number is not raised here because NextLevelData already did that on a win. After a loss
    // it is unchanged, so the same call replays the level.
    LoadLevel(currentLevelID);
}

void GameController::SkipNewLevel() {
    // A skipped level has had no DoWin to move progress on, so that happens here, before the load
    // reads the new number.
    NextLevelData();
    LoadLevel(currentLevelID);
}

void GameController::OnSkipLevelButtonClick() {
    if (currentState == State::Menu || !screens) return;
    screens->ButtonSkipOffIn(currentLevelID);
    screens->OpenLoadingAdsForSkip();
    // The reward may come long after the press; it acts on whichever controller is live then.
    screens->ShowRewardForSkipLevel(Callback<>([] {
                                        GameController* controller = GameController::instance;
                                        if (!controller) return;
                                        controller->SkipNewLevel();
                                        if (controller->screens)
                                            controller->screens->CloseLoadingAdsIfOpen();
                                    }),
                                    currentLevelID);
}

void GameController::DoWin() {
    // Must be read before NextLevelData raises both numbers. Winning level 7 with 7 as the
    // furthest gives true; replaying level 3 gives false.
    const bool upperIQ = currentLevelID == SectionSettings::BiggestPlayLevel();
    // The delay belongs to this controller, so no popup opens once the controller is destroyed or
    // deactivated. The result is captured by value because progress has moved on by the time the
    // popup opens.
    TaskUtil::Delay(
        *this,
        [this, upperIQ] {
            if (screens) screens->ShowWinPopup(upperIQ);
        },
        static_cast<float>(kOutcomeDelay));
    if (screens) {
        screens->SendEventCompleteLevel(currentLevelID);
        screens->CloseLoadingAdsIfOpen();
    }
    // Handlers run inside this call, so they still see the number of the level just won. Progress
    // moves on only afterwards.
    EventDispacher<>::Dispatch(EventName::DoWin);
    NextLevelData();
}

void GameController::DoLose() {
    // Unlike a win, a loss leaves currentLevelID and the stored progress untouched.
    TaskUtil::Delay(
        *this,
        [this] {
            if (screens) screens->ShowLosePopup();
        },
        static_cast<float>(kOutcomeDelay));
    if (screens) {
        screens->SendEventFailLevel(currentLevelID);
        screens->CloseLoadingAdsIfOpen();
    }
}

void GameController::NextLevelData() {
    const int total = SectionSettings::TotalLevel;
    // The furthest level moves only when the player finishes it, and the test must precede the
    // change to currentLevelID. With both at 7, both become 8; replaying 3 with 7 as the furthest
    // gives 4 and leaves 7.
    if (currentLevelID == SectionSettings::BiggestPlayLevel())
        SectionSettings::SetBiggestPlayLevel(
            std::clamp(SectionSettings::BiggestPlayLevel() + 1, 0, total));
    // The clamp keeps the number on the last level once that one is finished.
    currentLevelID = std::clamp(currentLevelID + 1, 0, total);
    SectionSettings::SetCurrentLevel(currentLevelID);
}

void GameController::SwapCharactorWeapon(WeaponType weaponType) {
    // A shared copy of the asset pointer: moving it into SwapWeapon below leaves the controller's
    // own asset in place for the next swap.
    std::shared_ptr<const platform::SkeletonData> data;
    switch (weaponType) {
        case WeaponType::Sword:
            data = swordDataAsset;
            break;
        case WeaponType::Archery:
            data = archeryDataAsset;
            break;
        case WeaponType::Spear:
            data = spearDataAsset;
            break;
        case WeaponType::Mace:
            data = maceDataAsset;
            break;
        case WeaponType::Shield:
            data = shieldDataAsset;
            break;
        case WeaponType::SwordShield:
            data = swordShieldDataAsset;
            break;
        case WeaponType::NoneWeapon:
            // Leaves before SwapWeapon, so the hero keeps his present skeleton and no null data is
            // handed over.
            return;
    }
    if (currentLevel && currentLevel->charactor)
        currentLevel->charactor->SwapWeapon(weaponType, std::move(data));
}

void GameController::PlaceHitAnim(bool isPlayer,
                                  const std::vector<platform::GameObject*>& listObj) {
    auto& pool = isPlayer ? listHitBlueSkeleton : listHitRedSkeleton;
    const float lift = isPlayer ? 0.45f : 0.5f;
    // The pools hold one effect per figure that can be hit at once; a larger group is a
    // scene error, and the extra figures go without an effect rather than crash.
    const size_t count = std::min(pool.size(), listObj.size());
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = listObj[i]->transform().position();
        // The effect sits a little above the figure's origin, on the flat board plane: a figure at
        // y = 1 gets its effect at 1.45 for the hero's side and 1.5 for an enemy.
        pool[i]->transform().SetPosition({p.x, p.y + lift, 0});
        pool[i]->SetAnimation(0, "animation", false);
    }
}

void GameController::PlaceLevelUpAnim(const platform::GameObject& obj) {
    if (!levelUpSkeleton) return;
    const Vector3 p = obj.transform().position();
    // A single effect object serves every level-up, so a new one takes it away from wherever the
    // last one was shown.
    levelUpSkeleton->transform().SetPosition({p.x, p.y + 0.3f, 0});
    levelUpSkeleton->SetAnimation(0, "animation", false);
}

void GameController::PlaceMergeAnim(const platform::GameObject& obj) {
    if (!mergeSkeleton) return;
    const Vector3 p = obj.transform().position();
    mergeSkeleton->transform().SetPosition({p.x - 0.1f, p.y - 0.1f, 0});
    mergeSkeleton->SetAnimation(0, "animation", false);
}

void GameController::PlaceWayLine(std::vector<Vector3> listPoint) {
    // The arrow's direction needs the last two points. A shorter list leaves the line and arrow
    // already on screen as they are.
    if (!wayLine || listPoint.size() < 2) return;
    wayLine->SetPositionCount(0);
    wayLine->SetPositions(listPoint);
    if (arrowObj) {
        // The last stretch gives the arrow's turn: from (1, 1) to (1, 2) the difference is (0, 1)
        // and the angle 90 degrees, while a stretch to the right gives 0.
        const Vector3 d = listPoint.back() - listPoint[listPoint.size() - 2];
        const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
        arrowObj->transform().SetEulerAngles({0, 0, angle});
        arrowObj->transform().SetPosition(listPoint.back());
        arrowObj->SetActive(true);
    }
    StartSequence(IEUpdateLine());
}

void GameController::HideArrowObj() {
    if (arrowObj) arrowObj->SetActive(false);
    // With no points left, a running IEUpdateLine stops at its next check.
    if (wayLine) wayLine->SetPositionCount(0);
}

platform::Sequence GameController::IEUpdateLine() {
    while (wayLine && wayLine->positionCount() > 0) {
        std::vector<Vector3> points = wayLine->GetPositions();
        // Without a level or hero the line is kept whole, and the loop goes on waiting.
        if (currentLevel && currentLevel->charactor)
            TrimWayLine(points, currentLevel->charactor->transform().position());
        // Noted before the points are moved away, since a moved-from vector cannot be relied on to
        // tell.
        const bool empty = points.empty();
        wayLine->SetPositions(std::move(points));
        if (empty && arrowObj) arrowObj->SetActive(false);
        co_await platform::NextFrame();
    }
}

void GameController::UpdateText(float startText, float endText, platform::Text* text, float time,
                                Callback<> callback) {
    StartSequence(IEUpdateHealth(startText, endText, text, time, std::move(callback)));
}

std::string GameController::FormatCount(float value) {
    char buffer[32];
    // Rounds to two decimals, then prints at most six significant digits without trailing zeros: 3
    // gives "3", 12.5 gives "12.5" and 12345.67 gives "12345.7".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(TaskUtil::Round(value, 2)));
    return buffer;
}

platform::Sequence GameController::IEUpdateHealth(float startHealth, float endHealth,
                                                  platform::Text* healthText, float time,
                                                  Callback<> callback) {
    float elapsed = 0;
    const float distance = endHealth - startHealth;
    // The text is set before time is added, so the first step shows the start value. Counting from
    // 10 to 20 in 0.5 s shows 15 at 0.25 s. A time of 0 or less skips the loop, and with it the
    // division.
    while (elapsed < time) {
        if (healthText) healthText->SetText(FormatCount(startHealth + elapsed / time * distance));
        elapsed += platform::Engine::Current().time().deltaTime();
        co_await platform::NextFrame();
    }
    // The loop stops short of the end value, so the exact one is written here, before the callback
    // runs. The text is held by plain pointer across frames and must outlive the count.
    if (healthText) healthText->SetText(FormatCount(endHealth));
    callback();
}

void GameController::TrimWayLine(std::vector<Vector3>& points, Vector3 hero) {
    // Searching from the end finds the furthest point along the route within 0.3 of the hero, and
    // everything before it goes. With points at x = 0, 0.25, 0.5, 0.75 and 1 and the hero at 0.5,
    // the point at 0.75 is found first, leaving 0.75 and 1. If no point is near, the line stays
    // whole.
    for (size_t i = points.size(); i-- > 0;) {
        const float dx = points[i].x - hero.x;
        const float dy = points[i].y - hero.y;
        if (std::sqrt(dx * dx + dy * dy) < 0.3f) {
            points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // A single point draws no line. Clearing it is what lets IEUpdateLine hide the arrow and
    // finish when the hero arrives.
    if (points.size() == 1) points.clear();
}

void GameController::CaptureShare() {
    if (!imageCapturing) return;
    // The size is read at each press, so the picture covers the full screen at its current size.
    platform::Vector2 screen = platform::Engine::Current().Get<platform::Screen>().size();
    imageCapturing->TakeLevelScreenshot({0, 0, screen.x, screen.y});
}
