/*
 * Plays through the start, win, lose, skip and menu paths of the game and checks which screens,
 * controller state and level id come out. A test builds its own GameFixture: the default one is a
 * first start that lands in level 1, while a first argument of false starts at the menu, with the
 * furthest level as the second. It then calls the controller or presses a button and steps the
 * app, because popups, covers and the video popup change on timers. Frames run at 60 a second, so
 * 45 frames are 0.75 s, and checks made one frame apart pin the exact frame of a change.
 */
#include <gtest/gtest.h>

#include "actors/Charactor.h"
#include "board/Level.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "services/LoadingAdsPopup.h"
#include "ui/GamePlay.h"
#include "ui/LosePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;
using State = GameController::State;

// Null counts as not shown, so a true result also proves that the pointer is set.
bool Shown(const platform::Component* c) {
    return c && c->gameObject().activeSelf();
}

TEST(GameStart, VeryFirstStartGoesStraightIntoLevelOne) {
    GameFixture f;
    EXPECT_FALSE(f.game.ui->menuObj->activeSelf());
    EXPECT_TRUE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Play);
    ASSERT_NE(f.controller().currentLevel, nullptr);
    EXPECT_EQ(f.controller().currentLevelID, 1);
    EXPECT_EQ(f.game.gamePlay->levelName->text(), "Level 1");
    EXPECT_FALSE(SectionSettings::FirstOpen());
    // A newcomer on level 1 has no use for the hint video yet.
    EXPECT_FALSE(f.game.ui->hintAdsIcon->gameObject().activeSelf());
    for (const char* line : {"Load 01", "ButtonHintAvailable 01", "ButtonSkipAvailable 01"})
        EXPECT_TRUE(f.app.log().Contains(line)) << line;
}

TEST(GameStart, ScreenshotCopyRestsAwayFromTheBoardAndFliesInForThePopup) {
    GameFixture f;
    platform::GameObject* copy = f.controller().currentLevelPrefabForCapture;
    ASSERT_NE(copy, nullptr);
    // Kept for the last check: the copy is carried to the popup on a win and must come back to
    // this same x.
    const float restX = copy->transform().position().x;
    EXPECT_GT(restX - f.controller().currentLevelPrefab->transform().position().x, 50);
    f.controller().DoWin();
    // 45 frames open the popup, and 30 more (0.5 s) bring the solved level into it.
    f.app.RunFrames(45 + 30);
    const platform::Vector3 hero = f.controller().currentLevel->charactor->transform().position();
    const platform::Vector3 view = f.game.winPopup->levelPlay->transform().position();
    const platform::Vector3 board = f.game.winPopup->boardShowLevel->position();
    // The view is shifted by the hero's position so that the hero, not the level's origin, lands
    // on the board's point. With the board at x 0 and the hero at x 2, the view has to stand at x
    // -2.
    EXPECT_NEAR(view.x, board.x - hero.x, 1e-4);
    EXPECT_NEAR(view.y, board.y - hero.y, 1e-4);
    f.game.winPopup->OnClose();
    // Closing puts the view back to a zero offset and the copy back to rest, so the next win
    // starts from the same place.
    EXPECT_EQ(f.game.winPopup->levelPlay->transform().localPosition(), (platform::Vector3{}));
    EXPECT_FLOAT_EQ(copy->transform().position().x, restX);
}

TEST(GameStart, ReturningPlayerSeesTheMenuWithTheFurthestLevel) {
    GameFixture f(false, 5);
    EXPECT_TRUE(f.game.ui->menuObj->activeSelf());
    EXPECT_FALSE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Menu);
    EXPECT_EQ(f.controller().currentLevel, nullptr);
    // The raw text carries a colour tag round the number, so the test compares plainText, which
    // leaves the tag out.
    EXPECT_EQ(f.game.ui->levelText->plainText(), "Level 04/65");
}

TEST(FurthestLevelText, ShowsTheLastLevelPassedInTwoDigits) {
    // The number is the furthest level minus one, padded to two digits: 5 gives "04" and 64 gives
    // "63". The two ends are exceptions: 1 gives a bare "0", and 65 gives "65" instead of "64".
    const std::pair<int, const char*> cases[] = {{1, "0"},   {5, "04"},  {10, "09"},
                                                 {11, "10"}, {64, "63"}, {65, "65"}};
    for (const auto& [biggest, shown] : cases)
        EXPECT_EQ(UIController::FurthestLevelText(biggest),
                  std::string("Level <color=#f1e870>") + shown + "</color>/65")
            << biggest;
}

TEST(GameFlow, WinClosesThePanelAndOpensTheWinPopupThreeQuartersOfASecondLater) {
    GameFixture f;
    f.controller().DoWin();
    EXPECT_TRUE(f.app.log().Contains("Complete 01"));
    // Frame 44 is one short of 0.75 s, so the panel must still be up. The next frame has to close
    // the panel, set the Menu state and open the popup together.
    f.app.RunFrames(44);
    EXPECT_TRUE(Shown(f.game.gamePlay));
    EXPECT_FALSE(Shown(f.game.winPopup));
    f.app.RunFrame();
    EXPECT_FALSE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Menu);
    EXPECT_TRUE(Shown(f.game.winPopup));
    EXPECT_FALSE(f.game.winPopup->fxWin[0]->gameObject().activeSelf());

    // The solved level arrives after 0.5 s and the celebration starts; the body is fully
    // there after 1 s; the first win of the furthest level raised the IQ.
    f.app.RunFrames(30);
    EXPECT_TRUE(f.game.winPopup->fxWin[0]->gameObject().activeSelf());
    f.app.RunFrames(30);
    EXPECT_FLOAT_EQ(f.game.winPopup->container->alpha(), 1);
    // Only a range is checked, with 1e-4 of slack for float rounding at each end. The popup's text
    // must then be the stored value put through the same formatter.
    EXPECT_GE(SectionSettings::IQ(), 85.3f - 1e-4f);
    EXPECT_LE(SectionSettings::IQ(), 85.7f + 1e-4f);
    EXPECT_EQ(f.game.winPopup->iqText->text(), GameController::FormatCount(SectionSettings::IQ()));
    for (platform::Transform* button : f.game.winPopup->listButton)
        EXPECT_EQ(button->localScale(), (platform::Vector3{1, 1, 1}));

    // No frame runs between this press and the checks below, so the next level has to load and the
    // popup has to close within the press itself.
    ASSERT_TRUE(f.Press(*f.game.winNextButton));
    EXPECT_EQ(f.controller().currentLevelID, 2);
    EXPECT_TRUE(f.app.log().Contains("Load 02"));
    EXPECT_TRUE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Play);
    EXPECT_EQ(f.game.gamePlay->levelName->text(), "Level 2");
    EXPECT_FALSE(Shown(f.game.winPopup));
    // The popup must also be wound back to its starting look (clear body, effects off, buttons at
    // zero size), or its next opening would have nothing left to grow in.
    EXPECT_FLOAT_EQ(f.game.winPopup->container->alpha(), 0);
    EXPECT_FALSE(f.game.winPopup->fxWin[0]->gameObject().activeSelf());
    for (platform::Transform* button : f.game.winPopup->listButton)
        EXPECT_EQ(button->localScale(), (platform::Vector3{0, 0, 0}));
}

TEST(GameFlow, ReplayedLevelWinLeavesTheIQAlone) {
    GameFixture f(false, 10);
    // Level 2 lies below the furthest level 10, which makes this win a replay. The fixture stopped
    // at the menu, so the level and its panel are opened by hand.
    f.controller().LoadLevel(2);
    f.game.gamePlay->OnOpen();
    // A marker text: finding it unchanged after the win shows that the popup did not write the IQ
    // again.
    f.game.winPopup->iqText->SetText("91.2");
    f.controller().DoWin();
    f.app.RunSeconds(2);
    EXPECT_TRUE(Shown(f.game.winPopup));
    EXPECT_FLOAT_EQ(SectionSettings::IQ(), SectionSettings::DefaultIQ);
    EXPECT_EQ(f.game.winPopup->iqText->text(), "91.2");
    // A win moves the controller's level id on, so Replay has to step back to 2 instead of loading
    // level 3.
    ASSERT_TRUE(f.Press(*f.game.winReplayButton));
    EXPECT_EQ(f.controller().currentLevelID, 2);  // the level just won, again
    EXPECT_EQ(f.controller().currentState, State::Play);
}

TEST(GameFlow, LoseThenSkipForARewardedVideoPlaysTheNextLevel) {
    GameFixture f;
    f.controller().DoLose();
    EXPECT_TRUE(f.app.log().Contains("Fail 01"));
    f.app.RunFrames(45);
    EXPECT_TRUE(Shown(f.game.losePopup));
    EXPECT_FALSE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Menu);
    platform::Transform& skip = f.game.losePopup->skipButton->transform();
    platform::Transform& replay = f.game.losePopup->replaceButton->transform();
    f.app.RunFrames(29);  // the skip button starts to grow at 0.5 s
    EXPECT_EQ(skip.localScale(), (platform::Vector3{0, 0, 0}));
    // Frame 45 after the popup opened (0.75 s): skip is fully grown while replay is still growing.
    // Replay is complete by frame 51 (0.85 s), so the two buttons arrive one after the other.
    f.app.RunFrames(16);
    EXPECT_EQ(skip.localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_LT(replay.localScale().x, 1);
    f.app.RunFrames(6);
    EXPECT_EQ(replay.localScale(), (platform::Vector3{1, 1, 1}));

    ASSERT_TRUE(f.Press(*f.game.loseSkipButton));
    EXPECT_TRUE(f.app.log().Contains("ButtonSkipOffIn 01"));
    EXPECT_TRUE(f.app.log().Contains("Show Reward Skip level 01"));
    EXPECT_FALSE(Shown(f.game.losePopup));  // closed at once
    EXPECT_EQ(skip.localScale(), (platform::Vector3{0, 0, 0}));
    EXPECT_TRUE(Shown(f.game.loadingAds));
    f.app.RunSeconds(1);
    // The reward is raised off the game's thread, so its effects are checked only after a frame
    // has given the game a chance to take it up.
    f.ads->EarnRewardOnAnotherThread();
    f.app.RunFrame();
    EXPECT_EQ(f.controller().currentLevelID, 2);
    // A skip counts as progress just as a win does: the furthest level goes from 1 to 2.
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);
    EXPECT_TRUE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Play);
    f.app.RunFrames(15);
    EXPECT_FALSE(Shown(f.game.loadingAds));
}

TEST(GameFlow, LoseThenReplayRebuildsTheLevelAtOnce) {
    GameFixture f;
    // Kept only to compare addresses after the replay; it must not be dereferenced then, as the
    // old level has been replaced.
    Level* before = f.controller().currentLevel;
    f.controller().DoLose();
    f.app.RunFrames(45);
    ASSERT_TRUE(f.Press(*f.game.loseReplayButton));
    EXPECT_NE(f.controller().currentLevel, before);
    EXPECT_EQ(f.controller().currentLevelID, 1);
    EXPECT_FALSE(Shown(f.game.losePopup));
    EXPECT_TRUE(Shown(f.game.gamePlay));
    EXPECT_EQ(f.controller().currentState, State::Play);
}

TEST(GameFlow, InGameSkipWithoutAVideoWaitsSixSecondsAndChangesNothing) {
    GameFixture f;
    f.ads->ready = false;
    ASSERT_TRUE(f.Press(*f.game.skipLevelButton));
    EXPECT_TRUE(f.app.log().Contains("ButtonSkipOffIn 01"));
    EXPECT_TRUE(Shown(f.game.loadingAds));
    // 374 frames are one short of 6.25 s, which is the six-second wait plus the 15 frames (0.25 s)
    // that the popup is given to close in the other tests.
    f.app.RunFrames(374);
    EXPECT_TRUE(Shown(f.game.loadingAds));
    f.app.RunFrame();  // 6.25 s
    EXPECT_FALSE(Shown(f.game.loadingAds));
    EXPECT_EQ(f.controller().currentLevelID, 1);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);
}

TEST(GameFlow, WinWhileTheVideoPopupWaitsClosesIt) {
    GameFixture f;
    f.Press(*f.game.skipLevelButton);
    // No reward is ever earned here and 15 frames are far less than the six-second wait, so only
    // the win can have closed the popup.
    f.controller().DoWin();
    f.app.RunFrames(15);
    EXPECT_FALSE(Shown(f.game.loadingAds));
}

TEST(GameFlow, SkipButtonDoesNothingAtTheMenu) {
    GameFixture f(false);
    // The handler is called directly because it has to refuse by itself in the Menu state. The
    // missing log line shows that it gives up before reporting the click.
    f.controller().OnSkipLevelButtonClick();
    EXPECT_FALSE(Shown(f.game.loadingAds));
    EXPECT_FALSE(f.app.log().Contains("ButtonSkipOffIn 01"));
}

TEST(GameFlow, PlayButtonCoversTheScreenThenLoadsTheFurthestLevel) {
    GameFixture f(false, 3);
    ASSERT_TRUE(f.Press(*f.game.playButton));
    EXPECT_TRUE(f.game.ui->fadeScreen->gameObject().activeSelf());
    // One frame short of 0.45 s there must be no level yet: loading waits until the cover is
    // complete, so the player doesn't see the menu being swapped for the board.
    f.app.RunFrames(26);
    EXPECT_EQ(f.controller().currentLevel, nullptr);
    f.app.RunFrame();  // 0.45 s: covered
    EXPECT_EQ(f.controller().currentLevelID, 3);
    EXPECT_NE(f.controller().currentLevel, nullptr);
    EXPECT_FALSE(f.game.ui->menuObj->activeSelf());
    EXPECT_EQ(f.controller().currentState, State::Play);
    EXPECT_TRUE(f.game.ui->animLogoComplete);
    f.app.RunFrames(26);
    EXPECT_TRUE(f.game.ui->fadeScreen->gameObject().activeSelf());
    f.app.RunFrame();  // 0.9 s: uncovered
    EXPECT_FALSE(f.game.ui->fadeScreen->gameObject().activeSelf());
}

TEST(GameFlow, HomeFromTheWinPopupReturnsToTheMenuWithoutALevel) {
    GameFixture f;
    f.controller().DoWin();
    f.app.RunFrames(45);
    ASSERT_TRUE(f.Press(*f.game.winHomeButton));
    // The way home changes screens under the same cover, hence 27 frames (0.45 s).
    f.app.RunFrames(27);
    EXPECT_TRUE(f.game.ui->menuObj->activeSelf());
    EXPECT_FALSE(Shown(f.game.winPopup));
    EXPECT_EQ(f.controller().currentLevel, nullptr);
    // The win made level 2 the furthest, and the menu shows the level before it.
    EXPECT_EQ(f.game.ui->levelText->plainText(), "Level 01/65");
}

}  // namespace
