#pragma once

#include <cstdint>
#include <vector>

#include "platform/Service.h"
#include "platform/Vector3.h"
#include "platform/input/Touch.h"

namespace platform {

// The touch screen and mouse as the game reads them during a frame. Backends report what the
// player does with Press, Move and Release at any time; the reports take effect together in
// the input phase of the next frame, so every component sees the same state all frame long.
// The mouse's left button and the primary touch (the oldest finger down) are one pointer.
//
// Within one frame a pointer may both begin and end (a tap shorter than a frame): it then
// reads down and up in that frame, not held, and nothing in the next.
// With multi-touch off (the game's setting) only one finger is followed: other fingers that
// touch the screen while it is down are ignored until they lift.
class Input : public Service {
  public:
    // Began this frame.
    bool GetMouseButtonDown(int button = 0) const;
    // Down at the end of this frame's reports.
    bool GetMouseButton(int button = 0) const;
    // Ended this frame.
    bool GetMouseButtonUp(int button = 0) const;
    // The pointer's screen position (z 0); where it was last seen when nothing touches.
    Vector3 mousePosition() const { return {lastPosition_.x, lastPosition_.y, 0}; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Reports from the backend (or a test), in screen pixels; applied at the next frame.
    void Press(Vector2 screen, int fingerId = 0);
    void Move(Vector2 screen, int fingerId = 0);
    void Release(int fingerId = 0);
    // A turn of the mouse wheel (or a two-finger scroll) over a screen point, in notches:
    // positive away from the player (towards the top of a list).
    void Scroll(Vector2 screen, float notches);

    // The wheel turned this frame, in notches, and where the pointer was.
    float scrollDelta() const { return scrollDelta_; }
    Vector2 scrollPosition() const { return scrollAt_; }

    void OnFrame(FramePhase phase, Engine& engine) override;
    // Applies the reports for the engine's current frame, once however often it is called, so
    // that services reading the pointer in the input phase see this frame's state.
    void ApplyFrame(Engine& engine);

  private:
    enum class Kind { Press, Move, Release };
    struct Report {
        Kind kind;
        int fingerId;
        Vector2 position;
    };
    struct Finger {
        int id = 0;
        uint64_t order = 0;  // press sequence, oldest first
        bool down = false;
        bool began = false;
        bool ended = false;
        Vector2 position{};
        Vector2 previous{};
    };

    void BeginFrame();
    void Apply(const Report& report);
    void BuildTouches();
    Finger* FindFinger(int id);
    const Finger* Primary() const;

    std::vector<Report> pending_;
    std::vector<Finger> fingers_;
    std::vector<int> ignored_;
    std::vector<Touch> touches_;
    Vector2 lastPosition_{};
    uint64_t nextOrder_ = 1;
    uint64_t appliedFrame_ = 0;
    float pendingScroll_ = 0, scrollDelta_ = 0;
    Vector2 pendingScrollAt_{}, scrollAt_{};
    bool multiTouch_ = true;
};

}  // namespace platform
