/*
 * Exercises the event tables, which map a name to an ordered list of callbacks, with a separate
 * table for each set of argument types. Tests add handlers, dispatch the name and compare what a
 * shared recorder or counter saw, including handlers that change the list or throw while it is
 * being run. Removal works by equality of callbacks, so the tests also settle when two of them
 * count as the same. Since handlers refer to local objects and the tables outlive them, tests take
 * their handlers out again before returning.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "platform/backends/headless/HeadlessApp.h"

// The tables live for the whole run and are shared by every test in this program, so each
// test uses event names of its own.

namespace {

// Records who was called, in order.
struct Recorder {
    // One list shared by several listeners, so it shows the order between them and not just the
    // number of calls.
    std::vector<std::string> calls;
};

// Offers one method for each argument list the tests dispatch. It holds the recorder by reference,
// so the recorder is declared first in each test and outlives its listeners.
struct Listener {
    Listener(Recorder& r, std::string n) : recorder(r), name(std::move(n)) {}
    void Hear() { recorder.calls.push_back(name); }
    // Only tests the pointer and never follows it, so nullptr will do as the dispatched hole.
    void HearHole(Hole* hole) { recorder.calls.push_back(name + (hole ? ":hole" : ":none")); }
    void HearPair(int a, std::string b) {
        recorder.calls.push_back(name + ":" + std::to_string(a) + b);
    }
    Recorder& recorder;
    std::string name;
};

using Table = EventDispacher<>;

// A level piece that joins the hole table when it starts and leaves it when torn down.
class PassingPiece : public platform::Component {
  public:
    explicit PassingPiece(int& heard) : heard_(heard) {}

  protected:
    // Start runs with the first frame after the component is added, so a test must run one before
    // the piece can hear anything.
    void Start() override {
        HoleEventDispacher::AddListener("Test.Passing", Callback(this, &PassingPiece::OnPass));
    }
    void OnDestroy() override {
        // The callback is built anew and not kept from Start: the same object and member make an
        // equal one, and that is enough to find the entry.
        HoleEventDispacher::RemoveListener("Test.Passing", Callback(this, &PassingPiece::OnPass));
    }

  private:
    void OnPass(Hole*) { ++heard_; }
    int& heard_;
};

}  // namespace

TEST(EventDispacher, DispatchingAnUnknownNameCallsNothingAndAddsNothing) {
    Table::Dispatch("Test.Never");
    // A dispatch must look the name up without creating it, or names nobody listens to would pile
    // up in the table.
    EXPECT_FALSE(Table::HasEvent("Test.Never"));
    EXPECT_EQ(Table::ListenerCount("Test.Never"), 0u);
}

TEST(EventDispacher, HandlersRunInTheOrderTheyWereAdded) {
    Recorder r;
    Listener a(r, "a"), b(r, "b"), c(r, "c");
    Table::AddListener("Test.Order", Callback(&a, &Listener::Hear));
    Table::AddListener("Test.Order", Callback(&b, &Listener::Hear));
    Table::AddListener("Test.Order", Callback(&c, &Listener::Hear));
    Table::Dispatch("Test.Order");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b", "c"}));

    // removing the middle one keeps the others in order
    Table::RemoveListener("Test.Order", Callback(&b, &Listener::Hear));
    r.calls.clear();
    Table::Dispatch("Test.Order");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "c"}));
    // Once the last handler is gone, the name goes too, which is what HasEvent reports below.
    Table::RemoveListener("Test.Order", Callback(&a, &Listener::Hear));
    Table::RemoveListener("Test.Order", Callback(&c, &Listener::Hear));
    EXPECT_FALSE(Table::HasEvent("Test.Order"));
}

TEST(EventDispacher, DuplicateIsCalledPerAppearanceAndRemovedOneAtATime) {
    Recorder r;
    Listener a(r, "a");
    Table::AddListener("Test.Twice", Callback(&a, &Listener::Hear));
    Table::AddListener("Test.Twice", Callback(&a, &Listener::Hear));
    Table::Dispatch("Test.Twice");
    EXPECT_EQ(r.calls.size(), 2u);

    // One removal takes out one entry, so a handler added twice has to be removed twice.
    Table::RemoveListener("Test.Twice", Callback(&a, &Listener::Hear));
    r.calls.clear();
    Table::Dispatch("Test.Twice");
    EXPECT_EQ(r.calls.size(), 1u);

    Table::RemoveListener("Test.Twice", Callback(&a, &Listener::Hear));
    EXPECT_FALSE(Table::HasEvent("Test.Twice"));
}

TEST(EventDispacher, RemovalTakesTheLastAppearance) {
    Recorder r;
    Listener a(r, "a"), b(r, "b");
    Table::AddListener("Test.Last", Callback(&a, &Listener::Hear));
    Table::AddListener("Test.Last", Callback(&b, &Listener::Hear));
    Table::AddListener("Test.Last", Callback(&a, &Listener::Hear));
    // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a and
    // fail the check.
    Table::RemoveListener("Test.Last", Callback(&a, &Listener::Hear));
    Table::Dispatch("Test.Last");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b"}));
    Table::RemoveListener("Test.Last", Callback(&a, &Listener::Hear));
    Table::RemoveListener("Test.Last", Callback(&b, &Listener::Hear));
}

// Dropping the name leaves nothing behind that would hinder a later AddListener under the same
// name.
TEST(EventDispacher, RemovingTheOnlyHandlerDropsTheNameAndAddingRecreatesIt) {
    Recorder r;
    Listener a(r, "a");
    Table::AddListener("Test.Only", Callback(&a, &Listener::Hear));
    EXPECT_TRUE(Table::HasEvent("Test.Only"));
    Table::RemoveListener("Test.Only", Callback(&a, &Listener::Hear));
    EXPECT_FALSE(Table::HasEvent("Test.Only"));
    Table::AddListener("Test.Only", Callback(&a, &Listener::Hear));
    Table::Dispatch("Test.Only");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
    Table::RemoveListener("Test.Only", Callback(&a, &Listener::Hear));
}

TEST(EventDispacher, RemovingWhatIsAbsentChangesNothing) {
    Recorder r;
    Listener a(r, "a"), b(r, "b");
    Table::RemoveListener("Test.AbsentName", Callback(&a, &Listener::Hear));
    EXPECT_FALSE(Table::HasEvent("Test.AbsentName"));

    Table::AddListener("Test.Absent", Callback(&a, &Listener::Hear));
    // A removal has to match both the name, letter case included, and the handler. Neither this
    // call nor the next does, so a stays in the list and is heard once.
    Table::RemoveListener("Test.Absent", Callback(&b, &Listener::Hear));  // other object
    Table::RemoveListener("Test.absent", Callback(&a, &Listener::Hear));  // other case
    Table::Dispatch("Test.Absent");
    Table::Dispatch("Test.absent");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
    Table::RemoveListener("Test.Absent", Callback(&a, &Listener::Hear));
}

TEST(EventDispacher, HandlerRemovingItselfFinishesThisDispatchAndIsSkippedNext) {
    int first = 0, second = 0;
    // A lambda has no object and member to be recognised by, so it gets a key made of an address
    // and a number. Using the address of a local keeps the key apart from those of other live
    // objects.
    const CallbackKey selfKey{&first, 1};
    Table::AddListener("Test.Self", Callback<>(selfKey, [&] {
                           ++first;
                           // Only the key counts for removal, so the body of this second callback
                           // can be empty. The entry is removed while its own handler is still
                           // running.
                           Table::RemoveListener("Test.Self", Callback<>(selfKey, [] {}));
                       }));
    Table::AddListener("Test.Self", Callback<>(CallbackKey{&second, 1}, [&] { ++second; }));
    Table::Dispatch("Test.Self");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // the snapshot still held the rest of the list
    Table::Dispatch("Test.Self");
    // The second round finds only the other handler: first stays at 1 while second goes from 1 to
    // 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    Table::RemoveListener("Test.Self", Callback<>(CallbackKey{&second, 1}, [] {}));
}

TEST(EventDispacher, HandlerAddedDuringDispatchWaitsForTheNextOne) {
    int added = 0;
    // The two handlers share an address and differ only in the number, which is enough to keep
    // them apart.
    Callback<> late(CallbackKey{&added, 7}, [&] { ++added; });
    Callback<> adder(CallbackKey{&added, 8}, [&] { Table::AddListener("Test.Grow", late); });
    Table::AddListener("Test.Grow", adder);
    Table::Dispatch("Test.Grow");
    EXPECT_EQ(added, 0);
    // The adder has to go before the next dispatch, or it would add late a second time and one
    // removal would not empty the list.
    Table::RemoveListener("Test.Grow", adder);
    Table::Dispatch("Test.Grow");
    EXPECT_EQ(added, 1);
    Table::RemoveListener("Test.Grow", late);
    EXPECT_FALSE(Table::HasEvent("Test.Grow"));
}

TEST(EventDispacher, FailureInAHandlerStopsTheDispatchAndReachesTheCaller) {
    int after = 0;
    // Added before later, so the exception is thrown while later is still waiting for its turn.
    Callback<> thrower(CallbackKey{&after, 1}, [] { throw std::runtime_error("bad hole"); });
    Callback<> later(CallbackKey{&after, 2}, [&] { ++after; });
    Table::AddListener("Test.Throw", thrower);
    Table::AddListener("Test.Throw", later);
    // The dispatcher does not swallow the exception, and later is never called in that round.
    EXPECT_THROW(Table::Dispatch("Test.Throw"), std::runtime_error);
    EXPECT_EQ(after, 0);
    Table::RemoveListener("Test.Throw", thrower);
    Table::RemoveListener("Test.Throw", later);
}

TEST(EventDispacher, TablesAreSeparatedByArgumentTypes) {
    Recorder r;
    Listener a(r, "plain"), h(r, "hole"), p(r, "pair");
    // The same name is put into three tables. A dispatch reaches only the table of its own
    // argument types, so the plain handler stays silent throughout this test.
    Table::AddListener(EventName::OnMoveToHole, Callback(&a, &Listener::Hear));
    HoleEventDispacher::AddListener(EventName::OnMoveToHole, Callback(&h, &Listener::HearHole));
    EventDispacher<int, std::string>::AddListener(EventName::OnMoveToHole,
                                                  Callback(&p, &Listener::HearPair));

    HoleEventDispacher::Dispatch(EventName::OnMoveToHole, nullptr);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hole:none"}));
    // The literal becomes a std::string because the table's types are fixed by the template
    // arguments and not taken from the call.
    EventDispacher<int, std::string>::Dispatch(EventName::OnMoveToHole, 3, "x");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hole:none", "pair:3x"}));
    // Sharing the first argument type is not enough: int alone is a different table from int and
    // string.
    EXPECT_FALSE(EventDispacher<int>::HasEvent(EventName::OnMoveToHole));

    Table::RemoveListener(EventName::OnMoveToHole, Callback(&a, &Listener::Hear));
    HoleEventDispacher::RemoveListener(EventName::OnMoveToHole, Callback(&h, &Listener::HearHole));
    EventDispacher<int, std::string>::RemoveListener(EventName::OnMoveToHole,
                                                     Callback(&p, &Listener::HearPair));
    EXPECT_FALSE(HoleEventDispacher::HasEvent(EventName::OnMoveToHole));
}

TEST(EventDispacherCallback, SameOperationOnTheSameObjectIsTheSameHandler) {
    Recorder r;
    Listener a(r, "a"), b(r, "b");
    EXPECT_EQ(Callback(&a, &Listener::Hear), Callback(&a, &Listener::Hear));
    EXPECT_FALSE(Callback(&a, &Listener::Hear) == Callback(&b, &Listener::Hear));
    // The two lambdas have different types, yet the callbacks are equal, because a keyed callback
    // is compared by its key and not by its body.
    EXPECT_EQ(Callback<>(CallbackKey{&a, 1}, [] {}), Callback<>(CallbackKey{&a, 1}, [] {}));
    EXPECT_FALSE(Callback<>(CallbackKey{&a, 1}, [] {}) == Callback<>(CallbackKey{&a, 2}, [] {}));
    // a member form never equals a keyed lambda, even on the same object
    EXPECT_FALSE(Callback(&a, &Listener::Hear) == Callback<>(CallbackKey{&a, 0}, [] {}));
    // a lambda without a key is only itself and its copies
    Callback<> anonymous([] {});
    Callback<> copy = anonymous;
    EXPECT_EQ(anonymous, copy);
    // Two lambdas with the same text are still different handlers, so a callback without a key can
    // only be removed by someone who kept a copy of it.
    EXPECT_FALSE(anonymous == Callback<>([] {}));
}

namespace {
// Adds the first virtual functions below Listener, so the Listener part may lie at another address
// than the whole object. That makes it a real test of identity across base and derived pointers.
struct LoudListener : Listener {
    using Listener::Listener;
    virtual ~LoudListener() = default;
    virtual void Shout() { recorder.calls.push_back(name + "!"); }
};
// Overrides Shout with a different mark, so the recorded text tells which version ran.
struct LouderListener : LoudListener {
    using LoudListener::LoudListener;
    void Shout() override { recorder.calls.push_back(name + "!!"); }
};
}  // namespace

TEST(EventDispacherCallback, DerivedObjectAndVirtualMemberKeepTheirIdentity) {
    Recorder r;
    LouderListener louder(r, "x");
    Callback<> viaDerived(&louder, &Listener::Hear);
    Callback<> viaBase(static_cast<Listener*>(&louder), &Listener::Hear);
    // Both must convert to the class that declares the member before comparing, or the derived and
    // base pointers could give different handlers.
    EXPECT_EQ(viaDerived, viaBase);
    // A pointer to a virtual member still calls the override, hence "x!!" and not "x!" below.
    Table::AddListener("Test.Virtual", Callback(&louder, &LoudListener::Shout));
    Table::AddListener("Test.Virtual", viaDerived);
    Table::Dispatch("Test.Virtual");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"x!!", "x"}));
    // Removed through a base pointer although it was added through the derived one; the same must
    // hold for viaBase in the next call.
    Table::RemoveListener("Test.Virtual",
                          Callback<>(static_cast<LoudListener*>(&louder), &LoudListener::Shout));
    Table::RemoveListener("Test.Virtual", viaBase);
    EXPECT_FALSE(Table::HasEvent("Test.Virtual"));
}

TEST(EventDispacher, EmptyHandlerIsNotAdded) {
    // Calling an empty std::function throws, so empty handlers are turned away when added and the
    // dispatch has nothing to trip over.
    Table::AddListener("Test.Empty", Callback<>());
    Table::AddListener("Test.Empty", Callback<>(std::function<void()>()));
    EXPECT_FALSE(Table::HasEvent("Test.Empty"));
    EXPECT_NO_THROW(Table::Dispatch("Test.Empty"));
}

TEST(EventDispacher, DestroyedLevelPieceIsNotCalledInTheNextLevel) {
    platform::HeadlessApp app;
    // Separate counters show which of the two pieces was called, and each must outlive the piece
    // that refers to it.
    int oldHeard = 0, newHeard = 0;
    auto& oldLevel = app.scene().CreateObject("old level");
    oldLevel.AddComponent<PassingPiece>(oldHeard);
    app.RunFrame();
    HoleEventDispacher::Dispatch("Test.Passing", nullptr);
    EXPECT_EQ(oldHeard, 1);

    app.scene().Destroy(oldLevel);
    // A frame is run after the destruction so that the old piece has left the table before the new
    // one joins.
    app.RunFrame();
    auto& newLevel = app.scene().CreateObject("new level");
    newLevel.AddComponent<PassingPiece>(newHeard);
    app.RunFrame();
    HoleEventDispacher::Dispatch("Test.Passing", nullptr);
    EXPECT_EQ(oldHeard, 1);
    EXPECT_EQ(newHeard, 1);
    // The count would be 2 if the old piece were still registered, even if it no longer reacted.
    EXPECT_EQ(HoleEventDispacher::ListenerCount("Test.Passing"), 1u);
    app.scene().Destroy(newLevel);
    app.RunFrame();
    EXPECT_FALSE(HoleEventDispacher::HasEvent("Test.Passing"));
}
