// Special holes built from the shipped level files, loaded and replaced through the game
// controller as the game does it: each level's pieces leave the event table with it.

#include <gtest/gtest.h>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "platform/scene/GameObject.h"
#include "specials/SpecialsBoard.h"
#include "specials/Teleport.h"

namespace {

using specialstest::SpecialsBoard;

struct TableCounts {
    size_t tap = EventDispacher<>::ListenerCount(EventName::OnTap);
    size_t win = EventDispacher<>::ListenerCount(EventName::DoWin);
    size_t moveTo = HoleEventDispacher::ListenerCount(EventName::OnMoveToHole);
    size_t passing = HoleEventDispacher::ListenerCount(EventName::OnPassingHole);
    bool operator==(const TableCounts&) const = default;
};

class LoadedLevels : public ::testing::Test {
  protected:
    SpecialsBoard board;
    TableCounts empty;

    void SetUp() override {
        board.controller->levelParent = &board.app.scene().CreateObject("LevelParent").transform();
        board.controller->captureParent =
            &board.app.scene().CreateObject("CaptureParent").transform();
        board.Begin();
    }
    void Load(int id) {
        board.controller->LoadLevel(id);
        ASSERT_NE(board.controller->currentLevel, nullptr) << "level " << id;
        board.app.RunFrames(2);  // the old level goes, the new one starts
    }
    bool InLiveLevel(const platform::Component& c) const {
        for (const platform::Transform* t = &c.transform(); t; t = t->parent())
            if (t == &board.controller->currentLevelPrefab->transform()) return true;
        return false;
    }
};

TEST_F(LoadedLevels, TeleportOfTheLiveLevelHoldsThePostNotItsScreenshotCopy) {
    Load(9);
    ASSERT_NE(Teleport::instance, nullptr);
    EXPECT_TRUE(InLiveLevel(*Teleport::instance));

    Load(9);  // replayed: the new level's teleport takes over from the one going
    ASSERT_NE(Teleport::instance, nullptr);
    EXPECT_TRUE(InLiveLevel(*Teleport::instance));

    Load(3);
    EXPECT_EQ(Teleport::instance, nullptr);
}

TEST_F(LoadedLevels, EachLevelsPiecesLeaveTheEventTableWithIt) {
    // Levels with tutorials, teleports, darkness and a fading part, in turn.
    for (int id : {1, 2, 9, 10, 11}) {
        Load(id);
        if (id == 9) {
            EXPECT_NE(TableCounts{}, empty) << "the teleports should be listening";
        }
    }
    Load(3);
    EXPECT_EQ(TableCounts{}, empty);
    // Nothing of the levels that went is called (the sanitizer would see it).
    SpecialsBoard::RaiseTap();
    SpecialsBoard::RaiseWin();
    board.controller->DestroyLevel();
    board.app.RunFrame();
    EXPECT_EQ(TableCounts{}, empty);
}

}  // namespace
