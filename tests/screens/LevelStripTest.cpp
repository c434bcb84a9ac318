/*
 * Checks the strip of four level icons that the win and lose popups share: icons, ticks, locks,
 * the enlarged slot and the progress bar. Two parameterised suites set the controller's level id
 * by hand, open the popup and compare the strip with a table row, so no level has to be played.
 * The helpers reduce the strip to plain lists and a slot number for that comparison. The win suite
 * also runs 2.5 s, since the bar and the highlight may change after opening. Two further tests
 * cover the padding of the icon list and the win of the last level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Slider.h"
#include "screens/ScreensFixture.h"
#include "ui/ListLevel.h"
#include "ui/LosePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;

// The flags come back in slot order, so one comparison covers the whole strip, including the
// number of marks.
std::vector<bool> Visible(const std::vector<platform::GameObject*>& marks) {
    std::vector<bool> out;
    for (auto* m : marks) out.push_back(m->activeSelf());
    return out;
}
std::vector<std::string> IconNames(const LevelStrip& strip) {
    std::vector<std::string> out;
    for (auto* icon : strip.icons) out.push_back(icon->sprite().name);
    return out;
}
// Gives the slot with the big background, counted from 1, 0 when there is none and -1 when there
// are several. With slots 2 and 4 big, the result goes from 2 to -1, and a further match leaves it
// at -1.
int BigSlot(const LevelStrip& strip) {
    int big = 0;
    for (size_t n = 0; n < strip.tIcons.size(); ++n)
        if (strip.tIcons[n]->sprite() == strip.bgBig) big = big ? -1 : static_cast<int>(n) + 1;
    return big;
}

struct WinStripCase {
    // Also used as the gtest case name, so it must be unique and made of letters and digits only.
    const char* name;
    int currentAfter;  // the controller's level id once the win has moved progress on
    // Tells a win of level 64 from a win of level 65: the id is 65 after both, because there is no
    // level 66 to move on to. True means that 64 was the level won.
    bool playBeforeLastLevel;
    int biggest;
    std::vector<std::string> icons;
    std::vector<bool> ticks, locks;
    // The slot of the won level, counted from 1. The test indexes icons with bigSlot - 1, so it
    // must lie between 1 and 4.
    int bigSlot;
    // The bar has stops at 0, 1/3, 2/3 and 1 for slots 1 to 4. The two values differ only where
    // the win moves the bar on.
    float sliderAtOnce, sliderAtEnd;
    // False in the cases where the bar moves: the highlight then waits until 2.5 s. Where the bar
    // stands still, it shows from the start.
    bool highlightAtOnce;
};

class WinStrip : public ::testing::TestWithParam<WinStripCase> {};

TEST_P(WinStrip, ShowsTheWonLevelsGroup) {
    const WinStripCase& c = GetParam();
    GameFixture f(false, c.biggest);
    WinPopup& win = *f.game.winPopup;
    // 0.5 is none of the bar's stops, so a bar that the popup left untouched can be recognised.
    win.sliderIcon->SetValue(0.5f);  // what the scene left, kept by replays of a first slot
    f.controller().currentLevelID = c.currentAfter;
    f.controller().playBeforeLastLevel = c.playBeforeLastLevel;
    win.OnOpen(false);
    EXPECT_EQ(IconNames(win), c.icons) << c.name;
    EXPECT_EQ(Visible(win.ticks), c.ticks) << c.name;
    EXPECT_EQ(Visible(win.locks), c.locks) << c.name;
    EXPECT_EQ(BigSlot(win), c.bigSlot) << c.name;
    EXPECT_EQ(win.icons[c.bigSlot - 1]->transform().localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(win.sliderIcon->value(), c.sliderAtOnce) << c.name;
    EXPECT_EQ(win.highlightIcon->gameObject().activeSelf(), c.highlightAtOnce) << c.name;
    // The highlight has to be in place already at opening, even while it is still hidden.
    EXPECT_EQ(win.highlightIcon->localPosition(),
              win.tIcons[c.bigSlot - 1]->transform().localPosition());
    // One frame short of 2.5 s the highlight must not have changed yet.
    f.app.RunFrames(149);
    EXPECT_EQ(win.highlightIcon->gameObject().activeSelf(), c.highlightAtOnce) << c.name;
    f.app.RunFrame();  // 2.5 s
    EXPECT_FLOAT_EQ(win.sliderIcon->value(), c.sliderAtEnd) << c.name;
    EXPECT_TRUE(win.highlightIcon->gameObject().activeSelf()) << c.name;
}

const std::vector<std::string> kFirstGroup{"icon_level_1", "icon_level_2", "icon_level_3",
                                           "icon_level_4"};

// Groups hold four levels, so level n is in slot (n - 1) % 4 + 1: level 3 is in slot 3 and its
// first win takes the bar from 1/3 to 2/3. A replay in a group that is long passed shows four
// ticks and a full bar, except in slot 1, where the bar keeps its old value. Level 65 is alone in
// its group, so three update icons fill it up.
INSTANTIATE_TEST_SUITE_P(
    Levels, WinStrip,
    ::testing::Values(WinStripCase{"FirstWinOfLevelOne",
                                   2,
                                   false,
                                   2,
                                   kFirstGroup,
                                   {true, false, false, false},
                                   {false, false, true, true},
                                   1,
                                   0,
                                   0,
                                   true},
                      WinStripCase{"FirstWinOfLevelThreeMovesTheBarOn",
                                   4,
                                   false,
                                   4,
                                   kFirstGroup,
                                   {true, true, true, false},
                                   {false, false, false, false},
                                   3,
                                   1 / 3.f,
                                   2 / 3.f,
                                   false},
                      WinStripCase{"ReplayOfLevelTwoShowsTheGroupDone",
                                   3,
                                   false,
                                   10,
                                   kFirstGroup,
                                   {true, true, true, true},
                                   {false, false, false, false},
                                   2,
                                   1,
                                   1,
                                   true},
                      WinStripCase{"ReplayOfAFirstSlotKeepsTheBar",
                                   6,
                                   false,
                                   10,
                                   {"icon_level_5", "icon_level_6", "icon_level_7", "icon_level_8"},
                                   {true, true, true, true},
                                   {false, false, false, false},
                                   1,
                                   0.5f,
                                   0.5f,
                                   true},
                      WinStripCase{
                          "LevelSixtyFourAsTheFurthest",
                          65,
                          true,
                          65,
                          {"icon_level_61", "icon_level_62", "icon_level_63", "icon_level_64"},
                          {true, true, true, true},
                          {false, false, false, false},
                          4,
                          2 / 3.f,
                          1,
                          false},
                      WinStripCase{"LastLevelAndThreeLevelsToCome",
                                   65,
                                   false,
                                   65,
                                   {"icon_level_65", "icon_update", "icon_update", "icon_update"},
                                   {true, false, false, false},
                                   {false, false, true, true},
                                   1,
                                   0,
                                   0,
                                   true}),
    [](const auto& p) { return std::string(p.param.name); });

// 65 icons are filled up to 68, the next multiple of four. The second call finds whole groups and
// must add nothing.
TEST(WinStripList, IsPaddedToWholeGroupsOnceWithALogLine) {
    GameFixture f(false);
    WinPopup& win = *f.game.winPopup;
    win.AddIconUpdateForList();
    win.AddIconUpdateForList();
    EXPECT_EQ(win.listIconLevel.size(), 68u);
    EXPECT_TRUE(f.app.log().Contains("68 65"));
}

TEST(WinStripList, WinningTheLastLevelMarksEverythingWonAndNextOpensTheLevelSelectAtTheTop) {
    GameFixture f(false, 65);
    // Closed first, so that finding the list open at the end can only be the work of the Next
    // button.
    f.game.listLevel->OnClose();
    f.controller().LoadLevel(1);  // any level on screen
    // Id 65 with playBeforeLastLevel false is how the popup recognises a win of the last level.
    // DoWin isn't called, so it is the popup's opening that must set the IsWinAll mark.
    f.controller().currentLevelID = 65;
    f.controller().playBeforeLastLevel = false;
    f.game.winPopup->OnOpen(false);
    EXPECT_TRUE(SectionSettings::IsWinAll());
    f.game.winPopup->OnClickNextLevel();
    EXPECT_FALSE(f.game.winPopup->gameObject().activeSelf());
    EXPECT_TRUE(f.game.listLevel->container->activeSelf());
    // Position 0 is the top of the list, although the furthest level, 65, is in the last row.
    EXPECT_FLOAT_EQ(f.game.listLevel->scroller->scrollPosition(), 0);
    EXPECT_EQ(f.controller().currentState, GameController::State::Menu);
}

struct LoseStripCase {
    const char* name;
    // A loss doesn't move the level id on, so lost goes into the controller as it is.
    int lost, biggest;
    std::vector<std::string> icons;
    std::vector<bool> ticks, locks;
    int bigSlot;
    float slider;
    // The tick on the lost level's slot is at 0.8 while that level has not been passed, and at
    // full size when it was passed before.
    float bigTickScale;
};

class LoseStrip : public ::testing::TestWithParam<LoseStripCase> {};

TEST_P(LoseStrip, ShowsTheLostLevelsGroup) {
    const LoseStripCase& c = GetParam();
    GameFixture f(false, c.biggest);
    LosePopup& lose = *f.game.losePopup;
    f.controller().currentLevelID = c.lost;
    lose.OnOpen();
    EXPECT_EQ(IconNames(lose), c.icons) << c.name;
    EXPECT_EQ(Visible(lose.ticks), c.ticks) << c.name;
    EXPECT_EQ(Visible(lose.locks), c.locks) << c.name;
    EXPECT_EQ(BigSlot(lose), c.bigSlot) << c.name;
    EXPECT_FLOAT_EQ(lose.sliderIcon->value(), c.slider) << c.name;
    EXPECT_FLOAT_EQ(lose.ticks[c.bigSlot - 1]->transform().localScale().x, c.bigTickScale)
        << c.name;
}

// When the lost level is the furthest, the slots before it are ticked and those after it locked:
// level 8 has three ticks and a full bar, level 5 has three locks and an empty one. Level 3 with
// furthest level 20 shows its whole group as done, so the bar is at 1 and not at slot 3's 2/3. For
// level 65 the three update slots are all locked, whereas after a win the first of them is open.
INSTANTIATE_TEST_SUITE_P(
    Levels, LoseStrip,
    ::testing::Values(
        LoseStripCase{"LevelOneOnAFreshStore",
                      1,
                      1,
                      kFirstGroup,
                      {false, false, false, false},
                      {false, true, true, true},
                      1,
                      0,
                      0.8f},
        LoseStripCase{"LevelFive",
                      5,
                      5,
                      {"icon_level_5", "icon_level_6", "icon_level_7", "icon_level_8"},
                      {false, false, false, false},
                      {false, true, true, true},
                      1,
                      0,
                      0.8f},
        LoseStripCase{"LevelEightAsTheFurthest",
                      8,
                      8,
                      {"icon_level_5", "icon_level_6", "icon_level_7", "icon_level_8"},
                      {true, true, true, false},
                      {false, false, false, false},
                      4,
                      1,
                      0.8f},
        LoseStripCase{"LevelThreeLongPassed",
                      3,
                      20,
                      kFirstGroup,
                      {true, true, true, true},
                      {false, false, false, false},
                      3,
                      1,
                      1},
        LoseStripCase{"LastLevel",
                      65,
                      65,
                      {"icon_level_65", "icon_update", "icon_update", "icon_update"},
                      {false, false, false, false},
                      {false, true, true, true},
                      1,
                      0,
                      0.8f}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
