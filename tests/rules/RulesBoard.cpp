/*
 * Builds the board the rules tests run on and records what the controller asks of its screens. The
 * constructor makes the controller with its effects, then the level and the hero, links them to
 * one another and ends in the Play state. It runs no frame, so tests can add their pieces before
 * the first one. Holes and enemies go into the level's own lists, and figures share one rig.
 */
#include "rules/RulesBoard.h"

#include "platform/physics2d/BoxCollider2D.h"
#include "support/TestPieces.h"

namespace rulestest {

// Calls are kept in the order they arrive, which is why Find returns the earliest one of a given
// name.
void RecordingScreens::Record(std::string what, int value) {
    calls.push_back({std::move(what), value, platform::Engine::Current().time().time()});
}

RulesBoard::RulesBoard(int heroHealth, int heroFigures) {
    platform::Scene& scene = app.scene();

    platform::GameObject& controllerObject = scene.CreateObject("GameController");
    for (int i = 0; i < 3; ++i) {
        Figure("hitBlue" + std::to_string(i), nullptr);
        Figure("hitRed" + std::to_string(i), nullptr);
    }
    platform::GameObject& arrow = scene.CreateObject("arrow");
    arrow.SetActive(false);
    auto& line = scene.CreateObject("wayLine").AddComponent<platform::LineRenderer>();
    auto& levelUp = Figure("levelUp", nullptr);
    auto& merge = Figure("merge", nullptr);
    controller = &controllerObject.AddComponent<GameController>();
    for (int i = 0; i < 3; ++i) {
        // Fetched by the names given in the loop above, so both loops must agree on the names and
        // on the count of three.
        controller->listHitBlueSkeleton.push_back(
            scene.Find("hitBlue" + std::to_string(i))->GetComponent<platform::SkeletonView>());
        controller->listHitRedSkeleton.push_back(
            scene.Find("hitRed" + std::to_string(i))->GetComponent<platform::SkeletonView>());
    }
    controller->arrowObj = &arrow;
    controller->wayLine = &line;
    controller->levelUpSkeleton = &levelUp;
    controller->mergeSkeleton = &merge;
    controller->screens = &screens;

    platform::GameObject& levelObject = scene.CreateObject("Level");
    level = &levelObject.AddComponent<Level>();
    // These two figures hang under the level, while the controller's effects above have no parent.
    level->dieSkeleton = &Figure("die", &levelObject.transform());
    level->focusSkeleton = &Figure("focus", &levelObject.transform());
    level->focusSkeleton->gameObject().SetActive(false);

    hero = &testsupport::AddTestHero(levelObject.transform(), rig, heroHealth, heroFigures);
    level->charactor = hero;

    controller->currentLevel = level;

    // Controller and level point at each other: the controller through currentLevel, the level
    // through effects.
    level->effects = controller;
    controller->currentLevelPrefab = &levelObject;
    controller->currentState = GameController::State::Play;
}

platform::SkeletonView& RulesBoard::Figure(const std::string& name, platform::Transform* parent) {
    return app.scene().CreateObject(name, parent).AddComponent<platform::SkeletonView>(rig);
}

platform::Text& RulesBoard::Label(const std::string& name, platform::Transform* parent) {
    return app.scene().CreateObject(name, parent).AddComponent<platform::Text>();
}

Hole& RulesBoard::AddHole(const std::string& name, platform::Vector3 position) {
    platform::GameObject& object = app.scene().CreateObject(name, &level->transform());
    object.transform().SetPosition(position);
    Hole& hole = object.AddComponent<Hole>();
    level->listHoles.push_back(&hole);
    return hole;
}

// The part of AddEnemy that does not depend on the enemy's type. Linking the enemy to its hole is
// left to AddEnemy.
void RulesBoard::FillEnemy(Enemy& enemy, int health, WeaponType weapon, int figures) {
    enemy.health = health;
    enemy.weaponType = weapon;
    for (int i = 0; i < figures; ++i)
        enemy.listenemiesObj.push_back(
            &Figure(enemy.gameObject().name() + "-figure" + std::to_string(i), &enemy.transform()));
    // Names build on the hole's: an enemy in hole "a" gets "a-enemy-figure0" and "a-enemy-health".
    enemy.healthText = &Label(enemy.gameObject().name() + "-health", &enemy.transform());
    enemy.healthText->transform().SetLocalPosition({0, 1.2f, 0});
    level->listEnemies.push_back(&enemy);
}

Trap& RulesBoard::AddTrap(TrapType type, platform::Vector3 position, Hole* hole,
                          platform::Vector2 size) {
    return testsupport::AddTestTrap(level->transform(), rig, type, position, hole, size);
}

// Sets position and hole together so that the two agree. The hole itself is not changed.
void RulesBoard::PutHeroAt(Hole& hole) {
    hero->transform().SetPosition(hole.transform().position());
    hero->hole = &hole;
}

std::vector<platform::GameObject*> RulesBoard::HeroObjects() const {
    std::vector<platform::GameObject*> objects;
    for (auto* figure : hero->listCharactorObj) objects.push_back(&figure->gameObject());
    return objects;
}

}  // namespace rulestest
