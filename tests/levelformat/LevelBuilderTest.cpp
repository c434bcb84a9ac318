/*
 * Builds levels from JSON fixtures on a headless app and checks that the scene objects match the
 * parsed file and behave as the rules demand. BuiltLevel::Build loads a fixture, instantiates its
 * prefab and joins level and controller; the tests then look holes up by file id and compare them
 * with the parsed data. Build runs no frame, so a test sees the level exactly as built until it
 * advances the app itself. PlayedLevel goes further: it sends taps through the input manager, lets
 * the walk finish and checks power, win and loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "LevelFixtures.h"
#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/DangerOutline.h"
#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "board/Attackable.h"
#include "board/Graph.h"
#include "board/Hole.h"
#include "board/HoleSlot.h"
#include "board/Level.h"
#include "core/InputManager.h"
#include "flow/GameController.h"
#include "levels/Level1_1.h"
#include "levels/Level1_2.h"
#include "levels/format/LevelBuilder.h"
#include "levels/format/LevelLoader.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "specials/Dark.h"
#include "specials/EnemyDarkIcon.h"
#include "specials/FadeHole.h"
#include "specials/Teleport.h"
#include "specials/TeleportItem.h"
#include "specials/Trap.h"
#include "specials/TutorialLevel2.h"

using namespace levels::format;
using platform::GameObject;
using platform::Vector3;

namespace {

// A level built from a fixture file inside a running game controller, as play builds it.
class BuiltLevel : public ::testing::Test {
  protected:
    // Leaves the level as the builder made it, with the controller already in Play. The parsed
    // file stays in data, which HoleNamed and the comparisons read, so Build has to come before
    // either.
    Level& Build(const std::string& fixture) {
        auto result = LevelLoader::LoadFile(levelformat_test::FixturePath(fixture));
        EXPECT_TRUE(result.ok()) << result.error;
        data = *result.level;
        controller = &app.scene().CreateObject("GameController").AddComponent<GameController>();
        root = &app.scene().Instantiate(LevelBuilder::Prefab(data, "Level7"));
        level = root->GetComponent<Level>();
        controller->currentLevel = level;
        level->effects = controller;
        controller->currentState = GameController::State::Play;
        return *level;
    }

    // Relies on listHoles having the same order as data.holes, which the first test below checks.
    // The cast turns a negative index into a huge one, and at() then throws instead of reading
    // outside the list.
    Hole& HoleNamed(const std::string& id) {
        return *level->listHoles.at(static_cast<size_t>(data.FindHole(id)));
    }

    static Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

    // Each test gets a fresh fixture object and with it a fresh app and scene. app is declared
    // first and so destroyed last, after the members below it.
    platform::HeadlessApp app;
    LevelData data;
    // These three point at objects of app's scene and own nothing. They stay null until Build, or
    // until a test that does without Build sets them.
    GameController* controller = nullptr;
    GameObject* root = nullptr;
    Level* level = nullptr;
};

TEST_F(BuiltLevel, HolesCarryTheirFileValuesSlotsAndConnections) {
    Build("full.json");
    ASSERT_NE(level, nullptr);
    // The size must match before the loop, which uses one index for both lists.
    ASSERT_EQ(level->listHoles.size(), data.holes.size());
    for (size_t i = 0; i < data.holes.size(); ++i) {
        const HoleData& file = data.holes[i];
        Hole& hole = *level->listHoles[i];
        EXPECT_EQ(hole.gameObject().name(), file.id);
        EXPECT_EQ(hole.transform().position(), file.position);
        EXPECT_EQ(hole.passing, file.passing);
        EXPECT_EQ(hole.placeWhenAttack, file.placeWhenAttack);
        EXPECT_EQ(hole.blockWeapon, file.blockWeapon);
        ASSERT_EQ(hole.listSlot.size(), file.slots.size());
        for (size_t s = 0; s < file.slots.size(); ++s) {
            // Slots are stored in the file as offsets from their hole. The builder has to add the
            // hole's position, because the slot objects are compared here in world space.
            EXPECT_EQ(hole.listSlot[s]->transform().position(), file.position + file.slots[s]);
        }
        ASSERT_EQ(hole.connections.size(), file.connections.size());
        for (size_t c = 0; c < file.connections.size(); ++c) {
            EXPECT_EQ(hole.connections[c]->gameObject().name(), file.connections[c]);
        }
        // Only the presence of an occupant is compared, and a trap counts as one. Which kind it is
        // gets checked in OccupantsAreTheirExactKindWithPowerFiguresAndLabel.
        EXPECT_EQ(hole.enemyAttackable != nullptr, file.occupant.has_value()) << file.id;
    }
    EXPECT_TRUE(HoleNamed("tower").blockWeapon);
    EXPECT_FALSE(HoleNamed("tower").placeWhenAttack);
}

// The screenshot copy is built under a parent that rests away from the board: the whole level,
// figures and colliders included, must move with that parent, or the copy lies on the live
// board and its enemies can see the live hero.
TEST(BuiltLevelUnderParent, EveryPieceFollowsTheParentItIsBuiltUnder) {
    // The test has its own app instead of the fixture because Build always instantiates without a
    // parent.
    platform::HeadlessApp app;
    auto result = LevelLoader::LoadFile(levelformat_test::FixturePath("full.json"));
    ASSERT_TRUE(result.ok()) << result.error;
    const LevelData& data = *result.level;
    const Vector3 offset{100, 0, 0};
    GameObject& parent = app.scene().CreateObject("CaptureRoot");
    // The parent is moved before the level is built, so a piece placed at its file position in
    // world space would end up 100 units away from the rest.
    parent.transform().SetPosition(offset);
    app.scene().CreateObject("GameController").AddComponent<GameController>();
    GameObject& root =
        app.scene().Instantiate(LevelBuilder::Prefab(data, "Level7"), &parent.transform());
    Level* level = root.GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    for (size_t i = 0; i < data.holes.size(); ++i)
        EXPECT_EQ(level->listHoles[i]->transform().position(), data.holes[i].position + offset)
            << data.holes[i].id;
    const HoleData& start = data.holes[static_cast<size_t>(data.FindHole(data.hero.hole))];
    // Only x is compared, since the offset is along x and the hero's own height above or below the
    // hole is no concern here.
    EXPECT_NEAR(level->charactor->transform().position().x, start.position.x + offset.x, 1e-4);
    auto* physics = &app.engine().Get<platform::Physics2D>();
    // The query uses the position from the file without the offset. A hole's collider left behind
    // there would be found, even if the hole's transform had moved correctly.
    EXPECT_EQ(physics->FirstComponentAt<Hole>({start.position.x, start.position.y}), nullptr)
        << "a hole of the copy still answers a press on the live board";
}

// In full.json the holes tower, wolfden, princess, bridge, friend and hidden hold the six
// enemy-like occupants counted near the end; spikes holds a Trap, which stays off that list.
TEST_F(BuiltLevel, OccupantsAreTheirExactKindWithPowerFiguresAndLabel) {
    Build("full.json");
    // Each occupant is read once, outside typeid, whose operand is evaluated here.
    auto kindIn = [this](const char* hole) -> const std::type_info& {
        const Attackable& occupant = *HoleNamed(hole).enemyAttackable;
        return typeid(occupant);
    };
    // typeid compares the exact dynamic type, so a Princess built as a plain Enemy fails here,
    // where a dynamic_cast to a base class would still succeed.
    EXPECT_EQ(kindIn("tower"), typeid(Boss));
    EXPECT_EQ(kindIn("wolfden"), typeid(Wolf));
    EXPECT_EQ(kindIn("princess"), typeid(Princess));
    EXPECT_EQ(kindIn("bridge"), typeid(Enemy));
    EXPECT_EQ(kindIn("spikes"), typeid(Trap));

    auto& bridge = static_cast<Enemy&>(*HoleNamed("bridge").enemyAttackable);
    // The leading :: names the global enum, the one the actors use, and keeps the lookup away from
    // names brought in by using namespace levels::format.
    EXPECT_EQ(bridge.weaponType, ::WeaponType::Spear);
    EXPECT_EQ(bridge.health, 4);
    ASSERT_EQ(bridge.listenemiesObj.size(), 2u);
    // Two figures take the hole over on slots 3 and 5.
    EXPECT_EQ(bridge.listenemiesObj[0]->transform().position(),
              HoleNamed("bridge").listSlot[3]->transform().position());
    EXPECT_EQ(bridge.listenemiesObj[1]->transform().position(),
              HoleNamed("bridge").listSlot[5]->transform().position());
    ASSERT_NE(bridge.healthText, nullptr);
    // The two figures share one canvas, as they share one power of 4.
    EXPECT_EQ(bridge.listCanvas.size(), 1u);

    auto& ally = static_cast<Enemy&>(*HoleNamed("friend").enemyAttackable);
    EXPECT_EQ(ally.weaponType, ::WeaponType::NoneWeapon);
    EXPECT_TRUE(static_cast<Enemy&>(*HoleNamed("princess").enemyAttackable).ignoreAttack);
    // The princess is rescued, never fought: no power number stands over her.
    const platform::Text* princessLabel =
        static_cast<Enemy&>(*HoleNamed("princess").enemyAttackable).healthText;
    ASSERT_NE(princessLabel, nullptr);
    EXPECT_FALSE(princessLabel->gameObject().activeInHierarchy());

    // Every enemy-like occupant is listed once, in hole order; traps are not.
    EXPECT_EQ(level->listEnemies.size(), 6u);
    app.RunFrame();
    EXPECT_EQ(bridge.healthText->text(), "4");
}

TEST_F(BuiltLevel, TrapsGetTheirKindAnimationsAndColliders) {
    Build("full.json");
    auto& spikes = static_cast<Trap&>(*HoleNamed("spikes").enemyAttackable);
    EXPECT_EQ(spikes.type, ::TrapType::PunjiStick);
    EXPECT_EQ(spikes.attackAnim, "strike");
    ASSERT_NE(spikes.avatarSkeleton, nullptr);
    EXPECT_NE(spikes.avatarSkeleton->skeletonData(), nullptr);

    // The water across the first passage is found on the hero's way by a line cast.
    auto& physics = app.engine().Get<platform::Physics2D>();
    // The water belongs to a passage and not to a hole, so HoleNamed cannot reach it and the test
    // looks for its collider instead.
    app.RunFrame();
    Vector3 start = HoleNamed("start").transform().position();
    bool waterOnTheWay = false;
    // LinecastAll also returns colliders that are not traps, such as those of holes, so each hit
    // is asked for a Trap component first.
    for (const auto& hit : physics.LinecastAll(start, Vector3{-1.5f, -1.0f, 0})) {
        if (auto* trap = hit.collider->gameObject().GetComponent<Trap>()) {
            waterOnTheWay = trap->type == ::TrapType::WaterHole;
        }
    }
    EXPECT_TRUE(waterOnTheWay);
}

TEST_F(BuiltLevel, GraphSearchesTheFileNodesInOrder) {
    Build("full.json");
    ASSERT_NE(level->graph, nullptr);
    ASSERT_EQ(level->graph->m_Nodes.size(), data.nodes.size());
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        EXPECT_EQ(level->graph->m_Nodes[i]->gameObject().name(), data.nodes[i]);
    }
    // The path holds both ends, so start to wolfden by way of bridge is three holes.
    auto path = level->graph->GetShortestPath(&HoleNamed("start"), &HoleNamed("wolfden"));
    std::vector<std::string> names;
    for (Hole* hole : path.m_Nodes) names.push_back(hole->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"start", "bridge", "wolfden"}));
    ASSERT_EQ(level->listWinHole.size(), 1u);
    EXPECT_EQ(level->listWinHole[0], &HoleNamed("tower"));
    EXPECT_EQ(level->typeLevel, ::TypeLevel::Boss);
    EXPECT_FALSE(level->readyPlay);  // a dark level
    ASSERT_NE(level->inputManager, nullptr);
    // The file's swipe and time thresholds must arrive on the input manager unchanged.
    EXPECT_EQ(level->inputManager->swipeThreshold, 12.f);
    EXPECT_EQ(level->inputManager->timeThreshold, 0.3f);
}

TEST_F(BuiltLevel, TapToMoveLevelCarriesItsFileFlagsAndSplash) {
    Build("full.json");
    // The cast gives null for any other level class, so this also checks that the builder chose
    // the variant the file asks for.
    auto* variant = dynamic_cast<Level1_1*>(level);
    ASSERT_NE(variant, nullptr);
    EXPECT_FALSE(variant->changeDirectionRuntime);
    EXPECT_TRUE(variant->swapCharactorWeapon);
    ASSERT_NE(variant->waterHitSkeleton, nullptr);
    // The splash is built with the level but stays inactive, already standing at its place from
    // the file.
    EXPECT_FALSE(variant->waterHitSkeleton->gameObject().activeSelf());
    EXPECT_EQ(variant->waterHitSkeleton->transform().position(), Vector3(-2.25f, -0.5f, 0));
}

// The press on the play field reaches the level: the hero sets off for the pressed hole.
TEST_F(BuiltLevel, PressStartsTheWalkToThePressedHole) {
    Build("minimal.json");
    auto* variant = dynamic_cast<Level1_1*>(level);
    ASSERT_NE(variant, nullptr);
    app.RunFrame();
    // OnMouseDown carries no arguments, so the press position has to be stored on the input
    // manager before the event is invoked.
    level->inputManager->initialWorldFingerDown = HoleNamed("b").transform().position();
    level->inputManager->OnMouseDown.Invoke();
    // No frame runs between the press and these checks, so the handler itself must have started
    // the walk. compleleMoving is false while the hero is under way; PlayedLevel::Tap waits on the
    // same flag.
    EXPECT_FALSE(variant->compleleMoving);
    EXPECT_TRUE(level->moving);
    EXPECT_EQ(variant->targetHole, &HoleNamed("b"));
}

TEST_F(BuiltLevel, TeleportPairsJoinTheirHolesWithHiddenPortals) {
    Build("full.json");
    auto* teleport = root->GetComponentInChildren<Teleport>();
    ASSERT_NE(teleport, nullptr);
    ASSERT_EQ(teleport->teleportItems.size(), 1u);
    TeleportItem& pair = *teleport->teleportItems[0];
    EXPECT_EQ(pair.hole1, &HoleNamed("portalA"));
    EXPECT_EQ(pair.hole2, &HoleNamed("portalB"));
    EXPECT_EQ(pair.holeToShow, &HoleNamed("bridge"));
    ASSERT_NE(pair.hole1Skeleton, nullptr);
    // The portals exist from the start and are hidden by an alpha of 0.
    EXPECT_EQ(pair.hole1Skeleton->color().a, 0.f);
    EXPECT_EQ(pair.hole2Skeleton->transform().position(),
              HoleNamed("portalB").transform().position());
    app.RunFrame();
    // instance is static and outlives a single test, so it is compared with this level's own
    // teleport to rule out one left over from an earlier app.
    EXPECT_EQ(Teleport::instance, teleport);
    EXPECT_TRUE(teleport->CanTeleport(&HoleNamed("portalA")));
}

TEST_F(BuiltLevel, DarkLevelOpensForTapsOnceItsDarknessHasSettled) {
    Build("full.json");
    auto* dark = root->GetComponentInChildren<Dark>();
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(dark->circle, nullptr);
    // These values are read before any frame has run: the circle is still at its open size,
    // centred on the hero's hole, and the icons are transparent.
    EXPECT_EQ(dark->circle->sizeDelta(), platform::Vector2(1200, 1200));
    EXPECT_EQ(dark->transform().position(), HoleNamed("start").transform().position());
    ASSERT_EQ(dark->enemyIcons.size(), 2u);
    EXPECT_EQ(dark->enemyIcons[0]->hole, &HoleNamed("wolfden"));
    EXPECT_EQ(dark->enemyIcons[1]->skeletonGraphic->color().a, 0.f);
    // The two runs bracket the moment of opening: after 2.0 seconds taps are still refused, after
    // 2.6 seconds in all they are allowed. Changing the length of the darkness animation means
    // changing both numbers.
    app.RunSeconds(2.0);
    EXPECT_FALSE(level->readyPlay);
    app.RunSeconds(0.6);
    EXPECT_TRUE(level->readyPlay);
    EXPECT_EQ(dark->enemyIcons[1]->skeletonGraphic->color().a, 1.f);
    EXPECT_EQ(dark->circle->sizeDelta(), Dark::kClosedSize);
}

TEST_F(BuiltLevel, FadingPartIsHiddenAndUnreachableUntilShown) {
    Build("full.json");
    auto* fadeHole = root->GetComponentInChildren<FadeHole>();
    ASSERT_NE(fadeHole, nullptr);
    ASSERT_EQ(fadeHole->fadeHoleItems.size(), 1u);
    const FadeHoleItem& item = fadeHole->fadeHoleItems[0];
    EXPECT_EQ(item.targetHole, &HoleNamed("wolfden"));
    ASSERT_EQ(item.holeConnections.size(), 2u);
    EXPECT_EQ(item.holeConnections[1].hole, &HoleNamed("hidden"));
    ASSERT_EQ(item.targetImage.size(), 2u);  // the hidden hole's picture and the planks
    for (auto* image : item.targetImage) EXPECT_EQ(image->color().a, 0.f);
    EXPECT_EQ(item.targetImage[1]->transform().position(), Vector3(0.75f, 2.25f, 0));
    auto& hidden = static_cast<Enemy&>(*HoleNamed("hidden").enemyAttackable);
    EXPECT_EQ(hidden.listenemiesObj[0]->color().a, 0.f);
    EXPECT_EQ(hidden.healthText->color().a, 0.f);

    // Counts the holes on the shortest path from start to hidden. It is a lambda because the same
    // question is asked before and after Show.
    auto route = [&] {
        return level->graph->GetShortestPath(&HoleNamed("start"), &HoleNamed("hidden"))
            .m_Nodes.size();
    };
    // Any real route between two different holes holds at least both ends, so fewer than two nodes
    // means there is none.
    EXPECT_LT(route(), 2u);
    app.RunFrame();
    item.Show();
    // Show must open the connections at once, as no frame runs before this. Four holes is one more
    // than the path start, bridge, wolfden. The pictures take longer, so their alpha is checked
    // only after another 0.2 seconds.
    EXPECT_EQ(route(), 4u);
    app.RunSeconds(0.2);
    EXPECT_EQ(hidden.listenemiesObj[0]->color().a, 1.f);
    EXPECT_EQ(item.targetImage[1]->color().a, 1.f);
}

TEST_F(BuiltLevel, TutorialHandsWaitHiddenUntilTheTutorialShowsThem) {
    Build("full.json");
    auto* tutorial = root->GetComponentInChildren<TutorialLevel2>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->tap1Obj, nullptr);
    ASSERT_NE(tutorial->tap2Obj, nullptr);
    // Both hands are checked before any frame runs, so they must be built inactive and not merely
    // be switched off by the tutorial when it starts.
    EXPECT_FALSE(tutorial->tap1Obj->activeSelf());
    EXPECT_FALSE(tutorial->tap2Obj->activeSelf());
    EXPECT_EQ(tutorial->tap1Obj->transform().position(), Vector3(-3, 1.2f, 0));
    EXPECT_EQ(tutorial->tap2Obj->transform().position(), Vector3(0, -2, 0));
    app.RunSeconds(0.2);  // a fresh game has reached no level beyond the first
    EXPECT_TRUE(tutorial->tap1Obj->activeSelf());
}

TEST_F(BuiltLevel, BoardPicturesLeavePressesToTheHoles) {
    Build("full.json");
    // An image that takes raycasts could catch a press meant for the hole beneath it, so each
    // picture found under the level's root has to opt out.
    for (auto* image : root->GetComponentsInChildren<platform::Image>()) {
        EXPECT_FALSE(image->raycastTarget) << image->gameObject().name();
    }
}

// The second variant takes presses too: the hero sets off straight for the pressed hole.
TEST_F(BuiltLevel, OneTapLevelTakesThePressAndCarriesTheSplash) {
    Build("second.json");
    // Here the file has to give a Level1_2; a null result means the builder chose another variant.
    auto* variant = dynamic_cast<Level1_2*>(level);
    ASSERT_NE(variant, nullptr);
    ASSERT_NE(variant->waterHitSkeleton, nullptr);
    app.RunFrame();
    level->inputManager->initialWorldFingerDown = HoleNamed("left").transform().position();
    level->inputManager->OnMouseDown.Invoke();
    EXPECT_TRUE(level->moving);
    EXPECT_EQ(variant->targetHole, &HoleNamed("left"));
}

TEST_F(BuiltLevel, LevelWithoutGraphHasNone) {
    Build("second.json");
    EXPECT_EQ(level->graph, nullptr);
    // Without darkness to wait for, the level takes taps as soon as it is built, unlike full.json,
    // where readyPlay starts out false.
    EXPECT_TRUE(level->readyPlay);
}

TEST_F(BuiltLevel, HeroStartsInHisHoleWithHisGroupAndFacing) {
    Build("full.json");
    Charactor& hero = *level->charactor;
    EXPECT_EQ(hero.hole, &HoleNamed("start"));
    EXPECT_EQ(hero.weaponType, ::WeaponType::Archery);
    EXPECT_EQ(hero.totalCharactor, 2);
    EXPECT_EQ(hero.hitColor, platform::Color::FromBytes(255, 0, 0));
    EXPECT_EQ(hero.gameObject().tag(), "Player");
    app.RunFrame();
    ASSERT_EQ(hero.listCharactorObj.size(), 2u);
    // The third figure still exists for a group of two; it is only switched off, so code may reach
    // charactor3 without a null check here.
    EXPECT_FALSE(hero.charactor3->gameObject().activeSelf());
    // The file starts him facing left; his neutral facing is still right.
    EXPECT_LT(hero.charactor1->transform().localScale().x, 0);
    EXPECT_GT(hero.originalLocalScale.x, 0);
    // Facing is the sign of the x scale: negative is left, positive is right. Passing false turns
    // him to the right, so the scale that started below zero must now be above it.
    hero.ChangeDirection(false);
    EXPECT_GT(hero.charactor1->transform().localScale().x, 0);
    EXPECT_EQ(hero.healthText->text(), "7");
}

// A tap lands on the hole even where a trap's collider covers it.
TEST_F(BuiltLevel, TapFindsTheHoleUnderATrap) {
    Build("full.json");
    app.RunFrame();
    auto& physics = app.engine().Get<platform::Physics2D>();
    // The three holes have different things standing on them: a trap, a group of enemies and the
    // hero. Asking for a Hole must give the hole in each case.
    for (const char* id : {"spikes", "bridge", "start"}) {
        Vector3 at = HoleNamed(id).transform().position();
        EXPECT_EQ(physics.FirstComponentAt<Hole>({at.x, at.y}), &HoleNamed(id)) << id;
    }
}

// The outline runs across the tap areas of holes; it must still see the hero behind them.
TEST_F(BuiltLevel, DangerOutlineSeesTheHeroPastHoleColliders) {
    Build("full.json");
    auto& bridge = static_cast<Enemy&>(*HoleNamed("bridge").enemyAttackable);
    ASSERT_TRUE(bridge.hasDangerZone);
    ASSERT_EQ(bridge.listDangerRaycastPoints.size(), 3u);
    EXPECT_EQ(bridge.listDangerRaycastPoints[0]->position(), Vector3(-2.3f, -0.8f, 0));
    // CatchesPlayer takes plain positions, so the corners are copied out of their transforms once
    // and the same outline serves all three queries.
    std::vector<Vector3> corners;
    for (auto* corner : bridge.listDangerRaycastPoints) corners.push_back(corner->position());
    app.RunFrame();
    auto always = [] { return true; };
    // The hero still stands in his starting hole, off the outline. This shows that the later true
    // comes from moving him and not from the outline catching whatever it crosses.
    EXPECT_FALSE(DangerOutline::CatchesPlayer(corners, bridge.playerLayer, always));
    // The edge from corner 1 to corner 2 crosses the bridge hole's tap area first; stand the
    // hero on that edge beyond it.
    level->charactor->transform().SetPosition({-1.26f, 0.46f - LevelBuilder::kHeroBodyHeight, 0});
    // The y given to the hero was 0.46 less kHeroBodyHeight, which brings his body and not his
    // origin onto the edge. No frame runs after the move, so the query must see his collider at
    // the new position at once.
    EXPECT_TRUE(DangerOutline::CatchesPlayer(corners, bridge.playerLayer, always));
    // Against every layer the hole's tap area would hide him.
    EXPECT_FALSE(DangerOutline::CatchesPlayer(corners, platform::Physics2D::kAllLayers, always));
}

TEST_F(BuiltLevel, WolfPatrolEndsStayWhileTheWolfWalks) {
    Build("full.json");
    auto& wolf = static_cast<Wolf&>(*HoleNamed("wolfden").enemyAttackable);
    EXPECT_TRUE(wolf.canMoving);
    ASSERT_NE(wolf.movingHole1, nullptr);
    ASSERT_NE(wolf.movingHole2, nullptr);
    // The position is copied before the wolf walks. If the patrol ends were carried along by the
    // wolf, it would push its own goal ahead of it, and the last check would find this end
    // somewhere else.
    Vector3 from = wolf.movingHole1->transform().position();
    EXPECT_EQ(from, Vector3(-0.5f, 1.5f, 0));
    app.RunSeconds(1.0);
    EXPECT_NE(wolf.transform().position(), HoleNamed("wolfden").transform().position());
    EXPECT_EQ(wolf.movingHole1->transform().position(), from);
}

TEST_F(BuiltLevel, SampleLevelRunsWithoutErrors) {
    // This goes through LoadTemplate with a template path and not through Build, so it covers the
    // way from a level's name to its prefab. The controller is therefore wired by hand as Build
    // does it.
    auto prefab = LevelBuilder::LoadTemplate("Levels/Level1");
    ASSERT_TRUE(prefab);
    controller = &app.scene().CreateObject("GameController").AddComponent<GameController>();
    GameObject& built = app.scene().Instantiate(*prefab);
    EXPECT_EQ(built.name(), "Level1");
    controller->currentLevel = built.GetComponent<Level>();
    controller->currentLevel->effects = controller;
    controller->currentState = GameController::State::Play;
    app.RunSeconds(2.0);
    // Two seconds of play may log warnings or information, but a single line at Error level fails
    // the test and is printed with its text.
    for (const auto& line : app.log().Lines()) {
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
}

// Every level from 1 to 65 ships, so a missing template is one past the game's last level (a
// missing file is the loader's "cannot open the file", tested with the loader).
TEST_F(BuiltLevel, MissingTemplateIsLoggedAndGivesNothing) {
    EXPECT_FALSE(LevelBuilder::LoadTemplate("Levels/Level66"));
    EXPECT_TRUE(app.log().Contains("no level template Levels/Level66"));
    // Menu does not have the form of a level path at all. It must end in the same way as a level
    // number past the last: an empty result and a line in the log.
    EXPECT_FALSE(LevelBuilder::LoadTemplate("Menu"));
    EXPECT_TRUE(app.log().Contains("no level template Menu"));
}

}  // namespace

namespace {

// Two small levels play out as they are meant to, under the game's own rules: the file
// format, the builder and the rules meet here.
class PlayedLevel : public BuiltLevel {
  protected:
    // Use it only with fixtures that build a Level1_1, since the result of the cast is
    // dereferenced. The first frame is run here so that a test can tap straight away.
    Level1_1& Start(const std::string& fixture) {
        Build(fixture);
        app.RunFrame();
        return *dynamic_cast<Level1_1*>(level);
    }

    // Taps a hole and waits until the walk is over, or the level is.
    void Tap(Level1_1& variant, const std::string& id) {
        level->inputManager->initialWorldFingerDown = HoleNamed(id).transform().position();
        level->inputManager->OnMouseDown.Invoke();
        // This has to be checked before waiting. If the tap were ignored, compleleMoving would
        // still be true, RunUntil would return at once and the test would go on with an untouched
        // board.
        EXPECT_FALSE(variant.compleleMoving) << "the tap on " << id << " was not taken";
        // The wait is capped at 15 seconds, so a walk that never ends cannot hang the test. Win
        // and loss are part of the condition because the level may be over before the walk is
        // reported complete.
        app.RunUntil([&] { return level->isWin || level->isLose || variant.compleleMoving; }, 15.0);
        app.RunSeconds(0.5);
    }
};

TEST_F(PlayedLevel, HeroBeatsTheGuardThenReachesThePrincess) {
    Level1_1& variant = Start("tutorial.json");
    Tap(variant, "guard");
    // Beating the guard raises the hero to 8 but decides nothing yet; this level is won only on
    // reaching the princess.
    EXPECT_FALSE(level->isLose);
    EXPECT_FALSE(level->isWin);
    EXPECT_EQ(level->charactor->Health(), 8);
    Tap(variant, "princess");
    EXPECT_TRUE(level->isWin);
}

// The same fixture as in the next test, without the visit to the friend first: the hero's starting
// power is not enough for the guard.
TEST_F(PlayedLevel, GuardBeatsTheHeroAlone) {
    Level1_1& variant = Start("merge.json");
    Tap(variant, "guard");
    EXPECT_TRUE(level->isLose);
}

TEST_F(PlayedLevel, AllyJoinsAndTogetherTheyBeatTheGuard) {
    Level1_1& variant = Start("merge.json");
    Tap(variant, "friend");
    // With the friend the hero stands at 7, which is enough for the guard. Beating him adds 6 and
    // gives the 13 below, and in this fixture that already wins the level.
    EXPECT_EQ(level->charactor->Health(), 7);
    Tap(variant, "guard");
    EXPECT_EQ(level->charactor->Health(), 13);
    EXPECT_TRUE(level->isWin);
}

}  // namespace
