/*
 * Runs SkeletonView inside a headless app, stepping frames by hand and checking what the view
 * plays, when it reports completions and what it hands over for drawing. A Figure puts a view on a
 * scene object and logs its completions with the game time. Each test builds its own app, so
 * clock, log and scene start fresh. Where timing counts, a first frame lets the view wake before
 * the start time is read, and the limits allow for completions landing on frame boundaries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonService.h"
#include "platform/skeleton/SkeletonView.h"

using namespace platform;

namespace {

// The step of the headless clock, and so the finest timing these tests can expect.
constexpr double kFrame = HeadlessApp::kFrame;

// A figure on its own object, with every completion it raises recorded with the game time.
struct Figure {
    // The scene owns the view and the Figure only refers to it. The handler below keeps a pointer
    // to this Figure, so the Figure must stay in place and alive for as long as frames are run.
    explicit Figure(HeadlessApp& app, const std::string& rig = "hero_sword",
                    const std::string& name = "figure")
        : app(app),
          view(app.scene().CreateObject(name).AddComponent<SkeletonView>(
              app.engine().Get<SkeletonLibrary>().Get(rig))) {
        // The Figure's address is the key of its subscription. Inside the handler, this->app is
        // needed because plain app would name the constructor's parameter, which isn't captured.
        view.SubscribeComplete(this, [this](const TrackEntry& e) {
            completions.push_back({e.animationName, this->app.time().time()});
        });
    }
    struct Completion {
        std::string name;
        double time;
    };
    HeadlessApp& app;
    SkeletonView& view;
    std::vector<Completion> completions;
};

}  // namespace

TEST(SkeletonView, AttackCompletesAfterOneFightRoundAtEachTimeScale) {
    // The round shrinks with the time scale: 0.867 / 1.5 = 0.578 s.
    struct Case {
        float timeScale;
        double expected;
    } cases[] = {{1.0f, 0.867}, {1.5f, 0.578}};
    for (const Case& c : cases) {
        HeadlessApp app;
        Figure hero(app);
        app.RunFrame();  // the figure wakes up
        // Read after the waking frame, so that frame isn't counted as part of the swing.
        const double start = app.time().time();
        hero.view.SetTimeScale(c.timeScale);
        ASSERT_TRUE(hero.view.SetAnimation(0, "blue_attack", false));
        app.RunSeconds(2);
        ASSERT_EQ(hero.completions.size(), 1u) << "a swing that does not loop completes once";
        EXPECT_EQ(hero.completions[0].name, "blue_attack");
        // A completion is seen on a frame boundary, so it may be up to one frame away from the
        // exact end.
        EXPECT_NEAR(hero.completions[0].time - start, c.expected, kFrame + 1e-9)
            << "time scale " << c.timeScale;
        // It then holds its last pose.
        EXPECT_EQ(hero.view.currentAnimationName(), "blue_attack");
        // The time stops at the duration even though the app ran for 2 s.
        EXPECT_FLOAT_EQ(hero.view.currentAnimationTime(), 0.867f);
    }
}

TEST(SkeletonView, SwingEndsInTheSameFrameAsAWaitOfOneRound) {
    // The fight starts the swing and the power count's 0.867 s wait together, from inside a
    // running sequence (the walk), in the middle of a frame.
    struct Fight : Component {
        SkeletonView* figure = nullptr;
        // Starts at a time no completion can have, so a wait that never ends fails the comparison.
        double waitDone = -1;
        Sequence Walk() {
            // Moves the start off the initial call and into a resumed sequence, where the swing
            // and the wait begin at the same moment.
            co_await NextFrame();
            figure->SetAnimation(0, "blue_attack", false);
            co_await WaitForSeconds(0.867);
            waitDone = Engine::Current().time().time();
        }
    };
    HeadlessApp app;
    Figure hero(app);
    auto& fight = app.scene().CreateObject("level").AddComponent<Fight>();
    fight.figure = &hero.view;
    app.RunFrame();
    fight.StartSequence(fight.Walk());
    app.RunSeconds(1.5);
    ASSERT_EQ(hero.completions.size(), 1u);
    // Both times are read from the same clock, so equality means the same frame; one frame apart
    // would fail.
    EXPECT_DOUBLE_EQ(hero.completions[0].time, fight.waitDone);
}

TEST(SkeletonView, ChainedSwingsFromTheCompletionHandlerKeepTheRhythm) {
    // The hero's fight: the completion of one swing starts the next, four times at 1.5.
    HeadlessApp app;
    Figure hero(app);
    app.RunFrame();
    const double start = app.time().time();
    // Counts swings started, the one set below included. Its address also serves as the
    // subscription key, apart from the recorder's.
    int swings = 1;
    hero.view.SubscribeComplete(&swings, [&](const TrackEntry& e) {
        if (e.animationName == "blue_attack" && swings < 4) {
            ++swings;
            // Replaces the animation from inside its own completion event, which the view must
            // allow. The time scale belongs to the view, so the new swing keeps 1.5.
            hero.view.SetAnimation(0, "blue_attack", false);
        }
    });
    hero.view.SetTimeScale(1.5f);
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunSeconds(4);
    // Four swings take about 2.3 s, so 4 s leaves room for a fifth to show up if the chain failed
    // to stop.
    ASSERT_EQ(hero.completions.size(), 4u);
    // Each new swing starts on the frame that ended the last one and may lose part of a frame
    // there, so the allowance grows by one frame per swing.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(hero.completions[i].time - start, (i + 1) * 0.578, (i + 1) * kFrame)
            << "swing " << i + 1;
}

TEST(SkeletonView, LoopingAnimationCompletesAtEveryLoopEnd) {
    HeadlessApp app;
    Figure hero(app);
    app.RunFrame();
    const double start = app.time().time();
    hero.view.SetAnimation(0, "blue_move", true);  // 0.6 s a loop
    app.RunSeconds(2.0);
    // Loops end at 0.6, 1.2 and 1.8 s; the fourth is still under way at 2.0 s.
    ASSERT_EQ(hero.completions.size(), 3u);
    // The allowance stays at one frame for all three, so time past a loop's end must carry into
    // the next loop instead of being dropped.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(hero.completions[i].time - start, (i + 1) * 0.6, kFrame + 1e-9);
    EXPECT_EQ(hero.view.currentAnimationName(), "blue_move");
    EXPECT_LT(hero.view.currentAnimationTime(), 0.6f);
}

TEST(SkeletonView, GameTimeScaleAndViewTimeScaleMultiply) {
    HeadlessApp app;
    Figure hero(app);
    app.RunFrame();
    app.time().SetTimeScale(0.5f);
    hero.view.SetTimeScale(2.0f);
    hero.view.SetAnimation(0, "blue_idle", true);
    app.RunFrames(30);
    // 0.5 * 2.0 = 1, so 30 frames advance the animation by 30 frames of time. The time isn't
    // unwrapped, so the loop has to be longer than that.
    EXPECT_NEAR(hero.view.currentAnimationTime(), 30 * kFrame, 1e-4);
}

TEST(SkeletonView, UnsubscribeThenSubscribeLeavesExactlyOneSubscription) {
    HeadlessApp app;
    Figure hero(app);
    int calls = 0;
    // Has no data because only its address is used, as the key.
    struct Owner {
    } owner;
    // The first pass unsubscribes an owner that was never subscribed, which must do no harm.
    // Without the unsubscribing, three passes would leave three subscriptions.
    for (int fight = 0; fight < 3; ++fight) {
        hero.view.UnsubscribeComplete(&owner);
        hero.view.SubscribeComplete(&owner, [&](const TrackEntry&) { ++calls; });
    }
    EXPECT_EQ(hero.view.completeSubscriptionCount(&owner), 1);
    app.RunFrame();
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunSeconds(1);
    EXPECT_EQ(calls, 1);
    // The result tells whether anything was removed, so the second call returns false.
    EXPECT_TRUE(hero.view.UnsubscribeComplete(&owner));
    EXPECT_FALSE(hero.view.UnsubscribeComplete(&owner));
    // The other subscriber (the fixture's recorder) is untouched.
    EXPECT_EQ(hero.view.completeSubscriptionCount(&hero), 1);
}

TEST(SkeletonView, HandlerThatUnsubscribesAnotherStopsItInTheSameEvent) {
    HeadlessApp app;
    Figure hero(app);
    int first = 0, second = 0;
    hero.view.SubscribeComplete(&first, [&](const TrackEntry&) {
        ++first;
        // Changes the subscriptions while the event is being delivered. Delivery has to cope with
        // that and skip the removed handler, and the test counts on handlers running in the order
        // they subscribed.
        hero.view.UnsubscribeComplete(&second);
    });
    hero.view.SubscribeComplete(&second, [&](const TrackEntry&) { ++second; });
    app.RunFrame();
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunSeconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(SkeletonView, UnknownAnimationWarnsAndKeepsWhatPlays) {
    HeadlessApp app;
    Figure hero(app, "hero_sword", "hero1");
    app.RunFrame();
    hero.view.SetAnimation(0, "blue_idle", true);
    app.RunFrames(10);
    // No frame runs between this reading and the last check, so a refused call must leave the time
    // exactly as it was.
    const float before = hero.view.currentAnimationTime();
    // Red animations belong to the enemy rigs. The null result is how a caller learns that nothing
    // was started.
    EXPECT_EQ(hero.view.SetAnimation(0, "red_attack", false), nullptr);
    EXPECT_TRUE(app.log().Contains("no animation 'red_attack' in rig 'hero_sword'"));
    EXPECT_EQ(hero.view.currentAnimationName(), "blue_idle");
    EXPECT_FLOAT_EQ(hero.view.currentAnimationTime(), before);
}

TEST(SkeletonView, BadTrackOrTimeScaleIsRefusedWithoutHarm) {
    HeadlessApp app;
    Figure hero(app);
    EXPECT_EQ(hero.view.SetAnimation(-1, "blue_idle", true), nullptr);
    // 1 << 30 is the 1073741824 in the warning. A track number that large must be turned down, not
    // used to size a list.
    EXPECT_EQ(hero.view.SetAnimation(1 << 30, "blue_idle", true), nullptr);
    EXPECT_TRUE(app.log().Contains("no track 1073741824"));
    // Negative, not-a-number and infinite scales are stored as 0, which stops the animation and
    // keeps bad values out of its time.
    for (float bad : {-1.f, std::nanf(""), INFINITY}) {
        hero.view.SetTimeScale(bad);
        EXPECT_EQ(hero.view.timeScale(), 0.f) << bad;
    }
    // Needed because the loop leaves the scale at 0, where the swing would never finish.
    hero.view.SetTimeScale(1);
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunSeconds(1);
    EXPECT_EQ(hero.completions.size(), 1u);
}

TEST(SkeletonView, InactiveViewDoesNotAdvanceUntilActivatedAgain) {
    HeadlessApp app;
    Figure hero(app);
    app.RunFrame();
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunFrames(10);
    hero.view.gameObject().SetActive(false);
    // Far longer than the swing, so any progress while inactive would show as a completion.
    app.RunSeconds(2);
    EXPECT_TRUE(hero.completions.empty());
    EXPECT_NEAR(hero.view.currentAnimationTime(), 10 * kFrame, 1e-4);
    hero.view.gameObject().SetActive(true);
    app.RunSeconds(1);
    // The swing resumes from its tenth frame, and what remains fits well inside this second.
    EXPECT_EQ(hero.completions.size(), 1u);
}

TEST(SkeletonView, ObjectCreatedInactivePlaysOnceActivated) {
    HeadlessApp app;
    GameObject& effect = app.scene().CreateObject("hit");
    // Switched off before the view is added, so the component's first active moment comes only
    // after a frame has already passed.
    effect.SetActive(false);
    auto& view =
        effect.AddComponent<SkeletonView>(app.engine().Get<SkeletonLibrary>().Get("fx_hit_blue"));
    app.RunFrame();
    effect.SetActive(true);
    int done = 0;
    view.SubscribeComplete(&done, [&](const TrackEntry&) { ++done; });
    // Called right after activation with no frame in between, so the view must accept an animation
    // before its first update.
    ASSERT_TRUE(view.SetAnimation(0, "animation", false));
    app.RunSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST(SkeletonView, SwappingSkeletonDataReinitialisesThePose) {
    HeadlessApp app;
    auto& library = app.engine().Get<SkeletonLibrary>();
    Figure hero(app);
    // Read again when the rig is swapped, so it also decides what plays on the new one.
    hero.view.startingAnimation = "blue_idle";
    app.RunFrame();
    hero.view.SetAnimation(0, "blue_attack", false);
    app.RunFrames(20);
    hero.view.SetSkeletonData(library.Get("hero_archery"));
    // The swap takes effect at once: name, animation and time are checked before another frame
    // runs.
    EXPECT_EQ(hero.view.skeletonData()->name(), "hero_archery");
    EXPECT_EQ(hero.view.currentAnimationName(), "blue_idle");
    EXPECT_FLOAT_EQ(hero.view.currentAnimationTime(), 0);
    // The old swing never completes on the new rig.
    app.RunSeconds(1);
    // Looks at names instead of expecting an empty list, since the idle that now plays may
    // complete loops of its own.
    for (const auto& c : hero.completions) EXPECT_NE(c.name, "blue_attack");

    // Without a starting animation the view stands in its setup pose.
    hero.view.startingAnimation.clear();
    // The starting animation has to be cleared before the swap, because the swap is what applies
    // it.
    hero.view.SetSkeletonData(library.Get("hero_spear"));
    EXPECT_EQ(hero.view.GetCurrent(0), nullptr);
    EXPECT_EQ(hero.view.currentAnimationName(), "");
}

TEST(SkeletonView, StartingAnimationSetAfterCreationPlaysFromTheFirstFrame) {
    // A level builds the focus marker, then names the animation it shows on its own.
    HeadlessApp app;
    auto& marker = app.scene().CreateObject("focus").AddComponent<SkeletonView>(
        app.engine().Get<SkeletonLibrary>().Get("fx_focus"));
    marker.startingAnimation = "animation";
    app.RunFrame();
    EXPECT_EQ(marker.currentAnimationName(), "animation");
    ASSERT_TRUE(marker.GetCurrent(0));
    // A starting animation loops, which is also how the second half of this test tells it from one
    // set by hand.
    EXPECT_TRUE(marker.GetCurrent(0)->loop);
    // An animation the level set itself is not overridden.
    auto& other = app.scene().CreateObject("die").AddComponent<SkeletonView>(
        app.engine().Get<SkeletonLibrary>().Get("fx_die"));
    other.startingAnimation = "die_enemy";
    // Set before the first frame, so waking must not replace it. Both use the same name, and only
    // the loop flag shows which one won.
    other.SetAnimation(0, "die_enemy", false);
    app.RunFrames(5);
    EXPECT_FALSE(other.GetCurrent(0)->loop);
}

TEST(SkeletonView, ColourReachesItThroughColored) {
    HeadlessApp app;
    Figure hero(app);
    // Goes through the base type, as code that fades things without knowing their kind would.
    Colored& colored = hero.view;
    colored.SetColor({1, 1, 1, 0.25f});
    EXPECT_FLOAT_EQ(hero.view.color().a, 0.25f);
}

TEST(SkeletonView, DestroyedViewLeavesTheService) {
    HeadlessApp app;
    Figure hero(app);
    app.RunFrame();
    auto& service = app.engine().Get<SkeletonService>();
    EXPECT_EQ(service.viewCount(), 1u);
    hero.view.SetAnimation(0, "blue_move", true);
    // The Figure's view reference is dead once this destruction is carried out, so only the
    // service is asked afterwards.
    app.scene().Destroy(hero.view.gameObject());
    app.RunFrames(2);
    EXPECT_EQ(service.viewCount(), 0u);
}

TEST(SkeletonView, BoneWorldPositionFollowsTheObjectAndThePose) {
    HeadlessApp app;
    Figure hero(app);
    // Placed away from the origin, so a position that ignored the object's transform would be
    // noticed.
    hero.view.transform().SetPosition({2, 3, 0});
    app.RunFrame();
    Vector3 head = hero.view.BoneWorldPosition("head");
    EXPECT_NEAR(head.x, 2, 1e-4);
    EXPECT_GT(head.y, 3.5f);  // the head sits above the feet
    // Mirroring the figure, as actors do to turn round, mirrors the weapon hand.
    Vector3 hand = hero.view.BoneWorldPosition("weapon");
    // No frame runs before the next reading, so the bone position must be worked out from the
    // current transform. Mirroring happens about the object's x of 2: a hand at 2.4 would move to
    // 1.6.
    hero.view.transform().SetLocalScale({-1, 1, 1});
    Vector3 mirrored = hero.view.BoneWorldPosition("weapon");
    EXPECT_NEAR(mirrored.x - 2, -(hand.x - 2), 1e-4);
}

TEST(SkeletonLibrary, MissingRigIsLoggedAndShared) {
    HeadlessApp app;
    auto& library = app.engine().Get<SkeletonLibrary>();
    EXPECT_EQ(library.Get("no_such_rig"), nullptr);
    EXPECT_TRUE(app.log().Contains("no_such_rig.json: cannot open"));
    // Both calls must give the same object, so figures with the same rig share its data.
    EXPECT_EQ(library.Get("wolf"), library.Get("wolf"));
}

TEST(SkeletonView, WorldShapesArePlacedAndTintedForDrawing) {
    HeadlessApp app;
    Figure hero(app);
    const auto& data = *hero.view.skeletonData();
    std::vector<WorldShape> atOrigin = hero.view.WorldShapes();
    // A shape gives one entry in drawing order, which lets the loop below compare the two lists by
    // index.
    ASSERT_EQ(atOrigin.size(), data.shapes().size());

    hero.view.transform().SetPosition({1, -2, 0});
    hero.view.SetColor({1, 1, 1, 0.5f});
    std::vector<WorldShape> moved = hero.view.WorldShapes();
    ASSERT_EQ(moved.size(), atOrigin.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        // The view's alpha multiplies the shape's own, so shapes that were already translucent
        // keep their relative strength.
        EXPECT_FLOAT_EQ(moved[i].color.a, atOrigin[i].color.a * 0.5f);
        ASSERT_EQ(moved[i].outline.size(), atOrigin[i].outline.size());
        // One point per outline is enough here, as the object only moves and neither turns nor
        // scales.
        EXPECT_NEAR(moved[i].outline[0].x, atOrigin[i].outline[0].x + 1, 1e-4);
        EXPECT_NEAR(moved[i].outline[0].y, atOrigin[i].outline[0].y - 2, 1e-4);
    }
    // A figure faded out draws nothing.
    hero.view.SetColor({1, 1, 1, 0});
    EXPECT_TRUE(hero.view.WorldShapes().empty());
}
