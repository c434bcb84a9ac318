// The screens as a player meets them, every press through the real touch path: screen pixels
// into the input service, the widgets' press routing, each button's pulse, then its action.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/GamePlay.h"
#include "ui/HintPopup.h"
#include "ui/LevelCellView.h"
#include "ui/LevelHint.h"
#include "ui/LevelRowCellView.h"
#include "ui/ListLevel.h"
#include "ui/ScreensAdapter.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;
using State = GameController::State;

bool Shown(const platform::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

// The level button of level `id` among the rows in sight, or null.
LevelRowCellView* CellOf(GameFixture& f, int id) {
    for (platform::ListCellView* row : f.game.listLevel->scroller->ActiveCellViews())
        for (LevelRowCellView* cell : static_cast<LevelCellView*>(row)->rowCellViews)
            if (cell->ID == id && cell->container->activeSelf()) return cell;
    return nullptr;
}

// Wins the live level 1 by its one tap and waits for the popup's buttons to grow in.
void WinLevelOne(GameFixture& f) {
    ASSERT_EQ(f.controller().currentLevelID, 1);
    ASSERT_TRUE(f.TapHole("princess"));
    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.game.winPopup); }));
    f.app.RunSeconds(0.5);
}

TEST(PlayerJourney, FreshStartWinsLevelOneGoesOnReplaysItFromTheSelectAndResumesAtLevelTwo) {
    GameFixture f;  // the very first start: straight into level 1
    ASSERT_TRUE(Shown(f.game.gamePlay));
    WinLevelOne(f);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);

    f.TapWidget(*f.game.winNextButton);
    EXPECT_EQ(f.controller().currentLevelID, 2);
    EXPECT_EQ(f.controller().currentState, State::Play);
    EXPECT_FALSE(Shown(f.game.winPopup));

    // In play, the bar's level-select button; from there back to the menu.
    f.TapWidget(*f.game.gameSelectLevelButton);
    f.app.RunSeconds(1);
    ASSERT_TRUE(f.game.listLevel->container->activeSelf());
    EXPECT_EQ(f.controller().currentLevel, nullptr);  // the level left behind
    EXPECT_EQ(f.controller().currentState, State::Menu);
    f.TapWidget(*f.game.listBackButton);
    f.app.RunSeconds(1);
    EXPECT_TRUE(f.game.ui->menuObj->activeSelf());
    EXPECT_FALSE(f.game.listLevel->container->activeSelf());
    EXPECT_EQ(f.game.ui->levelText->plainText(), "Level 01/65");

    // The menu's level select: level 1 passed, 2 current, 3 locked; level 1 again.
    f.TapWidget(*f.game.selectLevelButton);
    f.app.RunSeconds(1);
    ASSERT_TRUE(f.game.listLevel->container->activeSelf());
    ASSERT_NE(CellOf(f, 1), nullptr);
    EXPECT_EQ(CellOf(f, 1)->look(), LevelRowCellView::Look::Passed);
    EXPECT_EQ(CellOf(f, 2)->look(), LevelRowCellView::Look::Current);
    EXPECT_EQ(CellOf(f, 3)->look(), LevelRowCellView::Look::Locked);
    f.TapWidget(*CellOf(f, 3)->button);  // locked: nothing happens
    EXPECT_TRUE(f.game.listLevel->container->activeSelf());
    f.TapWidget(*CellOf(f, 1)->button);
    EXPECT_FALSE(f.game.listLevel->container->activeSelf());
    EXPECT_EQ(f.controller().currentState, State::Play);
    WinLevelOne(f);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);  // a replay moves nothing on

    // Home, then play: the furthest level, 2.
    f.TapWidget(*f.game.winHomeButton);
    f.app.RunSeconds(1);
    ASSERT_TRUE(f.game.ui->menuObj->activeSelf());
    f.TapWidget(*f.game.playButton);
    f.app.RunSeconds(1);
    EXPECT_EQ(f.controller().currentLevelID, 2);
    EXPECT_NE(f.controller().currentLevel, nullptr);
    EXPECT_TRUE(Shown(f.game.gamePlay));
}

// The tutorial's hand on a newcomer's level 1 is there to be seen: shown, and of a size.
TEST(PlayerJourney, TheFirstLevelsHandShowsWithASize) {
    GameFixture f;
    f.app.RunSeconds(0.2);
    const platform::GameObject* hand = nullptr;
    if (auto* root = f.controller().currentLevelPrefab->transform().Find("Tutorial"))
        if (auto* found = root->Find("Hand1")) hand = &found->gameObject();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_GT(hand->GetComponent<platform::Image>()->sprite().size.x, 0);
}

TEST(PlayerJourney, StoreAtTheLastLevelStartsInTheLevelSelectAtItsFirstRow) {
    GameFixture f(false, 65);
    EXPECT_TRUE(f.game.listLevel->container->activeSelf());
    EXPECT_FALSE(f.game.ui->menuObj->activeSelf());
    EXPECT_FLOAT_EQ(f.game.listLevel->scroller->scrollPosition(), 0);
    ASSERT_NE(CellOf(f, 1), nullptr);
    EXPECT_EQ(CellOf(f, 1)->look(), LevelRowCellView::Look::Passed);
    EXPECT_EQ(f.controller().currentState, State::Menu);
}

// A level whose file is missing or refused never strands the player on an empty board: the
// level select comes up with a notice in plain words, also when the caller went on to open
// the in-game panel after asking for the level.
TEST(MissingLevel, ShowsANoticeAndTheLevelSelect) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora-missing";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "Level13.json") << "{ \"holes\": [";  // cut off
    }
    for (const std::filesystem::path& file : {dir / "Level13.json", dir / "nothing.json"}) {
        GameFixture f(false, 13);
        f.controller().LoadLevelFile(file, 13);
        f.game.gamePlay->OnOpen();  // as the play button's continuation does
        f.app.RunFrames(2);
        EXPECT_EQ(f.controller().currentLevel, nullptr) << file;
        EXPECT_TRUE(f.game.listLevel->container->activeSelf()) << file;
        EXPECT_FALSE(Shown(f.game.gamePlay)) << file;
        EXPECT_EQ(f.controller().currentState, State::Menu) << file;
        EXPECT_TRUE(Shown(f.game.hintPopup)) << file;
        EXPECT_EQ(f.game.hintPopup->hintText->text(), ScreensAdapter::LevelMissingText(13));
        f.app.RunSeconds(HintPopup::kGrowTime);
        // The notice goes with OK; any open level can be played from the list.
        f.TapWidget(*f.game.hintCloseButton);
        f.app.RunSeconds(0.3);
        EXPECT_FALSE(Shown(f.game.hintPopup));
        ASSERT_NE(CellOf(f, 12), nullptr);
        f.TapWidget(*CellOf(f, 12)->button);
        EXPECT_EQ(f.controller().currentLevelID, 12);
        EXPECT_NE(f.controller().currentLevel, nullptr);
    }
    std::filesystem::remove_all(dir);
}

// Level `id` in play, as the menu's play button leaves it.
void PlayLevel(GameFixture& f, int id) {
    f.game.ui->HideMainMenu();
    f.controller().LoadLevel(id);
    f.game.gamePlay->OnOpen();
    f.app.RunFrame();
}

// Follows the hint button from the position the taps of `prefix` lead to, tapping where the
// hand points, until the level is won; the number of hints it took, or -1.
int WinByHints(GameFixture& f, const std::vector<std::string>& prefix) {
    for (const std::string& tap : prefix) {
        f.TapHole(tap);
        f.Settle();
        f.app.RunSeconds(0.5);
    }
    for (int hints = 1; hints <= 10; ++hints) {
        f.TapWidget(*f.game.hintButton);
        if (!f.RunUntil([&] { return Shown(f.game.hintPopup); }, 5)) return -1;
        f.app.RunSeconds(HintPopup::kGrowTime);
        if (f.game.hintPopup->hintText->text() != LevelHint::kTapText) return -1;
        const std::string hole = f.game.levelHint->pointedHole();
        EXPECT_TRUE(f.game.levelHint->hand->activeSelf());
        f.TapWidget(*f.game.hintCloseButton);
        f.app.RunSeconds(0.3);  // the dim panel fades away
        f.TapHole(hole);
        EXPECT_FALSE(f.game.levelHint->hand->activeSelf()) << "the tap takes the hand away";
        f.Settle();
        if (f.controller().currentLevel->isWin) return hints;
        if (f.controller().currentLevel->isLose) return -1;
        f.app.RunSeconds(0.5);
    }
    return -1;
}

TEST(LevelHints, TheHandsTapsWinFromThreeDifferentStarts) {
    const std::vector<std::vector<std::string>> prefixes = {{}, {"stone"}, {"sticks", "friend"}};
    for (const auto& prefix : prefixes) {
        GameFixture f(false, 5);
        PlayLevel(f, 5);
        EXPECT_GT(WinByHints(f, prefix), 0) << prefix.size() << " taps first";
    }
}

// Level 4 walked into the ford first leaves the hero too weak to win: the hint says so and
// its replay button starts the level afresh.
TEST(LevelHints, APositionThatCannotBeWonSaysSoAndOffersAReplay) {
    GameFixture f(false, 4);
    PlayLevel(f, 4);
    f.TapHole("ford");
    f.Settle();
    ASSERT_FALSE(f.controller().currentLevel->isLose);
    f.TapWidget(*f.game.hintButton);
    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.game.hintPopup); }, 5));
    f.app.RunSeconds(HintPopup::kGrowTime);
    EXPECT_EQ(f.game.hintPopup->hintText->text(), LevelHint::kLostText);
    EXPECT_FALSE(f.game.levelHint->hand->activeSelf());
    ASSERT_TRUE(Shown(f.game.hintReplayButton));
    const Level* before = f.controller().currentLevel;
    f.TapWidget(*f.game.hintReplayButton);
    EXPECT_NE(f.controller().currentLevel, before);
    EXPECT_FALSE(Shown(f.game.hintPopup));
    EXPECT_EQ(f.game.levelHint->Ask().kind, HintBook::Answer::Kind::Tap);
    EXPECT_EQ(f.game.levelHint->Ask().hole, "bank");
}

// Presses on the screens belong to them: a tap on the dim behind an open popup does not walk
// the hero to the hole beneath it, while board pictures let taps through to the holes.
TEST(ScreenPresses, APopupShieldsTheBoardBeneathIt) {
    GameFixture f;  // level 1 in play
    const Hole* start = f.controller().currentLevel->charactor->hole;
    f.TapWidget(*f.game.hintButton);
    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.game.hintPopup); }, 5));
    f.TapHole("princess");
    f.app.RunSeconds(1);
    EXPECT_EQ(f.controller().currentLevel->charactor->hole, start);
    EXPECT_TRUE(f.game.levelHint->hand->activeSelf());
    f.app.RunSeconds(HintPopup::kGrowTime);
    f.TapWidget(*f.game.hintCloseButton);
    f.app.RunSeconds(0.3);
    f.TapHole("princess");
    f.Settle();
    EXPECT_TRUE(f.controller().currentLevel->isWin);
}

}  // namespace
