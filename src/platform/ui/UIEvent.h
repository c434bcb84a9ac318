#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of actions bound to a widget (a button's click, a slider's change) or to any
// component's notification. Listeners run in the order they were added; a listener may add or
// remove listeners while it runs: the change applies from the next call of Invoke.
template <class... Args>
class UIEvent {
  public:
    using Action = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Action action) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(action)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](auto& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (l.action) l.action(args...);
    }

  private:
    struct Listener {
        ListenerId id;
        Action action;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace platform
