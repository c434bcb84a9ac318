#pragma once

#include "support/TestPieces.h"
#include "support/TestRig.h"

// A small level of either variant built in code: a game controller with its effect pools,
// way line and arrow, the level with a hero of one to three figures and a route graph, and
// helpers that add holes, connections, enemies and traps, press holes and hear the events
// the level raises.

#include <memory>
#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Graph.h"
#include "board/Hole.h"
#include "board/HoleSlot.h"
#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/InputManager.h"
#include "flow/GameController.h"
#include "flow/GameFlowScreens.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Text.h"
#include "specials/Trap.h"

namespace variantstest {

// The screen calls the controller makes, with the game time of each.
struct RecordingScreens : GameFlowScreens {
    struct Call {
        std::string what;
        double at;
    };
    std::vector<Call> calls;

    void ShowWinPopup(bool) override { Record("win popup"); }
    void ShowLosePopup() override { Record("lose popup"); }
    void SendEventCompleteLevel(int) override { Record("complete"); }
    void SendEventFailLevel(int) override { Record("fail"); }
    void CloseLoadingAdsIfOpen() override {}
    // The rest of the screens play no part in a level's own rules.
    void SetLevelCaption(const std::string&) override {}
    void HideHintAdsIcon() override {}
    void SendEventLoadLevel(int) override { Record("load"); }
    void ButtonHintAvailable(int) override {}
    void ButtonSkipAvailable(int) override {}
    void ButtonSkipOffIn(int) override {}
    void OpenLoadingAdsForSkip() override {}
    void ShowRewardForSkipLevel(Callback<>, int) override {}

    int Count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what;
        return n;
    }

  private:
    void Record(std::string what) {
        calls.push_back({std::move(what), platform::Engine::Current().time().time()});
    }
};

using testsupport::TestRig;

// Every hole event the level raises, in order, with the game time it came at.
struct HoleEvents {
    struct Heard {
        std::string event;
        Hole* hole;
        double at;
    };
    std::vector<Heard> heard;

    HoleEvents() {
        HoleEventDispacher::AddListener(EventName::OnMoveToHole, Listener(kMoveTo));
        HoleEventDispacher::AddListener(EventName::OnPassingHole, Listener(kPassing));
        EventDispacher<>::AddListener(EventName::OnTap, TapListener());
    }
    ~HoleEvents() {
        HoleEventDispacher::RemoveListener(EventName::OnMoveToHole, Listener(kMoveTo));
        HoleEventDispacher::RemoveListener(EventName::OnPassingHole, Listener(kPassing));
        EventDispacher<>::RemoveListener(EventName::OnTap, TapListener());
    }
    HoleEvents(const HoleEvents&) = delete;
    HoleEvents& operator=(const HoleEvents&) = delete;

    int Count(std::string_view event) const {
        int n = 0;
        for (const Heard& h : heard) n += h.event == event;
        return n;
    }

  private:
    static constexpr int kMoveTo = 1, kPassing = 2, kTap = 3;
    Callback<Hole*> Listener(int which) {
        return Callback<Hole*>(CallbackKey{this, which}, [this, which](Hole* hole) {
            heard.push_back(
                {std::string(which == kMoveTo ? EventName::OnMoveToHole : EventName::OnPassingHole),
                 hole, platform::Engine::Current().time().time()});
        });
    }
    Callback<> TapListener() {
        return Callback<>(CallbackKey{this, kTap}, [this] {
            heard.push_back({std::string(EventName::OnTap), nullptr,
                             platform::Engine::Current().time().time()});
        });
    }
};

template <class LevelT>
class VariantBoard {
  public:
    explicit VariantBoard(int heroHealth = 10, int heroFigures = 1) {
        platform::Scene& scene = app.scene();
        platform::GameObject& controllerObject = scene.CreateObject("GameController");
        controller = &controllerObject.AddComponent<GameController>();
        for (int i = 0; i < 3; ++i) {
            controller->listHitBlueSkeleton.push_back(
                &Figure("hitBlue" + std::to_string(i), nullptr));
            controller->listHitRedSkeleton.push_back(
                &Figure("hitRed" + std::to_string(i), nullptr));
        }
        platform::GameObject& arrow = scene.CreateObject("arrow");
        arrow.SetActive(false);
        controller->arrowObj = &arrow;
        controller->wayLine = &scene.CreateObject("wayLine").AddComponent<platform::LineRenderer>();
        controller->levelUpSkeleton = &Figure("levelUp", nullptr);
        controller->mergeSkeleton = &Figure("merge", nullptr);
        controller->screens = &screens;

        platform::GameObject& levelObject = scene.CreateObject("Level");
        level = &levelObject.AddComponent<LevelT>();
        level->dieSkeleton = &Figure("die", &levelObject.transform());
        level->focusSkeleton = &Figure("focus", &levelObject.transform());
        level->focusSkeleton->gameObject().SetActive(false);
        level->waterHitSkeleton = &Figure("waterHit", &levelObject.transform());
        level->waterHitSkeleton->gameObject().SetActive(false);
        input = &levelObject.AddComponent<InputManager>();
        level->inputManager = input;
        graph = &levelObject.AddComponent<Dijkstras::Graph>();
        level->graph = graph;

        hero = &testsupport::AddTestHero(levelObject.transform(), rig, heroHealth, heroFigures);
        level->charactor = hero;

        controller->currentLevel = level;

        level->effects = controller;
        controller->currentLevelPrefab = &levelObject;
        controller->currentState = GameController::State::Play;
    }

    platform::HeadlessApp app;
    std::shared_ptr<const platform::SkeletonData> rig = TestRig();
    RecordingScreens screens;
    HoleEvents events;
    GameController* controller = nullptr;
    LevelT* level = nullptr;
    Dijkstras::Graph* graph = nullptr;
    InputManager* input = nullptr;
    Charactor* hero = nullptr;

    // A hole with nine slots around it and a tap area of radius 0.5, known to the graph.
    Hole& AddHole(const std::string& name, platform::Vector3 position) {
        platform::GameObject& object = app.scene().CreateObject(name, &level->transform());
        object.transform().SetPosition(position);
        Hole& hole = object.AddComponent<Hole>();
        object.AddComponent<platform::CircleCollider2D>(0.5f);
        for (int i = 0; i < 9; ++i) {
            platform::GameObject& slot =
                app.scene().CreateObject(name + "-slot" + std::to_string(i), &object.transform());
            slot.transform().SetLocalPosition({0.2f * (i % 3 - 1), 0.2f * (i / 3 - 1), 0});
            hole.listSlot.push_back(&slot.AddComponent<HoleSlot>());
        }
        level->listHoles.push_back(&hole);
        graph->m_Nodes.push_back(&hole);
        return hole;
    }
    // A passage both ways.
    void Connect(Hole& a, Hole& b) {
        a.connections.push_back(&b);
        b.connections.push_back(&a);
    }
    // A walkable chain of holes: each connected to the next.
    void Chain(std::initializer_list<Hole*> holes) {
        Hole* previous = nullptr;
        for (Hole* hole : holes) {
            if (previous) Connect(*previous, *hole);
            previous = hole;
        }
    }

    template <class T = Enemy>
    T& AddEnemy(Hole& hole, int health, WeaponType weapon = WeaponType::Sword, int figures = 1) {
        platform::GameObject& object =
            app.scene().CreateObject(hole.gameObject().name() + "-enemy", &level->transform());
        object.transform().SetPosition(hole.transform().position());
        T& enemy = object.AddComponent<T>();
        enemy.health = health;
        enemy.weaponType = weapon;
        for (int i = 0; i < figures; ++i)
            enemy.listenemiesObj.push_back(
                &Figure(object.name() + "-figure" + std::to_string(i), &object.transform()));
        enemy.healthText = &Label(object.name() + "-health", &object.transform());
        enemy.healthText->transform().SetLocalPosition({0, 1.2f, 0});
        hole.enemyAttackable = &enemy;
        level->listEnemies.push_back(&enemy);
        return enemy;
    }

    // A trap as the occupant of a hole (hole given) or lying across a passage at `position`,
    // with a box collider of the given size.
    Trap& AddTrap(TrapType type, platform::Vector3 position, Hole* hole = nullptr,
                  platform::Vector2 size = {0.4f, 2.f}) {
        return testsupport::AddTestTrap(level->transform(), rig, type, position, hole, size);
    }

    void PutHeroAt(Hole& hole) {
        hero->transform().SetPosition(hole.transform().position());
        hero->hole = &hole;
    }
    // Runs the first frame, so that every component has started.
    void Begin() { app.RunFrame(); }

    // A press on the play field that lands on `hole` (null: on the background, far from
    // every hole), as the touch input reports it to the level.
    void Press(Hole* hole) {
        input->initialWorldFingerDown =
            hole ? hole->transform().position() : platform::Vector3{-50, -50, 0};
        level->MouseDown();
    }

    // Runs frames until `done` holds; the game time it took, or -1 when it never did.
    template <class Pred>
    double SecondsUntil(Pred done, double maxSeconds = 20) {
        const double start = app.engine().time().time();
        if (!app.RunUntil(done, maxSeconds)) return -1;
        return app.engine().time().time() - start;
    }

    platform::SkeletonView& Figure(const std::string& name, platform::Transform* parent) {
        return app.scene().CreateObject(name, parent).AddComponent<platform::SkeletonView>(rig);
    }
    platform::Text& Label(const std::string& name, platform::Transform* parent) {
        return app.scene().CreateObject(name, parent).AddComponent<platform::Text>();
    }
};

}  // namespace variantstest
