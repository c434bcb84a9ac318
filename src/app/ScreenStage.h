#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

// Brings the game to one of its screens the way a player gets there (the menu's buttons, taps
// on the board along a recorded winning or a found losing line), so that every screen can be
// pictured without anyone at the window: `velmora --screenshot OUT --scene play:3`.
//
// Screens: "menu", "select", "play:N", "win:N", "lose:N", "hint:N". The store is set before
// the game starts (PrepareStore) so that the start-up takes the menu's branch; the stage then
// presses and taps, waits for what follows (fades, walks, the popups' count-ups) and reports
// ready() once the screen has come to rest.
class ScreenStage : public platform::Component {
  public:
    enum class Screen { Menu, Select, Play, Win, Lose, Hint };
    struct Request {
        Screen screen = Screen::Menu;
        int level = 1;
    };

    // None for text that names no screen (or a level outside 1 to 65).
    static std::optional<Request> Parse(std::string_view text);
    // Progress and switches for the screen: a player who has come this far.
    static void PrepareStore(const Request& request);
    // A short tap sequence that loses level N from a fresh load (searched headless, before the
    // game starts); none when no sequence of up to three taps loses.
    static std::optional<std::vector<std::string>> FindLosingTaps(int level);
    // The recorded winning taps of level N (solutions.json beside the level files).
    static std::vector<std::string> WinningTaps(int level);

    Request request;
    std::vector<std::string> taps;  // the board taps of a win or a loss

    bool ready() const { return ready_; }
    // Why the screen cannot be reached (an unknown button, a level that would not load).
    const std::string& error() const { return error_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Step {
        std::function<bool()> until;  // waited for before `act`
        std::function<void()> act;
    };

    void Plan();
    void WaitSeconds(double seconds);
    void WaitFor(std::function<bool()> condition);
    void Do(std::function<void()> action);
    void PressButton(const std::string& name);
    void TapHole(const std::string& id);
    void Fail(std::string why);
    bool LevelIdle() const;

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool ready_ = false;
    std::string error_;
};
