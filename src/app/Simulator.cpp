#include "app/Simulator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "app/GameScene.h"
#include "audio/SoundManager.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "levels/PlayPosition.h"
#include "levels/format/LevelLoader.h"
#include "levels/format/LevelNames.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryStore.h"
#include "platform/prefs/SqliteStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "specials/Trap.h"
#include "ui/BoardFit.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"

namespace fs = std::filesystem;
using levels::format::LevelData;
using levels::format::LevelLoader;
using levels::format::LevelNames;
using levels::format::OccupantKind;
using platform::Vector3;

namespace {

const char* OutcomeName(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::Won:
            return "won";
        case PlayOutcome::Lost:
            return "lost";
        case PlayOutcome::Playing:
            break;
    }
    return "playing";
}

std::string KindName(OccupantKind kind) {
    return std::string(LevelNames::Name(kind));
}

// A hole's occupant as its level was built: the report follows it after it leaves its hole.
// It is kept by object id, never by address: the level it stands on can be destroyed between
// two commands (a replay, the next level) and its objects with it.
struct Occupant {
    std::string hole;
    OccupantKind kind;
    uint64_t actor = 0;  // its object's id; 0 for traps
};

OccupantKind KindOf(const Attackable& occupant) {
    if (dynamic_cast<const Trap*>(&occupant)) return OccupantKind::Trap;
    if (dynamic_cast<const Boss*>(&occupant)) return OccupantKind::Boss;
    if (dynamic_cast<const Wolf*>(&occupant)) return OccupantKind::Wolf;
    if (dynamic_cast<const Princess*>(&occupant)) return OccupantKind::Princess;
    const auto* enemy = dynamic_cast<const Enemy*>(&occupant);
    return enemy && enemy->weaponType == WeaponType::NoneWeapon ? OccupantKind::Ally
                                                                : OccupantKind::Enemy;
}

}  // namespace

// One run of the game: its engine, the controller, and what the level in play holds. The
// game itself may replace the level (the lose popup's replay, the win popup's next level), so
// nothing here points into a level: holes are found by id on the live board when a command
// needs them, actors by object id, and the index is read again whenever a new level arrives.
struct Simulator::Game {
    std::unique_ptr<platform::HeadlessApp> app;
    GameScene::Parts parts;
    GameController* controller = nullptr;  // part of the game scene, lives as long as it
    uint64_t indexedLevel = 0;             // the level object the index was read from
    uint64_t ownLevel = 0;                 // the level built from the simulator's options
    double loadedAt = 0;
    std::vector<std::string> holeIds;  // the live level's, in its order
    std::vector<Occupant> occupants;

    Level* level() const { return controller ? controller->currentLevel : nullptr; }

    // Reads the index again when the level in play is not the one it was read from. Object ids
    // are never reused, so a new level can never pass for the old one.
    void Follow() {
        const Level* live = level();
        const uint64_t id = live ? live->gameObject().id() : 0;
        if (id == indexedLevel) return;
        indexedLevel = id;
        loadedAt = app->engine().time().time();
        holeIds.clear();
        occupants.clear();
        if (!live) return;
        for (const Hole* hole : live->listHoles) {
            const std::string& name = hole->gameObject().name();
            holeIds.push_back(name);
            if (!hole->enemyAttackable) continue;
            const bool trap = KindOf(*hole->enemyAttackable) == OccupantKind::Trap;
            occupants.push_back({name, KindOf(*hole->enemyAttackable),
                                 trap ? 0 : hole->enemyAttackable->gameObject().id()});
        }
    }

    Hole* FindHole(std::string_view id) const {
        if (const Level* live = level())
            for (Hole* hole : live->listHoles)
                if (hole->gameObject().name() == id) return hole;
        return nullptr;
    }
    const Enemy* FindActor(uint64_t objectId) const {
        if (const Level* live = level(); live && objectId)
            for (const Enemy* enemy : live->listEnemies)
                if (enemy && enemy->gameObject().id() == objectId) return enemy;
        return nullptr;
    }
};

namespace {

// Runs an action in every frame's update phase: the simulator's index follows the level in
// play with it, so that a level the game loads by itself is known from the frame it arrives.
class EveryFrame : public platform::Component {
  public:
    explicit EveryFrame(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    void Update() override { action_(); }

  private:
    std::function<void()> action_;
};

}  // namespace

Simulator::Simulator(SimulatorOptions options) : options_(std::move(options)) {
    if (!options_.levelData) {
        levels::format::LevelLoadResult loaded = LevelLoader::LoadFile(options_.levelFile);
        if (!loaded.ok()) {
            error_ = loaded.error;
            return;
        }
        options_.levelData = std::move(loaded.level);
        warnings_ = std::move(loaded.warnings);
    }
    if (options_.levelId <= 0) options_.levelId = IdFromFileName(options_.levelFile).value_or(1);
    if (options_.storeFile) SnapshotStore();
    Start();
}

Simulator::~Simulator() {
    game_.reset();
    if (!storeSnapshot_.empty()) {
        std::error_code ignored;
        fs::remove(storeSnapshot_, ignored);
    }
}

bool Simulator::ok() const {
    return game_ != nullptr;
}
const std::string& Simulator::error() const {
    return error_;
}
int Simulator::levelId() const {
    return options_.levelId;
}
const LevelData& Simulator::level() const {
    return *options_.levelData;
}
const std::vector<std::string>& Simulator::holeIds() const {
    static const std::vector<std::string> none;
    if (!game_) return none;
    game_->Follow();
    return game_->holeIds;
}

void Simulator::SnapshotStore() {
    // Reset plays again from the store as it is now: keep a copy of the file beside the temp
    // files, or remember that there was none.
    const fs::path& file = *options_.storeFile;
    std::error_code failed;
    if (!fs::exists(file, failed)) return;
    storeSnapshot_ = fs::temp_directory_path(failed) /
                     ("velmora-sim-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".db");
    fs::copy_file(file, storeSnapshot_, fs::copy_options::overwrite_existing, failed);
    if (failed) storeSnapshot_.clear();
}

void Simulator::RestoreStore() {
    const fs::path& file = *options_.storeFile;
    std::error_code failed;
    if (storeSnapshot_.empty())
        fs::remove(file, failed);
    else
        fs::copy_file(storeSnapshot_, file, fs::copy_options::overwrite_existing, failed);
}

void Simulator::Start() {
    game_.reset();
    // The game's singletons are process-wide: a second live game would borrow the first one's
    // sound manager and screens and leave them pointing into its own engine.
    if (GameController::instance || SoundManager::instance || UIController::instance) {
        error_ = "another game is already running in this process; play one simulator at a time";
        return;
    }
    auto game = std::make_unique<Game>();
    game->app = std::make_unique<platform::HeadlessApp>();
    platform::Engine& engine = game->app->engine();
    if (options_.storeFile)
        engine.SetPrefs(std::make_unique<platform::SqliteStore>(*options_.storeFile));
    else
        engine.SetPrefs(std::make_unique<platform::MemoryStore>());
    // Rigs read by an earlier start are the same files: hand them over instead of reading
    // them again (the largest share of a restart).
    auto& rigs = engine.Get<platform::SkeletonLibrary>();
    for (const auto& [name, data] : rigs_) rigs.Put(name, data);
    for (const std::string& warning : warnings_) platform::Log::Warning(warning);
    if (options_.progress) {
        const int progress = std::clamp(*options_.progress, 1, SectionSettings::TotalLevel);
        SectionSettings::SetBiggestPlayLevel(progress);
        SectionSettings::SetCurrentLevel(progress);
    }

    // The player has been here before: the menu waits instead of going straight into level 1.
    SectionSettings::SetFirstOpen(false);

    game->parts = GameScene::Build(engine.scene());
    game->controller = game->parts.controller;
    // The scene's first frame runs every start-up; then the level arrives as when the player
    // picks it on the menu: loaded, the menu hidden, the in-game panel open.
    game->app->RunFrame();
    game->controller->LoadLevelData(*options_.levelData, options_.levelId);
    if (game->parts.ui) game->parts.ui->HideMainMenu();
    if (game->parts.gamePlay) game->parts.gamePlay->OnOpen();
    for (const auto& [name, data] : rigs.loaded())
        if (data) rigs_[name] = data;
    game->Follow();
    game->ownLevel = game->indexedLevel;
    Game& running = *game;
    engine.scene().CreateObject("SimulatorIndex").AddComponent<EveryFrame>([&running] {
        running.Follow();
    });
    game_ = std::move(game);
}

bool Simulator::Tap(std::string_view holeId) {
    if (game_) game_->Follow();
    Hole* hole = game_ ? game_->FindHole(holeId) : nullptr;
    if (!hole) {
        // Named after the level in play: the file's until the game loads one by itself.
        const bool own = !game_ || game_->indexedLevel == game_->ownLevel;
        const int playing = own ? options_.levelId : game_->controller->currentLevelID;
        const std::string file = !own || options_.levelFile.empty()
                                     ? "Level" + std::to_string(playing) + ".json"
                                     : options_.levelFile.filename().string();
        error_ = file + ": tap: no hole '" + std::string(holeId) + "'";
        return false;
    }
    Press(hole->transform().position());
    return true;
}

void Simulator::Press(Vector3 world) {
    if (!game_) return;
    // The player sees the board only after the camera has been fitted to it, in the frame
    // that follows a load; a press made before that frame aims through the fitted camera too.
    if (game_->parts.boardFit) game_->parts.boardFit->Refit();
    const platform::Camera* camera = platform::Camera::main();
    const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    auto& input = game_->app->engine().Get<platform::Input>();
    // A finger down for one frame and lifted in the next, as a quick tap on a phone.
    input.Press({screen.x, screen.y});
    game_->app->RunFrame();
    input.Release();
    game_->app->RunFrame();
}

void Simulator::Wait(double seconds) {
    if (!game_ || seconds <= 0) return;
    game_->app->RunSeconds(seconds);
}

void Simulator::Settle() {
    if (!game_) return;
    game_->app->RunUntil([this] { return idle() || outcome() != PlayOutcome::Playing; },
                         kMaxSettleSeconds);
}

bool Simulator::idle() const {
    const Level* level = game_ ? game_->level() : nullptr;
    return level && PlayPosition::IsIdle(*level);
}

std::string Simulator::PositionKey() const {
    const Level* level = game_ ? game_->level() : nullptr;
    return level ? PlayPosition::KeyOf(*level) : std::string();
}

PlayOutcome Simulator::outcome() const {
    const Level* level = game_ ? game_->level() : nullptr;
    if (!level) return PlayOutcome::Playing;
    if (level->isWin) return PlayOutcome::Won;
    if (level->isLose) return PlayOutcome::Lost;
    return PlayOutcome::Playing;
}

platform::HeadlessApp* Simulator::app() {
    return game_ ? game_->app.get() : nullptr;
}
GameController* Simulator::controller() {
    return game_ ? game_->controller : nullptr;
}
const GameScene::Parts* Simulator::scene() const {
    return game_ ? &game_->parts : nullptr;
}

double Simulator::time() const {
    return game_ ? game_->app->engine().time().time() - game_->loadedAt : 0;
}

std::vector<std::string> Simulator::TappableHoles() const {
    std::vector<std::string> ids;
    if (!game_ || outcome() != PlayOutcome::Playing) return ids;
    game_->Follow();
    for (const std::string& id : game_->holeIds)
        if (const Hole* hole = game_->FindHole(id); hole && !hole->passing) ids.push_back(id);
    return ids;
}

namespace {

// Splits a script into commands at ';' and new lines, each into words at blanks.
std::vector<std::vector<std::string>> SplitScript(std::string_view script) {
    std::vector<std::vector<std::string>> commands;
    std::string current;
    auto flush = [&] {
        std::istringstream words(current);
        std::vector<std::string> command;
        for (std::string word; words >> word;) command.push_back(word);
        if (!command.empty()) commands.push_back(std::move(command));
        current.clear();
    };
    for (char c : script) {
        if (c == ';' || c == '\n')
            flush();
        else
            current += c;
    }
    flush();
    return commands;
}

std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

bool Simulator::RunScript(std::string_view script) {
    if (!game_) return false;
    for (const std::vector<std::string>& command : SplitScript(script)) {
        const std::string& verb = command[0];
        const size_t args = command.size() - 1;
        if (verb == "tap" && args == 1) {
            if (!Tap(command[1])) return false;
        } else if (verb == "press" && args == 2) {
            auto x = ParseNumber(command[1]), y = ParseNumber(command[2]);
            if (!x || !y) {
                error_ =
                    "press: expected two numbers, found '" + command[1] + " " + command[2] + "'";
                return false;
            }
            Press({static_cast<float>(*x), static_cast<float>(*y), 0});
        } else if (verb == "wait" && args == 1) {
            auto seconds = ParseNumber(command[1]);
            if (!seconds || *seconds < 0 || *seconds > 3600) {
                error_ = "wait: expected seconds from 0 to 3600, found '" + command[1] + "'";
                return false;
            }
            Wait(*seconds);
        } else if (verb == "settle" && args == 0) {
            Settle();
        } else {
            std::string text;
            for (const std::string& word : command) text += (text.empty() ? "" : " ") + word;
            error_ = "script: unknown command '" + text +
                     "' (expected tap ID, press X Y, wait S or settle)";
            return false;
        }
    }
    return true;
}

void Simulator::Reset() {
    if (!options_.levelData) return;
    game_.reset();
    if (options_.storeFile) RestoreStore();
    Start();
}

PlayOutcome Simulator::Play(const std::vector<std::string>& taps) {
    Reset();
    if (!game_) return PlayOutcome::Playing;
    for (const std::string& tap : taps) {
        // A level that is not ready yet (a dark one settling) takes the tap once it is.
        game_->app->RunUntil([this] { return game_->level() && game_->level()->readyPlay; },
                             kMaxSettleSeconds);
        if (!Tap(tap)) return PlayOutcome::Playing;
        Settle();
        if (outcome() != PlayOutcome::Playing) break;
        Wait(kTapPause);
    }
    Settle();
    return outcome();
}

PlayReport Simulator::Report() const {
    if (game_) game_->Follow();  // a level the game loaded late in the last frame
    PlayReport report;
    report.outcome = outcome();
    report.time = time();
    report.biggestPlayLevel = game_ ? SectionSettings::BiggestPlayLevel() : 0;
    report.currentLevel = game_ ? SectionSettings::CurrentLevel() : 0;
    if (!game_) return report;
    report.log = game_->app->log().Texts();
    const Level* level = game_->level();
    if (level && level->charactor) {
        const Charactor& hero = *level->charactor;
        report.hero.health = hero.Health();
        report.hero.figures = hero.totalCharactor;
        report.hero.hole = hero.hole ? hero.hole->gameObject().name() : std::string();
        report.hero.weapon = std::string(LevelNames::Name(hero.weaponType));
    }
    for (const Occupant& occupant : game_->occupants) {
        OccupantReport entry{occupant.hole, KindName(occupant.kind), 0, false, false};
        if (const Enemy* actor = game_->FindActor(occupant.actor)) {
            entry.health = actor->Health();
            entry.isWin = actor->isWin;
            entry.isLose = actor->isLose;
        }
        report.occupants.push_back(std::move(entry));
    }
    for (const std::string& id : game_->holeIds)
        if (const Hole* hole = game_->FindHole(id); hole && hole->passing)
            report.passing.push_back(id);
    return report;
}

std::string PlayReport::ToJson() const {
    nlohmann::ordered_json out;
    out["outcome"] = OutcomeName(outcome);
    out["time"] = std::round(time * 1000) / 1000;
    out["hero"] = {{"health", hero.health},
                   {"figures", hero.figures},
                   {"hole", hero.hole},
                   {"weapon", hero.weapon}};
    nlohmann::ordered_json holes = nlohmann::ordered_json::object();
    for (const OccupantReport& o : occupants)
        holes[o.hole] = {
            {"kind", o.kind}, {"health", o.health}, {"isWin", o.isWin}, {"isLose", o.isLose}};
    out["occupants"] = holes;
    out["passing"] = passing;
    out["progress"] = {{"BiggestPlayLevel", biggestPlayLevel}, {"CurrentLevel", currentLevel}};
    out["log"] = log;
    return out.dump(2);
}

std::optional<int> Simulator::IdFromFileName(const fs::path& file) {
    static const std::regex pattern(R"(Level([0-9]{1,3})\.json)");
    std::smatch match;
    const std::string name = file.filename().string();
    if (!std::regex_match(name, match, pattern)) return std::nullopt;
    const int id = std::stoi(match[1]);
    if (id < 1 || id > SectionSettings::TotalLevel) return std::nullopt;
    return id;
}
