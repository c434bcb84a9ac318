/*
 * Plays the tutorial hands on a headless board and checks when each one appears and goes away. The
 * tests store a furthest level, add tutorials through TutorialBoard, begin the level, then advance
 * simulated time and raise taps. Stored progress decides whether a tutorial acts at all, and
 * TutorialLevel2 has a second hand that follows the first tap after a delay. Hands and progress
 * are set before Begin(), except where a test changes progress midway on purpose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "specials/SpecialsBoard.h"
#include "specials/TutorialLevel1.h"
#include "specials/TutorialLevel2.h"
#include "specials/TutorialPunijTrap.h"
#include "specials/TutorialWaterHole.h"

namespace {

using specialstest::kOneFrame;
using specialstest::SpecialsBoard;

// A level carrying one tutorial with its hands, hidden as level files keep them.
class TutorialBoard {
  public:
    SpecialsBoard board;
    double startedAt = 0;

    template <class T>
    T& Add() {
        platform::GameObject& object =
            board.app.scene().CreateObject("Tutorial", &board.level->transform());
        T& tutorial = object.AddComponent<T>();
        tutorial.tap1Obj = &Hand("hand1");
        return tutorial;
    }
    platform::GameObject& Hand(const std::string& name) {
        platform::GameObject& hand =
            board.app.scene().CreateObject(name, &board.level->transform());
        hand.SetActive(false);
        return hand;
    }
    void Begin() {
        // Taken before board.Begin(), so any time that call runs through counts towards the delay
        // measured by SinceStartWhen().
        startedAt = board.app.time().time();
        board.Begin();
    }
    // Measures from Begin(), not from this call. A timeout gives -1, which lies too far from the
    // expected delay to pass EXPECT_NEAR.
    double SinceStartWhen(const std::function<bool()>& condition, double maxSeconds = 10) {
        if (board.SecondsUntil(condition, maxSeconds) < 0) return -1;
        return board.app.time().time() - startedAt;
    }
};

struct HandCase {
    std::string kind;
    int furthestLevel;
    bool shows;
};

class TutorialHand : public ::testing::TestWithParam<HandCase> {
  protected:
    TutorialBoard level;

    TutorialBase& AddKind(const std::string& kind) {
        if (kind == "TutorialLevel1") return level.Add<TutorialLevel1>();
        if (kind == "TutorialLevel2") return level.Add<TutorialLevel2>();
        if (kind == "TutorialPunijTrap") return level.Add<TutorialPunijTrap>();
        // Any other string ends up here, so a new kind needs its own line above.
        return level.Add<TutorialWaterHole>();
    }
};

TEST_P(TutorialHand, ShowsATenthOfASecondInOnlyBeforeTheLimitIsPassed) {
    const HandCase& c = GetParam();
    // A fresh store reads furthest level 1; other progress is written as the game does.
    if (c.furthestLevel != 1) {
        ASSERT_TRUE(SectionSettings::SetBiggestPlayLevel(c.furthestLevel));
    }
    TutorialBase& tutorial = AddKind(c.kind);
    platform::GameObject& hand = *tutorial.tap1Obj;
    level.Begin();

    if (c.shows) {
        EXPECT_NEAR(level.SinceStartWhen([&] { return hand.activeSelf(); }),
                    TutorialBase::kShowDelay, kOneFrame);
        SpecialsBoard::RaiseTap();
        EXPECT_FALSE(hand.activeSelf());
    } else {
        // Waits well past the tenth of a second at which a hand would have shown.
        level.board.app.RunSeconds(1);
        EXPECT_FALSE(hand.activeSelf());
        // A hand that is up for any other reason is none of the tutorial's business.
        hand.SetActive(true);
        SpecialsBoard::RaiseTap();
        EXPECT_TRUE(hand.activeSelf());
    }
}

// Each kind is tried at the last level that still shows its hand and at the first that does not,
// for instance 13 and 14 for TutorialPunijTrap.
INSTANTIATE_TEST_SUITE_P(
    KindsAndProgress, TutorialHand,
    ::testing::Values(HandCase{"TutorialLevel1", 1, true}, HandCase{"TutorialLevel1", 2, false},
                      HandCase{"TutorialLevel2", 1, true}, HandCase{"TutorialLevel2", 2, true},
                      HandCase{"TutorialLevel2", 3, false}, HandCase{"TutorialPunijTrap", 13, true},
                      HandCase{"TutorialPunijTrap", 14, false},
                      HandCase{"TutorialWaterHole", 9, true},
                      HandCase{"TutorialWaterHole", 10, false}),
    [](const ::testing::TestParamInfo<HandCase>& param) {
        // Gives names such as TutorialLevel2AtLevel3; gtest needs them unique and free of spaces
        // and punctuation.
        return param.param.kind + "AtLevel" + std::to_string(param.param.furthestLevel);
    });

// The hand is up at level 1, then progress passes the limit. The tap leaves the hand up, which
// shows that the limit is checked at the tap and not remembered from the start.
TEST(TutorialHand, ProgressIsReadAgainAtEveryTap) {
    TutorialBoard level;
    TutorialLevel1& tutorial = level.Add<TutorialLevel1>();
    level.Begin();
    level.board.app.RunSeconds(0.2);
    ASSERT_TRUE(tutorial.tap1Obj->activeSelf());
    ASSERT_TRUE(SectionSettings::SetBiggestPlayLevel(2));
    SpecialsBoard::RaiseTap();
    EXPECT_TRUE(tutorial.tap1Obj->activeSelf());
}

class SecondLevelTutorial : public ::testing::Test {
  protected:
    TutorialBoard level;
    TutorialLevel2* tutorial = nullptr;
    platform::GameObject* hand1 = nullptr;
    platform::GameObject* hand2 = nullptr;

    void SetUp() override {
        // Level 2 is the last progress at which this tutorial shows, and 0.2 s is enough for the
        // first hand to be up when each test starts.
        ASSERT_TRUE(SectionSettings::SetBiggestPlayLevel(2));
        tutorial = &level.Add<TutorialLevel2>();
        hand1 = tutorial->tap1Obj;
        hand2 = tutorial->tap2Obj = &level.Hand("hand2");
        level.Begin();
        level.board.app.RunSeconds(0.2);
        ASSERT_TRUE(hand1->activeSelf());
    }
};

TEST_F(SecondLevelTutorial, SecondHandComesThreeAndAHalfSecondsAfterTheFirstTap) {
    SpecialsBoard::RaiseTap();
    EXPECT_FALSE(hand1->activeSelf());
    EXPECT_FALSE(hand2->activeSelf());
    EXPECT_NEAR(level.board.SecondsUntil([&] { return hand2->activeSelf(); }),
                TutorialLevel2::kSecondHandDelay, kOneFrame);

    SpecialsBoard::RaiseTap();
    EXPECT_FALSE(hand2->activeSelf());
    SpecialsBoard::RaiseTap();  // later taps change nothing but the count
    // Longer than the 3.5 s delay, so a hand brought back by a later tap would be seen.
    level.board.app.RunSeconds(5);
    EXPECT_FALSE(hand1->activeSelf());
    EXPECT_FALSE(hand2->activeSelf());
    EXPECT_EQ(tutorial->count, 3);
}

TEST_F(SecondLevelTutorial, SecondHandNeverShowsWhenTheFirstWalkWon) {
    SpecialsBoard::RaiseTap();
    level.board.app.RunSeconds(2);
    // The win comes 2 s into the 3.5 s wait, so it must still count after the tap that started the
    // delay.
    level.board.level->isWin = true;
    level.board.app.RunSeconds(5);
    EXPECT_FALSE(hand2->activeSelf());
}

TEST_F(SecondLevelTutorial, EarlySecondTapStillLetsTheSecondHandCome) {
    SpecialsBoard::RaiseTap();
    level.board.app.RunSeconds(1);
    SpecialsBoard::RaiseTap();
    EXPECT_FALSE(hand2->activeSelf());
    // Four seconds after the first tap but only three after the second: had the second tap
    // restarted the delay, the hand would come at 4.5 s and this would fail.
    level.board.app.RunSeconds(3);
    EXPECT_TRUE(hand2->activeSelf());
}

TEST(TutorialHand, DestroyedLevelsHandsHearNoMoreTaps) {
    // Counted before the board exists, so the test holds whatever listeners are already
    // registered.
    const auto before = EventDispacher<>::ListenerCount(EventName::OnTap);
    TutorialBoard level;
    level.Add<TutorialLevel1>();
    level.Add<TutorialLevel2>();
    level.Add<TutorialPunijTrap>();
    level.Add<TutorialWaterHole>();
    level.Begin();
    EXPECT_EQ(EventDispacher<>::ListenerCount(EventName::OnTap), before + 4);
    SpecialsBoard::RaiseTap();  // the second-level hand now waits 3.5 s

    level.board.DestroyLevel();
    EXPECT_EQ(EventDispacher<>::ListenerCount(EventName::OnTap), before);
    SpecialsBoard::RaiseTap();
    level.board.app.RunSeconds(4);  // its pending delay died with it
}

}  // namespace
