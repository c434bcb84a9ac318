#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/GameScene.h"
#include "app/sdl/BoardLook.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

int ChildrenNamed(const GameObject& object, const std::string& name) {
    int count = 0;
    for (const Transform* child : object.transform().children())
        if (child->gameObject().name() == name && !child->gameObject().destroyed()) ++count;
    return count;
}

}  // namespace

// The ground is added once per level, however many frames pass: a patch under every hole
// (under the hole itself, so that it hides with it), one path per joined pair, one meadow.
TEST(BoardLook, EveryLevelGetsItsGroundOnceAndTheScreenshotCopyToo) {
    HeadlessApp app;
    GameScene::Parts game = GameScene::Build(app.scene());
    app.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
    ASSERT_TRUE(app.RunUntil([&] { return game.controller->currentLevel != nullptr; }, 5));
    app.RunFrames(30);

    Level& level = *game.controller->currentLevel;
    ASSERT_FALSE(level.listHoles.empty());
    EXPECT_EQ(ChildrenNamed(level.gameObject(), "Meadow"), 1);
    std::set<std::pair<const Hole*, const Hole*>> pairs;
    int paths = 0;
    for (const Hole* hole : level.listHoles) {
        EXPECT_EQ(ChildrenNamed(hole->gameObject(), "HolePicture"), 1) << hole->gameObject().name();
        paths += ChildrenNamed(hole->gameObject(), "Path");
        for (const Hole* next : hole->connections)
            pairs.insert(hole < next ? std::pair{hole, next} : std::pair{next, hole});
    }
    EXPECT_EQ(paths, static_cast<int>(pairs.size()));
    // Behind the actors, whose canvases carry orders in the thousands.
    const GameObject* picture =
        level.listHoles.front()->transform().Find("HolePicture")
            ? &level.listHoles.front()->transform().Find("HolePicture")->gameObject()
            : nullptr;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<Canvas>()->sortingOrder(), BoardLook::kHoleOrder);

    ASSERT_NE(game.controller->currentLevelPrefabForCapture, nullptr);
    const Level* copy = game.controller->currentLevelPrefabForCapture->GetComponent<Level>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ChildrenNamed(copy->gameObject(), "Meadow"), 1);
}

// A fading part's hole keeps its ground hidden until the part appears, and the passages it
// brings get their paths when they join the board.
TEST(BoardLook, AFadingPartsGroundAppearsWithItAndItsPassagesGetPaths) {
    HeadlessApp app;
    GameScene::Parts game = GameScene::Build(app.scene());
    app.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
    ASSERT_TRUE(app.RunUntil([&] { return game.controller->currentLevel != nullptr; }, 5));
    game.controller->LoadLevel(11);
    app.RunFrames(2);
    Level& level = *game.controller->currentLevel;
    Hole* bridge = nullptr;
    Hole* camp = nullptr;
    for (Hole* hole : level.listHoles) {
        if (hole->gameObject().name() == "bridge") bridge = hole;
        if (hole->gameObject().name() == "camp") camp = hole;
    }
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(camp, nullptr);
    auto patchAlpha = [&] {
        const Transform* sand = bridge->transform().Find("HolePicture")->Find("Sand");
        return sand->gameObject().GetComponent<Image>()->color().a;
    };
    auto paths = [&] {
        return ChildrenNamed(camp->gameObject(), "Path") +
               ChildrenNamed(bridge->gameObject(), "Path");
    };
    EXPECT_FLOAT_EQ(patchAlpha(), 0.f);
    const int pathsBefore = paths();

    // What the part's appearance does: its pictures fade in, its passages join.
    Image* own = bridge->transform().Find("Picture")->gameObject().GetComponent<Image>();
    Color shown = own->color();
    shown.a = 1;
    own->SetColor(shown);
    camp->connections.push_back(bridge);
    app.RunFrame();
    EXPECT_FLOAT_EQ(patchAlpha(), 1.f);
    EXPECT_EQ(paths(), pathsBefore + 1);
}
