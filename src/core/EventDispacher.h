#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Callback.h"

// The game's global event table: event names mapped to the handlers that want to hear them.
// Announcers (the level variants, the game controller) raise events; optional level pieces
// (teleports, dark and fading holes, tutorial hands) join at start-up and leave at tear-down.
//
// There is one table per handler signature, each living for the whole run and never cleared:
//   EventDispacher<>            no argument      "OnTap", "DoWin"
//   EventDispacher<Hole*>       the hole         "OnMoveToHole", "OnPassingHole"
//   EventDispacher<T, U>        two arguments    (no event uses it yet)
// A name in one table has nothing to do with the same name in another.
//
// A list may hold the same handler more than once; it is then called once per appearance.
// Dispatch calls the list as it stood when the dispatch began: a handler that adds or removes
// handlers while it runs changes only later dispatches. An exception from a handler stops the
// dispatch there and reaches the caller. Names are compared exactly (case-sensitive).
//
// The game calls it from the main thread only. Add and remove still lock their table, and
// dispatch takes the lock just long enough to take its snapshot, never while handlers run, so
// a handler may freely add or remove.
template <class... Args>
class EventDispacher {
    static_assert(sizeof...(Args) <= 2, "the event table carries at most two arguments");

  public:
    using Handler = Callback<Args...>;

    // Appends the handler to the list of `eventType`, creating the name if absent. An empty
    // callback has nothing to call and is ignored.
    static void AddListener(std::string_view eventType, Handler handler) {
        if (!handler) return;
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.lists.find(eventType);
        if (it == t.lists.end()) it = t.lists.emplace(std::string(eventType), nullptr).first;
        auto grown = it->second ? std::make_shared<List>(*it->second) : std::make_shared<List>();
        grown->push_back(std::move(handler));
        it->second = std::move(grown);
    }

    // Removes the last appearance of the handler; the name goes when its list empties. An
    // absent name or a handler not in the list changes nothing.
    static void RemoveListener(std::string_view eventType, const Handler& handler) {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.lists.find(eventType);
        if (it == t.lists.end() || !it->second) return;
        const List& current = *it->second;
        auto last = std::find(current.rbegin(), current.rend(), handler);
        if (last == current.rend()) return;
        auto shrunk = std::make_shared<List>(current);
        shrunk->erase(shrunk->begin() + (std::distance(last, current.rend()) - 1));
        if (shrunk->empty())
            t.lists.erase(it);
        else
            it->second = std::move(shrunk);
    }

    // Calls every handler of `eventType` in the order they were added; nothing if absent.
    static void Dispatch(std::string_view eventType, Args... args) {
        std::shared_ptr<const List> snapshot = Snapshot(eventType);
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }

    // What the table holds now, for tests and diagnostics.
    static bool HasEvent(std::string_view eventType) { return Snapshot(eventType) != nullptr; }
    static std::size_t ListenerCount(std::string_view eventType) {
        auto snapshot = Snapshot(eventType);
        return snapshot ? snapshot->size() : 0;
    }

  private:
    using List = std::vector<Handler>;

    struct Table {
        std::mutex mutex;
        // Each list is replaced, never changed in place, so a snapshot stays as it was taken.
        std::map<std::string, std::shared_ptr<const List>, std::less<>> lists;
    };

    static Table& table() {
        static Table instance;  // created on first use, lives for the whole run
        return instance;
    }

    static std::shared_ptr<const List> Snapshot(std::string_view eventType) {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.lists.find(eventType);
        if (it == t.lists.end() || !it->second || it->second->empty()) return nullptr;
        return it->second;
    }
};

// The no-argument table is built once, in EventDispacher.cpp.
extern template class EventDispacher<>;
