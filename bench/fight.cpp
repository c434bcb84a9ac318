// A whole fight played headless: an enemy comes out of its hole, walks up to the hero, the two
// trade two swings with hit effects and counting labels, the enemy falls and the hero grows.
// Reports how many seconds of game time pass per second of wall time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Text.h"

namespace {

// The function-local static parses the rig on the first call and keeps it, so all figures in all
// arenas share one read-only skeleton. Only the first arena built pays for the parse.
std::shared_ptr<const platform::SkeletonData> Rig() {
    static auto rig = platform::SkeletonData::Parse(R"({
      "name": "bench", "bones": [{"name": "root"}],
      "animations": {
        "animation": {"duration": 0.5}, "blue_attack": {"duration": 0.867},
        "red_attack": {"duration": 0.867}, "blue_idle": {"duration": 1},
        "red_idle": {"duration": 1}, "red_move": {"duration": 1}, "blue_victory": {"duration": 1}
      }})",
                                                    "bench.json");
    return rig;
}

// Builds the smallest scene in which the fight can run. The raw pointers borrow objects that live
// in the scene of app, so they are good only as long as the arena itself.
struct Arena {
    platform::HeadlessApp app;
    GameController* controller = nullptr;
    Level* level = nullptr;
    Charactor* hero = nullptr;
    Enemy* enemy = nullptr;
    Hole* home = nullptr;
    Hole* target = nullptr;

    // Creates a scene object that carries the shared rig. A null parent leaves the figure outside
    // the level's tree, as with the hit and level-up effects.
    platform::SkeletonView& Figure(const char* name, platform::Transform* parent) {
        return app.scene().CreateObject(name, parent).AddComponent<platform::SkeletonView>(Rig());
    }

    Arena() {
        platform::Scene& scene = app.scene();
        controller = &scene.CreateObject("GameController").AddComponent<GameController>();
        for (int i = 0; i < 3; ++i) {
            controller->listHitBlueSkeleton.push_back(&Figure("blue", nullptr));
            controller->listHitRedSkeleton.push_back(&Figure("red", nullptr));
        }
        controller->levelUpSkeleton = &Figure("levelUp", nullptr);
        controller->wayLine = &scene.CreateObject("line").AddComponent<platform::LineRenderer>();

        auto& levelObject = scene.CreateObject("Level");
        level = &levelObject.AddComponent<Level>();
        level->dieSkeleton = &Figure("die", &levelObject.transform());
        // Controller and level are linked both ways: the controller knows the level being played,
        // and the level reaches its effects through the controller.
        controller->currentLevel = level;
        level->effects = controller;

        auto& heroObject = scene.CreateObject("Charactor", &levelObject.transform());
        hero = &heroObject.AddComponent<Charactor>();
        hero->health = 30;
        hero->charactor1 = &Figure("c1", &heroObject.transform());
        hero->charactor2 = &Figure("c2", &heroObject.transform());
        hero->charactor3 = &Figure("c3", &heroObject.transform());
        // Three hero figures exist, but only the first is put in the list.
        hero->listCharactorObj = {hero->charactor1};
        hero->healthText =
            &scene.CreateObject("hp", &heroObject.transform()).AddComponent<platform::Text>();
        level->charactor = hero;

        target = &scene.CreateObject("target", &levelObject.transform()).AddComponent<Hole>();
        auto& homeObject = scene.CreateObject("home", &levelObject.transform());
        // The target hole keeps its default position while home is moved to x = 1, which gives the
        // enemy a distance to walk.
        homeObject.transform().SetPosition({1, 0, 0});
        home = &homeObject.AddComponent<Hole>();
        // The enemy is a child of its home hole, so it starts out from there.
        auto& enemyObject = scene.CreateObject("enemy", &homeObject.transform());
        enemy = &enemyObject.AddComponent<Enemy>();
        enemy->health = 20;
        enemy->listenemiesObj = {&Figure("e1", &enemyObject.transform())};
        enemy->healthText =
            &scene.CreateObject("ehp", &enemyObject.transform()).AddComponent<platform::Text>();
        home->enemyAttackable = enemy;
        level->listHoles = {target, home};
        level->listEnemies = {enemy};
        level->listWinHole = {home, target};  // the target stays: the level goes on
        // One frame passes before the fight. BM_WholeFight reads its start time after
        // construction, so this frame does not count as simulated time.
        app.RunFrame();
    }
};

// A fight changes health and holes, so each iteration needs a new arena. Building and destroying
// it falls inside the timed loop, and the reported rate therefore includes that cost as well as
// the fight.
void BM_WholeFight(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        Arena arena;
        const double start = arena.app.time().time();
        arena.level->EnemyAttackPlayer(arena.enemy, arena.home, arena.target);
        // The attack has to be started first: enemyAttack is what marks the fight as running, and
        // the wait ends once it is empty. The limit of 10 keeps a fight that never finishes from
        // hanging the benchmark.
        arena.app.RunUntil([&] { return !arena.level->enemyAttack; }, 10);
        simulated += arena.app.time().time() - start;
        // The winner takes over the loser's health: the hero's 30 plus the enemy's 20 must give
        // 50. This also catches a run that stopped at the limit before the hero had grown.
        if (arena.hero->Health() != 50) state.SkipWithError("the fight ended wrongly");
    }
    // The rate divides the summed game time by elapsed time, which is wall time because of
    // UseRealTime below. For example, 3 simulated seconds in 2 ms of wall time would read as 1500.
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFight)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
