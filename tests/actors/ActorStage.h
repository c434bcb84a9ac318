#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "audio/SoundManager.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

// A small level on the headless engine: a main camera, the game controller in play, a level
// and a hero of three figures (one shown) with his label and canvas. Enemies and holes are
// added per test; nothing starts until the first frame runs.
class ActorStage {
  public:
    ActorStage();

    platform::HeadlessApp app;
    GameController* controller = nullptr;
    Level* level = nullptr;
    Charactor* hero = nullptr;
    platform::Text* heroLabel = nullptr;
    platform::Canvas* heroCanvas = nullptr;
    SoundManager* sound = nullptr;

    static std::shared_ptr<const platform::SkeletonData> Rig(const std::string& name);

    // An enemy of kind T with `figures` figures of `rig`, at `position`.
    template <class T = Enemy>
    T& AddEnemy(const std::string& rig, WeaponType weapon, int health, int figures = 1,
                platform::Vector3 position = {}) {
        platform::GameObject& root = app.scene().CreateObject("enemy", &level->transform());
        root.transform().SetPosition(position);
        T& enemy = root.AddComponent<T>();
        enemy.weaponType = weapon;
        enemy.health = health;
        for (int i = 0; i < figures; ++i)
            enemy.listenemiesObj.push_back(&AddFigure(rig, root.transform(), position));
        enemy.healthText = &AddLabel(root.transform(), {0, 1, 0});
        level->listEnemies.push_back(&enemy);
        return enemy;
    }

    // A hole at `position` holding `occupant`, known to the level.
    Hole& AddHole(platform::Vector3 position, Attackable* occupant = nullptr);
    platform::SkeletonView& AddFigure(const std::string& rig, platform::Transform& parent,
                                      platform::Vector3 position);
    platform::Text& AddLabel(platform::Transform& parent, platform::Vector3 localPosition);
    // Gives the hero a body that danger outlines can meet, tagged "Player".
    void GiveHeroBody(platform::Vector3 position, float radius = 0.2f);

    // What the headless audio heard: plays of a clip by name ("swordMc"), of a clip list by
    // its name ("bossAttack" counts "bossAttack[0]", "bossAttack[1]", ...), and of everything.
    void ClearSounds();
    int CountSound(const std::string& clip) const;
    int CountSoundPrefix(const std::string& list) const;
    int SoundCount() const;
    // Whether the loop channel holds `clip` and sounds.
    bool LoopPlaying(const std::string& clip) const;

    // Runs frames until `seconds` of game time have passed.
    void Run(double seconds) { app.RunSeconds(seconds); }
    void Frame(int count = 1) { app.RunFrames(count); }
};

// Counts how often each figure finishes an animation of a given name.
class CompletionCounter {
  public:
    CompletionCounter(platform::SkeletonView& figure, std::string animation);
    ~CompletionCounter();
    int count() const { return count_; }

  private:
    platform::SkeletonView* figure_;
    std::string animation_;
    int count_ = 0;
};
