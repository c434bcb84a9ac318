/*
 * Sets up the scene that a window draws and hands its parts back to the caller.
 */
#include "app/sdl/WindowedScene.h"

#include "app/sdl/BoardLook.h"
#include "app/sdl/GamePictures.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteRegistry.h"

namespace {

const platform::Color kSky = platform::Color::FromBytes(146, 190, 136);

}  // namespace

GameScene::Parts WindowedScene::Build(platform::Engine& engine) {
    GamePictures::Fill(engine.Get<platform::PictureBook>(), engine.Get<platform::SpriteRegistry>());
    GameScene::Parts game = GameScene::Build(engine.scene());
    game.camera->backgroundColor = kSky;
    game.captureCamera->backgroundColor = kSky;
    // The look gets both cameras and the same colour as their backgrounds. Keep kSky the one
    // source for all three, or the board's surroundings and the cameras no longer match.
    BoardLook& look = engine.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
    look.liveCamera = game.camera;
    look.copyCamera = game.captureCamera;
    look.menuSky = kSky;
    return game;
}
