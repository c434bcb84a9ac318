#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/sequence/Coroutine.h"

namespace platform {

class Component;
class SequenceScheduler;

// Identifies a started sequence; a default handle names none. Stopping a finished sequence
// is harmless.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, Until, EndOfFrame, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
    SequenceHandle child;
    uint64_t sinceFrame = 0;  // a wait is first checked in the frame after it began
};

// A timed sequence: a coroutine returning Sequence that co_awaits WaitForSeconds,
// NextFrame, WaitUntil, EndOfFrame or another Sequence (which then runs as a child owned by
// the same component, and the parent resumes once it has finished or been stopped).
class Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        SequenceScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a child sequence inside a sequence.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Every wait suspends and records itself in the waiting sequence's promise.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time; the wait ends in the first frame at which that
// much game time has passed since the frame in which it began (0 or less: the next frame).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    w.seconds = seconds;
    return {std::move(w)};
}
inline detail::WaitAwaiter NextFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::NextFrame;
    return {std::move(w)};
}
// Checked once per frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.until = std::move(condition);
    return {std::move(w)};
}
// Resumes late in the current frame, after rendering and before deferred destroys.
inline detail::WaitAwaiter EndOfFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::EndOfFrame;
    return {std::move(w)};
}

// Free-function spellings for code that reads better with them.
SequenceHandle StartSequence(Component& owner, Sequence sequence);
void StopSequence(Component& owner, SequenceHandle handle);

}  // namespace platform
