// `velmora --level FILE`: the file opens as the level, and a file with a mistake is named
// before any window opens.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "app/sdl/LevelOpener.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "levels/format/LevelLoader.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/prefs/MemoryStore.h"
#include "platform/scene/Scene.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELMORA_TEST_DATA) / "levelcheck";

}  // namespace

TEST(LevelOpener, OpensItsFileAsTheLevelInPlay) {
    auto loaded = levels::format::LevelLoader::LoadFile(kFixtures / "winnable" / "Level1.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    platform::HeadlessApp app;
    // Set before the scene is built, so that the game starts on a fresh store held in memory.
    app.engine().SetPrefs(std::make_unique<platform::MemoryStore>());
    GameScene::Parts game = GameScene::Build(app.scene());
    auto& opener = app.scene().CreateObject("LevelOpener").AddComponent<LevelOpener>();
    opener.level = *loaded.level;
    // An id that differs from the 1 in the fixture's file name, so finding 37 in the controller
    // shows that it came from the opener.
    opener.id = 37;
    opener.game = game;
    app.RunFrames(3);
    ASSERT_NE(game.controller->currentLevel, nullptr);
    EXPECT_EQ(game.controller->currentLevelID, 37);
    EXPECT_EQ(game.controller->currentState, GameController::State::Play);
    // The fixture's five holes, not level 1's four (the game's own first start may have
    // gone into level 1 before the opener ran).
    EXPECT_EQ(game.controller->currentLevel->listHoles.size(), 5u);
}

// Runs the built program as a child process, because the exit code and the error output can only
// be seen from outside it.
TEST(LevelOpener, TheProgramNamesABadFileAndOpensNothing) {
    const std::filesystem::path program =
        std::filesystem::path(VELMORA_BINARY_DIR) / "src" / "app" / "velmora";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    // The process id keeps test processes running at the same time from writing to one file.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() /
        ("velmora-level-option-" + std::to_string(::getpid()) + ".txt");
    // Only the error stream goes to the file, and the driver setting holds for this one command.
    const std::string command = "SDL_VIDEODRIVER=offscreen " + program.string() + " --level " +
                                (kFixtures / "invalid" / "Level1.json").string() + " 2> " +
                                out.string();
    // The result is a wait status, not the exit code: on Linux an exit with 2 comes back as 512.
    // WEXITSTATUS has a meaning only once WIFEXITED holds.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    FILE* file = std::fopen(out.string().c_str(), "r");
    ASSERT_NE(file, nullptr);
    // fgets takes at most 255 characters and keeps the line break, hence the newline in the
    // expected text. Just the first line is compared.
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    // Closed and removed before the result is asserted, so a failed read leaves no file behind.
    std::fclose(file);
    std::filesystem::remove(out);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(line), "Level1.json: holes[0].connections[0]: no hole 'guard'\n");
}
