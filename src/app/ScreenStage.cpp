/*
 * Turns a screen request into a queue of small steps and works through it frame by frame. Start
 * has Plan lay out the whole queue at once; nothing is pressed or tapped until Update reaches the
 * step, so steps look up buttons, holes and the level when they run. The steps share next_ as
 * their place in the queue and error_ as the stop sign. The request and the taps have to be filled
 * in before Start, since Plan reads both there.
 */
#include "app/ScreenStage.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Simulator.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "levels/PlayPosition.h"
#include "levels/format/LevelLoader.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace {

// Long enough for a change of screen (0.9 s) and the popups' count-ups (2.5 s) to end.
constexpr double kFadeTime = 1.0;
constexpr double kPopupRest = 2.8;
// Rest after each tap once the level stands still, before the next step of the line.
constexpr double kTapPause = 0.5;

GameController* Controller() {
    return GameController::instance;
}

// Null while there is no controller or it holds no level. Steps ask again each time instead of
// keeping the pointer.
Level* CurrentLevel() {
    GameController* game = Controller();
    return game ? game->currentLevel : nullptr;
}

bool PopupShown(const char* name) {
    return platform::Engine::Current().scene().Find(name) != nullptr;
}

}  // namespace

// The word before the colon picks the screen, the rest must be its level: "play:3" gives Play and
// 3, while "play", "play:0", "play:3x" and "menu:1" give none.
std::optional<ScreenStage::Request> ScreenStage::Parse(std::string_view text) {
    struct Name {
        std::string_view word;
        Screen screen;
        bool level;
    };
    static constexpr Name kNames[] = {
        {"menu", Screen::Menu, false}, {"select", Screen::Select, false},
        {"play", Screen::Play, true},  {"win", Screen::Win, true},
        {"lose", Screen::Lose, true},  {"hint", Screen::Hint, true}};
    const size_t colon = text.find(':');
    // Without a colon the count is npos, which takes the whole text.
    const std::string_view word = text.substr(0, colon);
    for (const Name& name : kNames) {
        if (name.word != word) continue;
        Request request{name.screen, 1};
        // Even a bare colon, as in "menu:", is refused here. A request without a level keeps 1.
        if (!name.level)
            return colon == std::string_view::npos ? std::optional(request) : std::nullopt;
        if (colon == std::string_view::npos) return std::nullopt;
        std::string_view digits = text.substr(colon + 1);
        auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), request.level);
        // The number has to use up all the digits: for "3x" the parse succeeds but stops at the x,
        // and only the comparison with the end catches that.
        if (error != std::errc{} || end != digits.data() + digits.size() || request.level < 1 ||
            request.level > SectionSettings::TotalLevel)
            return std::nullopt;
        return request;
    }
    return std::nullopt;
}

void ScreenStage::PrepareStore(const Request& request) {
    // Not the very first start (that one skips the menu), and a player who has reached the
    // level pictured: its tutorial hand shows, its win raises the IQ.
    SectionSettings::SetFirstOpen(false);
    // Menu and select requests from Parse carry level 1, which would picture a beginner's
    // progress, so they get a fixed one.
    int furthest = request.level;
    if (request.screen == Screen::Menu || request.screen == Screen::Select) furthest = 11;
    SectionSettings::SetBiggestPlayLevel(furthest);
    SectionSettings::SetCurrentLevel(furthest);
}

std::vector<std::string> ScreenStage::WinningTaps(int level) {
    std::filesystem::path file =
        levels::format::LevelLoader::PathForLevel(level).parent_path() / "solutions.json";
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which is no
    // object, so the result is an empty list.
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    const std::string key = "Level" + std::to_string(level);
    std::vector<std::string> taps;
    if (all.is_object() && all.contains(key) && all[key].is_array())
        for (const auto& tap : all[key])
            if (tap.is_string()) taps.push_back(tap.get<std::string>());
    return taps;
}

// Has to run while no game is live: the simulator refuses to start beside another one, and that
// too comes back as none.
std::optional<std::vector<std::string>> ScreenStage::FindLosingTaps(int level) {
    SimulatorOptions options;
    options.levelFile = levels::format::LevelLoader::PathForLevel(level);
    options.levelId = level;
    options.progress = level;
    Simulator simulator(options);
    if (!simulator.ok()) return std::nullopt;
    // Breadth first, so the loss pictured comes as early as it can.
    std::vector<std::vector<std::string>> frontier{{}};
    // Depth 0 tries single taps, depth 2 sequences of three. Each try is a replay from a fresh
    // load: with four open holes throughout and no early end, that is 21 prefix plays and 84
    // tries.
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<std::vector<std::string>> next;
        for (const std::vector<std::string>& prefix : frontier) {
            // Earlier tries left the game elsewhere, so the prefix is played again before its open
            // holes are read. Won sequences are dropped here. The list of holes is a copy, so the
            // plays below may rebuild the game while it is walked.
            if (simulator.Play(prefix) != PlayOutcome::Playing) continue;
            for (const std::string& hole : simulator.TappableHoles()) {
                std::vector<std::string> taps = prefix;
                taps.push_back(hole);
                if (simulator.Play(taps) == PlayOutcome::Lost) return taps;
                next.push_back(std::move(taps));
            }
        }
        frontier = std::move(next);
    }
    return std::nullopt;
}

void ScreenStage::Start() {
    Plan();
}

// Runs as many steps as are due in one frame and stops at the first whose condition does not hold
// yet.
void ScreenStage::Update() {
    while (!ready_ && error_.empty() && next_ < steps_.size()) {
        Step& step = steps_[next_];
        if (step.until && !step.until()) return;
        // Counted as done before it acts, so a step acts once. An action must not queue further
        // steps: growing steps_ could move the function that is running.
        ++next_;
        if (step.act) step.act();
    }
    // A failure in the last step also leaves next_ at the end, hence the second look at error_.
    if (error_.empty() && next_ >= steps_.size()) ready_ = true;
}

// The clock starts when the step is reached, not when it is queued, as the whole plan is queued at
// once. Both steps share the end time through the pointer, which outlives this call.
void ScreenStage::WaitSeconds(double seconds) {
    auto end = std::make_shared<double>(-1);
    steps_.push_back(
        {nullptr, [end, seconds] { *end = platform::Engine::Current().time().time() + seconds; }});
    WaitFor([end] { return platform::Engine::Current().time().time() >= *end; });
}

void ScreenStage::WaitFor(std::function<bool()> condition) {
    steps_.push_back({std::move(condition), nullptr});
}

void ScreenStage::Do(std::function<void()> action) {
    steps_.push_back({nullptr, std::move(action)});
}

// Ends the run: Update takes no further step and ready() stays false. The reason must not be
// empty, since an empty error_ means no failure.
void ScreenStage::Fail(std::string why) {
    error_ = std::move(why);
    platform::Log::Error("Screen stage: " + error_);
}

// A won or lost level counts as at rest whatever still moves on it, so the wait after the deciding
// tap ends and the popup's can begin.
bool ScreenStage::LevelIdle() const {
    const Level* level = CurrentLevel();
    if (!level) return false;
    if (level->isWin || level->isLose) return true;
    return level->readyPlay && PlayPosition::IsIdle(*level);
}

void ScreenStage::PressButton(const std::string& name) {
    Do([this, name] {
        platform::GameObject* object = platform::Engine::Current().scene().Find(name);
        platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
        // A button that is there but does not accept the click fails the stage just like a missing
        // one.
        if (!button || !button->Click()) Fail("no button '" + name + "' to press");
    });
}

void ScreenStage::TapHole(const std::string& id) {
    // A finger down for one frame and lifted in the next, on the hole's centre.
    auto* input = &platform::Engine::Current().Get<platform::Input>();
    Do([this, id, input] {
        Level* level = CurrentLevel();
        const Hole* hole = nullptr;
        // Holes go by their object's name; if two shared one, the last would be taken.
        if (level)
            for (const Hole* candidate : level->listHoles)
                if (candidate->gameObject().name() == id) hole = candidate;
        const platform::Camera* camera = platform::Camera::main();
        if (!hole || !camera) return Fail("no hole '" + id + "' to tap");
        platform::Vector3 at = camera->WorldToScreenPoint(hole->transform().position());
        input->Press({at.x, at.y});
    });
    WaitSeconds(0);
    Do([input] { input->Release(); });
    // The level was at rest before the tap as well, so asking at once could pass before the tap
    // has had any effect.
    WaitSeconds(0.05);
    WaitFor([this] { return LevelIdle(); });
    WaitSeconds(kTapPause);
}

// Play is the common stem: hint, win and lose go on from the level at rest, while menu and select
// leave early.
void ScreenStage::Plan() {
    WaitSeconds(0.2);  // the start-up's own branch (menu, or level select at 65)
    if (request.screen == Screen::Menu) {
        WaitSeconds(1.5);  // the title's entrance
        return;
    }
    if (request.screen == Screen::Select) {
        PressButton("SelectLevelButton");
        WaitSeconds(kFadeTime + 0.3);
        return;
    }
    // The menu's play button loads the furthest level, which PrepareStore made this one.
    PressButton("PlayButton");
    WaitSeconds(kFadeTime);
    WaitFor([this] { return CurrentLevel() && LevelIdle(); });
    Do([this] {
        if (!CurrentLevel()) Fail("level " + std::to_string(request.level) + " did not load");
    });
    WaitSeconds(0.4);
    if (request.screen == Screen::Play) return;
    if (request.screen == Screen::Hint) {
        // The hint answers once the position has stood still a moment, then grows in.
        PressButton("HintButton");
        WaitFor([] { return PopupShown("HintPopup"); });
        WaitSeconds(0.6);
        return;
    }
    // Win and lose differ only in the taps handed in and the popup awaited.
    for (const std::string& tap : taps) TapHole(tap);
    const char* popup = request.screen == Screen::Win ? "WinPopup" : "LosePopup";
    WaitFor([popup] { return PopupShown(popup); });
    WaitSeconds(kPopupRest);
}
