#pragma once

// The headless player: the whole game scene (GameScene) on a HeadlessApp, one level loaded
// from a file as the player would reach it from the menu,
// driven by taps that travel the real touch path (world point -> main camera -> the input
// service -> the level's InputManager -> the variant's MouseDown). Tests, velmora-sim,
// velmora-levelcheck's solver and the playthrough benchmark all play through this one class.
//
// The report and the taps always follow the level in play: when the game itself replaces it
// (the lose popup's replay, the win popup's next level), they describe the new one.
//
// A Simulator is cheap to start again: Reset() rebuilds the game and the level from the
// options it was made with (a fresh engine, the store as it was at the start), and Play()
// runs a whole tap sequence and gives just the outcome, for searches over many sequences.
//
// Only one Simulator may be alive at a time in a process: the game's singletons (controller,
// sound manager, screens) are process-wide. A second one is not ok() and says so in error().

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScene.h"
#include "levels/format/LevelData.h"
#include "platform/Vector3.h"

class GameController;
namespace platform {
class HeadlessApp;
class SkeletonData;
}  // namespace platform

enum class PlayOutcome { Playing, Won, Lost };

struct SimulatorOptions {
    // The level: a file, or data already loaded (the solver's way; levelFile is then only
    // used to name the level in log lines and may stay empty).
    std::filesystem::path levelFile;
    std::optional<levels::format::LevelData> levelData;
    // Loaded as level N. 0: the N of a file named "LevelN.json", else 1.
    int levelId = 0;
    // The settings store: a SQLite file, or none for a fresh store in memory.
    std::optional<std::filesystem::path> storeFile;
    // Sets BiggestPlayLevel and CurrentLevel to N before the level is loaded.
    std::optional<int> progress;
};

struct HeroReport {
    int health = 0;
    int figures = 0;
    std::string hole;    // the hole he stands in (or last stood in); empty when unknown
    std::string weapon;  // "Sword", "Archery", ...
};

struct OccupantReport {
    std::string hole;  // the hole id
    std::string kind;  // "enemy", "ally", "boss", "wolf", "princess" or "trap"
    int health = 0;
    bool isWin = false;
    bool isLose = false;
};

struct PlayReport {
    PlayOutcome outcome = PlayOutcome::Playing;
    double time = 0;  // game seconds since the level was loaded
    HeroReport hero;
    std::vector<OccupantReport> occupants;  // in the file's hole order
    std::vector<std::string> passing;       // hole ids marked passing, in the file's order
    int biggestPlayLevel = 0;
    int currentLevel = 0;
    std::vector<std::string> log;  // every log line, in order

    // One JSON object: outcome, time, hero, occupants (by hole id), passing, progress, log.
    std::string ToJson() const;
};

class Simulator {
  public:
    // Longest a settle waits for the level to become idle or end.
    static constexpr double kMaxSettleSeconds = 60.0;
    // Play() pauses this long after each settled tap, as a player would: what follows an
    // encounter by a moment (a teleport's 0.25 s) has happened before the next tap.
    static constexpr double kTapPause = 0.5;

    // Builds the game scene and loads the level. A bad or missing level file leaves the
    // simulator not ok(), with the loader's one line in error().
    explicit Simulator(SimulatorOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool ok() const;
    // The last failure: the level file's line, an unknown hole id or a bad script command.
    const std::string& error() const;
    int levelId() const;
    const levels::format::LevelData& level() const;

    // --- commands ---
    // Presses and releases at the centre of the hole; false (error() says why) for an id the
    // level does not have. The tap is taken or refused by the level as a player's would be.
    bool Tap(std::string_view holeId);
    // Presses and releases at a world point.
    void Press(platform::Vector3 world);
    // Runs `seconds` of game time.
    void Wait(double seconds);
    // Runs until the level is idle (no walk, fight or counter-attack running) or over, at
    // most kMaxSettleSeconds.
    void Settle();
    // Runs commands separated by ';' or new lines: "tap ID", "press X Y", "wait S", "settle".
    // Stops at the first bad command or unknown hole: false, with the line in error().
    bool RunScript(std::string_view script);

    // --- what the level shows ---
    PlayOutcome outcome() const;
    // Nothing is walking, fighting or attacking, and the level is not over.
    bool idle() const;
    double time() const;
    PlayReport Report() const;
    // The live level's position of play (PlayPosition); empty with no level.
    std::string PositionKey() const;
    // Hole ids of the level in play, in its file's order (after a replay or a move to the next
    // level, that level's); and those a tap could still choose (not passing), while it is
    // being played.
    const std::vector<std::string>& holeIds() const;
    std::vector<std::string> TappableHoles() const;

    // --- replay ---
    // Starts again from scratch with the same options: a fresh game, the store as it was when
    // this simulator was made, the level fresh from its data.
    void Reset();
    // Reset, then each tap followed by a settle and kTapPause, stopping once the level is
    // over; a level not ready yet (a dark one) is waited for before each tap. An unknown hole
    // id ends the run as Playing (error() says which).
    PlayOutcome Play(const std::vector<std::string>& taps);

    // The running game, for tests that look past the report; null when the level file was
    // refused.
    platform::HeadlessApp* app();
    GameController* controller();
    const GameScene::Parts* scene() const;

    // The N of "LevelN.json" (any folder), or none.
    static std::optional<int> IdFromFileName(const std::filesystem::path& file);

  private:
    struct Game;
    void Start();
    void SnapshotStore();
    void RestoreStore();

    SimulatorOptions options_;
    std::string error_;
    std::vector<std::string> warnings_;    // the level file's, logged at every start
    std::filesystem::path storeSnapshot_;  // the store file as it was when we were made
    // Skeleton rigs read by the first start, handed to every later one.
    std::map<std::string, std::shared_ptr<const platform::SkeletonData>> rigs_;
    std::unique_ptr<Game> game_;
};
