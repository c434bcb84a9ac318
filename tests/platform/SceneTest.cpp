/*
 * Checks the life of scene objects: when components awake, start, update and are torn down, and
 * how activation and parenting affect them. Recorder components write their calls to a journal
 * that the test owns, and the tests compare it with the exact order they expect after running
 * frames on a HeadlessApp. Trees are built by prefabs, plain functions that Instantiate calls with
 * the scene and a parent. Small helper components act from inside Update or OnDestroy, since
 * changes made in the middle of a frame follow rules of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// Writes each lifecycle call to a shared journal as "<call> <name>".
class Recorder : public Component {
  public:
    Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  protected:
    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

  private:
    void Write(const char* call) { journal_->push_back(std::string(call) + " " + name_); }
    Journal* journal_;
    std::string name_;
};

// Journals only the calls that matter for ordering.
Journal Only(const Journal& journal, const std::string& call) {
    // Searching backwards from position 0 can match only at the start of a line. The added space
    // asks for the whole call name, so "Start" picks "Start a" but would pass over a call whose
    // name merely begins that way.
    Journal out;
    for (const auto& line : journal)
        if (line.rfind(call + " ", 0) == 0) out.push_back(line);
    return out;
}

// A level-like template: a root with a board child and a hero grandchild.
Prefab LevelPrefab(Journal& journal) {
    // The closure keeps a reference to the journal, so the journal must outlive each use of the
    // prefab. The returned root is what Instantiate hands back to its caller.
    return [&journal](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateObject("Level", parent);
        root.AddComponent<Recorder>(journal, "level");
        GameObject& board = scene.CreateObject("Board", &root.transform());
        board.AddComponent<Recorder>(journal, "board");
        GameObject& hero = scene.CreateObject("Hero", &board.transform());
        hero.AddComponent<Recorder>(journal, "hero");
        return root;
    };
}

TEST(Scene, InstantiateAwakesTheWholeBatchBeforeAnyStart) {
    Journal journal;  // outlives the app: tear-down writes to it
    HeadlessApp app;
    app.scene().Instantiate(LevelPrefab(journal));
    EXPECT_THAT(Only(journal, "Awake"), ElementsAre("Awake level", "Awake board", "Awake hero"));
    // Start isn't part of Instantiate; it waits for the next frame, where the whole batch starts
    // before the first of them updates.
    EXPECT_TRUE(Only(journal, "Start").empty());
    journal.clear();
    app.RunFrame();
    EXPECT_THAT(journal, ElementsAre("Start level", "Start board", "Start hero", "Update level",
                                     "Update board", "Update hero"));
}

// Looks for the hero in its Awake: within a batch the whole tree already exists.
class FindsHeroOnAwake : public Component {
  public:
    bool found = false;

  protected:
    void Awake() override {
        auto all = gameObject().GetComponentsInChildren<Recorder>();
        // Or-ing keeps an earlier match when later recorders have other names.
        for (auto* r : all) found |= r->name() == "hero";
    }
};

TEST(Scene, AwakeInABatchSeesComponentsAddedAfterIt) {
    Journal journal;
    HeadlessApp app;
    FindsHeroOnAwake* finder = nullptr;
    app.scene().Instantiate([&](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateObject("Level", parent);
        // Added before the hero exists. If Awake ran inside this call, the search would come back
        // empty, so the test passes only when Awake waits for the prefab to return.
        finder = &root.AddComponent<FindsHeroOnAwake>();
        GameObject& hero = scene.CreateObject("Hero", &root.transform());
        hero.AddComponent<Recorder>(journal, "hero");
        return root;
    });
    EXPECT_TRUE(finder->found);
}

// Creates objects with recorders from its Update in one chosen frame, one by one or as an
// instantiated pair.
class Spawner : public Component {
  public:
    Spawner(Journal& journal, uint64_t frame, bool instantiate)
        : journal_(&journal), frame_(frame), instantiate_(instantiate) {}

  protected:
    void Update() override {
        // The frame number matches once, so the objects are made a single time however long the
        // app runs.
        if (Engine::Current().time().frameCount() != frame_) return;
        journal_->push_back("spawn");
        // A local copy lets the prefab closure capture the journal pointer itself instead of the
        // spawner.
        Journal* journal = journal_;
        if (instantiate_) {
            scene().Instantiate([journal](Scene& scene, Transform* parent) -> GameObject& {
                GameObject& a = scene.CreateObject("a", parent);
                a.AddComponent<Recorder>(*journal, "a");
                scene.CreateObject("b", &a.transform()).AddComponent<Recorder>(*journal, "b");
                return a;
            });
        } else {
            scene().CreateObject("a").AddComponent<Recorder>(*journal, "a");
            scene().CreateObject("b").AddComponent<Recorder>(*journal, "b");
        }
        // Marks the end of the spawning in the journal. What stands before it happened during the
        // creation calls, what follows came later.
        journal_->push_back("spawned");
    }

  private:
    Journal* journal_;
    uint64_t frame_;
    bool instantiate_;
};

class LaterObjects : public ::testing::TestWithParam<bool> {};  // true: one Instantiate

TEST_P(LaterObjects, AwakeAtOnceAndStartBeforeTheirFirstUpdateInTheNextFrame) {
    Journal journal;
    HeadlessApp app;
    // Spawning in frame 2 of 3 leaves exactly one frame for the new objects' Start and first
    // Update.
    app.scene().CreateObject("spawner").AddComponent<Spawner>(journal, 2, GetParam());
    app.RunFrames(3);
    // Copies the journal up to the marker, so the Awake calls must have come while the spawner's
    // Update was still running.
    Journal frame2(journal.begin(), std::find(journal.begin(), journal.end(), "spawned"));
    EXPECT_THAT(Only(frame2, "Awake"), ElementsAre("Awake a", "Awake b"));
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("Start a", "Start b"));
    // Nothing of theirs runs in the frame they were made after their Awake and OnEnable.
    auto spawned = std::find(journal.begin(), journal.end(), "spawned");
    // Guards the step past the marker below, which would leave the journal's range if the marker
    // were missing.
    ASSERT_NE(spawned, journal.end());
    EXPECT_THAT(Journal(spawned + 1, journal.end()),
                ElementsAre("Start a", "Start b", "Update a", "Update b"));
}

INSTANTIATE_TEST_SUITE_P(OneByOneOrInstantiated, LaterObjects, ::testing::Bool());

// The components are added in turn to two objects, so the expected a1, b1, a2 shows that updates
// follow the order of creation over the whole scene and aren't grouped by object.
TEST(Scene, UpdatesRunInComponentCreationOrder) {
    Journal journal;
    HeadlessApp app;
    GameObject& a = app.scene().CreateObject("a");
    GameObject& b = app.scene().CreateObject("b");
    a.AddComponent<Recorder>(journal, "a1");
    b.AddComponent<Recorder>(journal, "b1");
    a.AddComponent<Recorder>(journal, "a2");
    app.RunFrames(2);
    EXPECT_THAT(Only(journal, "Update"), ElementsAre("Update a1", "Update b1", "Update a2",
                                                     "Update a1", "Update b1", "Update a2"));
}

// Destroys a chosen object from its Update in one chosen frame.
class Destroyer : public Component {
  public:
    GameObject* victim = nullptr;
    uint64_t frame = 1;
    bool victimStillThere = false;

  protected:
    void Update() override {
        if (Engine::Current().time().frameCount() != frame || !victim) return;
        // Only marks the victim. Its memory stays until the end of the frame, which is why its
        // name can still be read on the next line.
        scene().Destroy(*victim);
        victimStillThere = victim->name() == "Board";  // usable until the frame ends
    }
};

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrameWithOnDestroyForTheWholeTree) {
    Journal journal;
    HeadlessApp app;
    // The destroyer updates first, so the destroyed board and hero miss this frame's update.
    Destroyer& destroyer = app.scene().CreateObject("controller").AddComponent<Destroyer>();
    GameObject& level = app.scene().Instantiate(LevelPrefab(journal));
    // The hero hangs below the board, so it goes too although nobody names it.
    destroyer.victim = &level.transform().Find("Board")->gameObject();
    destroyer.frame = 2;
    // Controller, level, board and hero make four; two are left after the board's tree is gone.
    size_t objectsBefore = app.scene().objectCount();
    app.RunFrame();
    journal.clear();
    app.RunFrame();
    EXPECT_TRUE(destroyer.victimStillThere);
    // The level still updates, and the destroyed pair gets OnDestroy from parent to child. As the
    // match is exact, it also shows that destroying an object brings no OnDisable.
    EXPECT_THAT(journal, ElementsAre("Update level", "OnDestroy board", "OnDestroy hero"));
    EXPECT_EQ(app.scene().objectCount(), objectsBefore - 2);
    EXPECT_EQ(app.scene().Find("Hero"), nullptr);
    EXPECT_EQ(level.transform().childCount(), 0);
    journal.clear();
    app.RunFrame();
    EXPECT_THAT(journal, ElementsAre("Update level"));
}

TEST(Scene, DestroyedObjectIsGoneAtOnceForFindAndIsAlive) {
    HeadlessApp app;
    GameObject& enemy = app.scene().CreateObject("Enemy");
    // Copied now because the object, and the reference to it, end with the coming frame, while the
    // id can still be asked about afterwards.
    uint64_t id = enemy.id();
    EXPECT_TRUE(app.scene().IsAlive(id));
    app.scene().Destroy(enemy);
    // The scene denies the object as soon as Destroy returns, ahead of the end of the frame when
    // it is really removed.
    EXPECT_FALSE(app.scene().IsAlive(id));
    EXPECT_EQ(app.scene().Find("Enemy"), nullptr);
    app.RunFrame();
    EXPECT_FALSE(app.scene().IsAlive(id));
    EXPECT_EQ(app.scene().objectCount(), 0u);
}

// Destroys another object from its own tear-down.
class TakesAlong : public Component {
  public:
    GameObject* other = nullptr;

  protected:
    void OnDestroy() override {
        // Runs while the scene is already removing objects at the end of a frame, so the scene
        // must accept a new victim in the middle of that work.
        if (other) scene().Destroy(*other);
    }
};

TEST(Scene, ObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    Journal journal;
    HeadlessApp app;
    GameObject& level = app.scene().CreateObject("Level");
    GameObject& shot = app.scene().CreateObject("Screenshot copy");
    shot.AddComponent<Recorder>(journal, "copy");
    level.AddComponent<TakesAlong>().other = &shot;
    app.RunFrame();
    app.scene().Destroy(level);
    app.RunFrame();
    // One frame after the level was destroyed, the copy has had its tear-down as well and has not
    // been left for the next frame.
    EXPECT_EQ(Only(journal, "OnDestroy"), Journal{"OnDestroy copy"});
    EXPECT_EQ(app.scene().objectCount(), 0u);
}

TEST(Scene, InactiveObjectsNeitherStartNorUpdateAndAwakeWhenFirstActivated) {
    Journal journal;
    HeadlessApp app;
    GameObject& popup = app.scene().CreateObject("Popup");
    // Switched off before the recorder is added: on an active object, Awake would come right away
    // and there would be nothing to see later.
    popup.SetActive(false);
    popup.AddComponent<Recorder>(journal, "popup");
    app.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    popup.SetActive(true);
    // Both calls happen inside SetActive, before another frame runs.
    EXPECT_THAT(journal, ElementsAre("Awake popup", "OnEnable popup"));
    app.RunFrame();
    popup.SetActive(false);
    app.RunFrame();
    // The one active frame adds a Start and an Update. The frame after the switch-off adds nothing
    // behind OnDisable.
    EXPECT_THAT(journal, ElementsAre("Awake popup", "OnEnable popup", "Start popup", "Update popup",
                                     "OnDisable popup"));
}

TEST(Scene, DeactivatingAParentStopsItsChildrensUpdates) {
    Journal journal;
    HeadlessApp app;
    GameObject& level = app.scene().Instantiate(LevelPrefab(journal));
    app.RunFrame();
    level.SetActive(false);
    // Drops the calls made so far, including those from switching the level off, so only the
    // following frame is judged.
    journal.clear();
    app.RunFrame();
    EXPECT_TRUE(Only(journal, "Update").empty());
    EXPECT_FALSE(level.transform().GetChild(0)->gameObject().activeInHierarchy());
}

// An object counts as active when it and all its ancestors are switched on. The leaf's own switch
// is never touched here, so each change in its answer comes from an ancestor or a new parent, and
// an implementation that keeps the answer must renew it for the whole subtree on both.
TEST(SceneActivation, ActiveInHierarchyFollowsEverySwitchAndMove) {
    HeadlessApp app;
    Scene& scene = app.scene();
    GameObject& root = scene.CreateObject("root");
    GameObject& middle = scene.CreateObject("middle", &root.transform());
    GameObject& leaf = scene.CreateObject("leaf", &middle.transform());
    GameObject& elsewhere = scene.CreateObject("elsewhere");
    EXPECT_TRUE(leaf.activeInHierarchy());  // read once, so that a stale answer could stick

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&elsewhere.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
    elsewhere.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Without a parent, only the leaf's own switch counts, and that is still on.
    leaf.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Moved under a root that is off at this moment; the next two lines then swap which ancestor
    // holds the leaf back.
    leaf.transform().SetParent(&middle.transform());
    root.SetActive(true);
    middle.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(root.activeInHierarchy());
    middle.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

}  // namespace

// Roots are listed by when they were created, not by when they became roots: the child was made
// second, so it stands between A and C although it was moved to the top last. B drops out as
// destroyed.
TEST(Scene, RootsAreTheLiveParentlessObjectsInCreationOrder) {
    HeadlessApp app;
    Scene& scene = app.scene();
    GameObject& a = scene.CreateObject("A");
    GameObject& child = scene.CreateObject("Child", &a.transform());
    GameObject& b = scene.CreateObject("B");
    GameObject& c = scene.CreateObject("C");
    child.transform().SetParent(nullptr);  // re-parented to the top: a root from now on
    scene.Destroy(b);
    app.RunFrame();
    std::vector<GameObject*> roots = scene.Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], &a);
    EXPECT_EQ(roots[1], &child);
    EXPECT_EQ(roots[2], &c);
}
