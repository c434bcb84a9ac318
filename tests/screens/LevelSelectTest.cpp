/*
 * Checks the level list: how 65 levels are split into rows, which look a level gets, which row an
 * opening jumps to, and how the list is entered and left. The first tests feed plain numbers to
 * the counting, look and jump functions. The later ones open the real list in a GameFixture and
 * read the recycled row views and the scroll position, which should agree with those functions.
 * Opening from a button needs some time to run before the checks, while calling OnOpen directly
 * fills the rows at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/GamePlay.h"
#include "ui/LevelCellView.h"
#include "ui/LevelRowCellView.h"
#include "ui/ListLevel.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;
using Look = LevelRowCellView::Look;

TEST(LevelSelectRows, SixtyFiveLevelsInTwentyTwoRowsOfThree) {
    GameFixture f(false);
    ListLevel& list = *f.game.listLevel;
    // 65 levels at three a row fill 21 rows and leave two over, so there are 22 rows and the last
    // index, counted from 0, is 21.
    EXPECT_EQ(list._data.size(), 65u);
    EXPECT_EQ(list.GetNumberOfCells(*list.scroller), 22);
    EXPECT_EQ(list.LastRow(), 21);
    EXPECT_FLOAT_EQ(list.GetCellViewSize(*list.scroller, 7), 275);
    // The row count follows this field at the time of the call: 65 levels at four a row need 17
    // rows, with 16 as the last index.
    list.numberOfCellsPerRow = 4;
    EXPECT_EQ(list.GetNumberOfCells(*list.scroller), 17);
    EXPECT_EQ(list.LastRow(), 16);
}

struct LookCase {
    int id, biggest;
    bool winAll;
    Look look;
};

TEST(LevelSelectLooks, PassedCurrentOrLocked) {
    // A level below the furthest is Passed, the furthest itself is Current and anything above it
    // is Locked. Winning everything changes only the furthest: 65 of 65 goes from Current to
    // Passed.
    const LookCase cases[] = {
        {1, 1, false, Look::Current},  {2, 1, false, Look::Locked},
        {9, 10, false, Look::Passed},  {10, 10, false, Look::Current},
        {11, 10, false, Look::Locked}, {65, 65, false, Look::Current},
        {65, 65, true, Look::Passed},  {64, 65, true, Look::Passed},
    };
    for (const LookCase& c : cases)
        EXPECT_EQ(LevelRowCellView::LookOf(c.id, c.biggest, c.winAll), c.look)
            << c.id << " with " << c.biggest << (c.winAll ? " all won" : "");
}

struct JumpCase {
    const char* name;
    // scrollToFirst sends the jump to row 0 whatever the levels are. Otherwise firstOpen picks
    // which level counts: biggest when true, current when false.
    bool scrollToFirst, firstOpen;
    int biggest, current;
    int row;
    float offsets;  // scroller and cell offset alike
};

// The row an opening jumps to: the furthest level's from the menu, the current level's from
// play, row 0 after the last level; a row among the last three puts the last row at the end.
TEST(LevelSelectJumps, ChoosesTheRowThatMatters) {
    // A level's row is (level - 1) / 3 rounded down, so 10 gives row 3 and 57 gives row 18. Level
    // 58 gives row 19, the first of the last three, so the jump becomes row 21 with offset 1
    // (bottom edge) instead of 0.5 (centre).
    const JumpCase cases[] = {
        {"fresh store", false, true, 1, 1, 0, 0.5f},
        {"B = 10 centres row 3", false, true, 10, 1, 3, 0.5f},
        {"B = 57 centres row 18", false, true, 57, 1, 18, 0.5f},
        {"B = 58 ends at the last row", false, true, 58, 1, 21, 1},
        {"B = 65 ends at the last row", false, true, 65, 1, 21, 1},
        {"from play: the current level", false, false, 40, 7, 2, 0.5f},
        {"after the last level: row 0", true, false, 65, 65, 0, 0.5f},
    };
    GameFixture f(false);
    for (const JumpCase& c : cases) {
        const ListLevel::Jump jump =
            f.game.listLevel->JumpFor(c.scrollToFirst, c.firstOpen, c.biggest, c.current);
        EXPECT_EQ(jump.row, c.row) << c.name;
        EXPECT_FLOAT_EQ(jump.scrollerOffset, c.offsets) << c.name;
        EXPECT_FLOAT_EQ(jump.cellOffset, c.offsets) << c.name;
    }
}

// The row in the middle of the viewport, or the last row at its bottom edge.
float RowCentreFromViewportTop(const platform::RecyclingListView& list, int row) {
    // CellStart is measured from the top of the content; taking off the scroll position turns it
    // into a distance from the top of the viewport.
    return list.CellStart(row) + ListLevel::kRowHeight / 2 - list.scrollPosition();
}

TEST(LevelSelectOpen, FromTheMenuCentresTheFurthestLevelsRowAndFillsItsLooks) {
    GameFixture f(false, 10);
    f.game.ui->OnClickSelectLevel();
    f.app.RunSeconds(0.5);
    ListLevel& list = *f.game.listLevel;
    platform::RecyclingListView& scroller = *list.scroller;
    EXPECT_TRUE(list.showing);
    EXPECT_FALSE(f.game.ui->menuObj->activeSelf());
    // Furthest level 10 sits in row 3; half a pixel of rounding is allowed.
    EXPECT_NEAR(RowCentreFromViewportTop(scroller, 3), scroller.viewportSize / 2, 0.5f);
    for (platform::ListCellView* view : scroller.ActiveCellViews()) {
        // The cast relies on this list handing out LevelCellView rows only.
        auto& row = *static_cast<LevelCellView*>(view);
        const int first = row.dataIndex * 3;
        // The object's name counts levels from 0 while the ids count from 1: row 3 is "Cell 9 to
        // 11" and holds levels 10 to 12.
        EXPECT_EQ(row.gameObject().name(),
                  "Cell " + std::to_string(first) + " to " + std::to_string(first + 2));
        for (LevelRowCellView* cell : row.rowCellViews) {
            const Look look = LevelRowCellView::LookOf(cell->ID, 10, false);
            EXPECT_EQ(cell->look(), look) << cell->ID;
            EXPECT_EQ(cell->itemLevelIdText->text(), std::to_string(cell->ID));
            EXPECT_EQ(cell->doneObj->activeSelf(), look == Look::Passed);
            EXPECT_EQ(cell->playingObj->activeSelf(), look == Look::Current);
            EXPECT_EQ(cell->lockObj->activeSelf(), look == Look::Locked);
            EXPECT_EQ(cell->button->interactable, look != Look::Locked);
        }
    }
}

TEST(LevelSelectOpen, NearTheEndTheLastRowRestsOnTheBottomWithItsSpareSlotHidden) {
    // Level 60 is in row 59 / 3 = 19, one of the last three, so the list must rest on row 21.
    GameFixture f(false, 60);
    f.game.listLevel->OnOpen(false, true);
    platform::RecyclingListView& scroller = *f.game.listLevel->scroller;
    // The row's start plus its height is its lower edge, which has to meet the lower edge of the
    // viewport.
    EXPECT_NEAR(scroller.CellStart(21) + ListLevel::kRowHeight - scroller.scrollPosition(),
                scroller.viewportSize, 0.5f);
    auto rows = scroller.ActiveCellViews();
    ASSERT_FALSE(rows.empty());
    auto& last = *static_cast<LevelCellView*>(rows.back());
    ASSERT_EQ(last.dataIndex, 21);
    // Row 21 starts at level 21 * 3 + 1 = 64. Its third slot would be level 66, which doesn't
    // exist, so that slot's container is switched off.
    EXPECT_EQ(last.rowCellViews[0]->ID, 64);
    EXPECT_EQ(last.rowCellViews[1]->ID, 65);
    EXPECT_TRUE(last.rowCellViews[1]->container->activeSelf());
    EXPECT_FALSE(last.rowCellViews[2]->container->activeSelf());
}

TEST(LevelSelectOpen, PressingAPassedLevelStartsItAtOnceWithoutAFade) {
    GameFixture f(false, 10);
    f.game.listLevel->OnOpen(false, true);
    // Only rows at or near the viewport have views, so the cell has to be searched for. Level 7 is
    // in row 2, right above the centred row 3.
    LevelRowCellView* seven = nullptr;
    for (platform::ListCellView* view : f.game.listLevel->scroller->ActiveCellViews())
        for (LevelRowCellView* cell : static_cast<LevelCellView*>(view)->rowCellViews)
            if (cell->ID == 7) seven = cell;
    ASSERT_NE(seven, nullptr);
    ASSERT_TRUE(f.Press(*seven->button));
    // No frame runs after the press, so the level, the panel and the closed list must all be in
    // place when the click returns.
    EXPECT_EQ(f.controller().currentLevelID, 7);
    EXPECT_EQ(f.controller().currentState, GameController::State::Play);
    EXPECT_FALSE(f.game.listLevel->container->activeSelf());
    EXPECT_TRUE(f.game.gamePlay->gameObject().activeSelf());
    EXPECT_FALSE(f.game.ui->fadeScreen->gameObject().activeSelf());
}

// The in-game button leaves the level for the list at the current level's row with the
// select-level music; it does nothing while a popup is in front.
TEST(LevelSelectOpen, FromPlayAtTheCurrentLevelsRowLeavingTheLevelBehind) {
    GameFixture f(false, 30);
    f.game.ui->HideMainMenu();
    // Levels 8 and 30 lie in different rows (2 and 9), so the centred row tells which of the two
    // the list followed.
    f.controller().LoadLevel(8);
    f.game.gamePlay->OnOpen();
    f.game.gamePlay->OnClickSelectLevel();
    f.app.RunSeconds(0.5);
    platform::RecyclingListView& scroller = *f.game.listLevel->scroller;
    EXPECT_TRUE(f.game.listLevel->container->activeSelf());
    EXPECT_EQ(f.controller().currentLevel, nullptr);
    EXPECT_NEAR(RowCentreFromViewportTop(scroller, 2), scroller.viewportSize / 2, 0.5f);

    f.game.listLevel->OnClose();
    f.controller().LoadLevel(8);
    f.controller().currentState = GameController::State::Menu;  // a popup in front
    f.game.gamePlay->OnClickSelectLevel();
    // Twice the wait that was enough to open the list above, so a late opening would show up too.
    f.app.RunSeconds(1);
    EXPECT_FALSE(f.game.listLevel->container->activeSelf());
    EXPECT_NE(f.controller().currentLevel, nullptr);
}

TEST(LevelSelectOpen, FromTheWinPopupClosesItAndKeepsTheWonLevelUntilTheNextLoad) {
    GameFixture f;
    f.controller().DoWin();
    f.app.RunSeconds(1.5);
    ASSERT_TRUE(f.Press(*f.game.winSelectLevelButton));
    f.app.RunSeconds(0.5);
    EXPECT_TRUE(f.game.listLevel->container->activeSelf());
    EXPECT_FALSE(f.game.winPopup->gameObject().activeSelf());
    // Unlike leaving from play, which drops the level, this way keeps it, and the state stays
    // Menu.
    EXPECT_NE(f.controller().currentLevel, nullptr);
    EXPECT_EQ(f.controller().currentState, GameController::State::Menu);
}

TEST(LevelSelectBack, CoversTheScreenAndReturnsToTheMenuWithItsTextRebuilt) {
    GameFixture f(false, 5);
    f.game.ui->OnClickSelectLevel();
    f.app.RunSeconds(1);
    // The menu text was built for level 5. Changing the progress while the list is open makes a
    // stale "04" differ from the rebuilt "11".
    SectionSettings::SetBiggestPlayLevel(12);
    ASSERT_TRUE(f.Press(*f.game.listBackButton));
    f.app.RunSeconds(0.5);
    EXPECT_TRUE(f.game.ui->menuObj->activeSelf());
    EXPECT_FALSE(f.game.listLevel->container->activeSelf());
    EXPECT_EQ(f.game.ui->levelText->plainText(), "Level 11/65");
}

}  // namespace
