#pragma once

#include "support/TestRig.h"

// A small level built in code for the rules tests: a game controller with its effect pools,
// way line and arrow, a level with a hero of one to three figures, and helpers that add holes,
// enemies and traps at given positions.

#include <memory>
#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "flow/GameFlowScreens.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Text.h"
#include "specials/Trap.h"

namespace rulestest {

// Every screen and bridge call the controller makes, with the game time it came at.
struct RecordingScreens : GameFlowScreens {
    struct Call {
        std::string what;
        int value;
        double at;
    };
    std::vector<Call> calls;

    void ShowWinPopup(bool upperIQ) override { Record("win popup", upperIQ); }
    void ShowLosePopup() override { Record("lose popup", 0); }
    void SendEventCompleteLevel(int levelID) override { Record("complete", levelID); }
    void SendEventFailLevel(int levelID) override { Record("fail", levelID); }
    void CloseLoadingAdsIfOpen() override { Record("close loading ads", 0); }
    void SetLevelCaption(const std::string&) override { Record("caption", 0); }
    void HideHintAdsIcon() override { Record("hide hint icon", 0); }
    void SendEventLoadLevel(int levelID) override { Record("load", levelID); }
    void ButtonHintAvailable(int levelID) override { Record("hint available", levelID); }
    void ButtonSkipAvailable(int levelID) override { Record("skip available", levelID); }
    void ButtonSkipOffIn(int levelID) override { Record("skip pressed", levelID); }
    void OpenLoadingAdsForSkip() override { Record("open loading ads", 0); }
    void ShowRewardForSkipLevel(Callback<> reward, int levelID) override {
        this->reward = std::move(reward);
        Record("skip video", levelID);
    }
    Callback<> reward;  // the last skip video's reward, for the test to grant

    const Call* Find(const std::string& what) const {
        for (const Call& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }

  private:
    void Record(std::string what, int value);
};

// A rig with every animation the rules and the actors ask for; swings last 0.867 s.
using testsupport::TestRig;

class RulesBoard {
  public:
    explicit RulesBoard(int heroHealth = 10, int heroFigures = 1);

    platform::HeadlessApp app;
    std::shared_ptr<const platform::SkeletonData> rig = TestRig();
    RecordingScreens screens;
    GameController* controller = nullptr;
    Level* level = nullptr;
    Charactor* hero = nullptr;

    Hole& AddHole(const std::string& name, platform::Vector3 position);
    template <class T = Enemy>
    T& AddEnemy(Hole& hole, int health, WeaponType weapon = WeaponType::Sword, int figures = 1) {
        platform::GameObject& object =
            app.scene().CreateObject(hole.gameObject().name() + "-enemy", &level->transform());
        object.transform().SetPosition(hole.transform().position());
        T& enemy = object.AddComponent<T>();
        FillEnemy(enemy, health, weapon, figures);
        hole.enemyAttackable = &enemy;
        return enemy;
    }
    // A trap as the occupant of a hole (hole given) or lying across a passage at `position`
    // with a box collider of the given size.
    Trap& AddTrap(TrapType type, platform::Vector3 position, Hole* hole = nullptr,
                  platform::Vector2 size = {0.4f, 2.f});

    void PutHeroAt(Hole& hole);
    // Runs frames until the first component Start has run.
    void Begin() { app.RunFrame(); }

    platform::SkeletonView& Figure(const std::string& name, platform::Transform* parent);
    platform::Text& Label(const std::string& name, platform::Transform* parent);
    // Objects of the hero's current figures.
    std::vector<platform::GameObject*> HeroObjects() const;

  private:
    void FillEnemy(Enemy& enemy, int health, WeaponType weapon, int figures);
};

}  // namespace rulestest
