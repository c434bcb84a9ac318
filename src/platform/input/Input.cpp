/*
 * Queues the backend's reports and turns them once a frame into finger states, the touch list and
 * the mouse view. ApplyFrame clears the marks of the last frame, replays the queue in order
 * through Apply, and lets BuildTouches make the sorted list and the pointer position. The mouse
 * button queries read the primary finger directly.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void Input::Press(Vector2 screen, int fingerId) {
    pending_.push_back({Kind::Press, fingerId, screen});
}

void Input::Move(Vector2 screen, int fingerId) {
    pending_.push_back({Kind::Move, fingerId, screen});
}

void Input::Release(int fingerId) {
    pending_.push_back({Kind::Release, fingerId, {}});
}

void Input::Scroll(Vector2 screen, float notches) {
    // Turns add up until the next frame, so 1 and 0.5 read as 1.5, but only the latest position is
    // kept.
    pendingScroll_ += notches;
    pendingScrollAt_ = screen;
}

void Input::OnFrame(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Input) ApplyFrame(engine);
}

void Input::ApplyFrame(Engine& engine) {
    uint64_t frame = engine.time().frameCount();
    // A second call in the same frame stops here; reports that came in between stay queued for the
    // next one.
    if (frame == appliedFrame_) return;
    appliedFrame_ = frame;
    BeginFrame();
    scrollDelta_ = pendingScroll_;
    scrollAt_ = pendingScrollAt_;
    pendingScroll_ = 0;
    std::vector<Report> reports;
    reports.swap(pending_);
    for (const Report& report : reports) Apply(report);
    BuildTouches();
}

void Input::BeginFrame() {
    // A lifted finger stays listed for the frame that reports its end and goes at the start of the
    // next.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
    for (Finger& f : fingers_) {
        f.began = false;
        f.ended = false;
        f.previous = f.position;
    }
}

Input::Finger* Input::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::Apply(const Report& report) {
    // Everything from an ignored finger is dropped up to and including its release; after that the
    // same id can press anew.
    bool ignored = std::find(ignored_.begin(), ignored_.end(), report.fingerId) != ignored_.end();
    if (ignored) {
        if (report.kind == Kind::Release) std::erase(ignored_, report.fingerId);
        return;
    }
    Finger* finger = FindFinger(report.fingerId);
    switch (report.kind) {
        case Kind::Press: {
            if (finger && finger->down) {  // a repeated press is a move
                finger->position = report.position;
                break;
            }
            // Judged at this point of the queue: a finger released earlier in the same frame no
            // longer counts.
            bool othersDown = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return f.down && f.id != report.fingerId;
            });
            if (!multiTouch_ && othersDown) {
                ignored_.push_back(report.fingerId);
                break;
            }
            // A finger lifted earlier in this frame is still listed and is reused. Its ended mark
            // stays, so the frame shows both the lift and the new press.
            if (!finger) {
                fingers_.push_back({});
                finger = &fingers_.back();
                finger->id = report.fingerId;
                finger->previous = report.position;
            }
            finger->order = nextOrder_++;
            finger->down = true;
            finger->began = true;
            finger->position = report.position;
            break;
        }
        case Kind::Move:
            if (finger && finger->down) finger->position = report.position;
            break;
        case Kind::Release:
            if (finger && finger->down) {
                finger->down = false;
                finger->ended = true;
            }
            break;
    }
}

const Input::Finger* Input::Primary() const {
    const Finger* primary = nullptr;
    // Ended fingers count, so that a lift can be read. If finger 1 lifts while a later finger 2 is
    // down, finger 1 is still primary this frame and the button reads up; next frame finger 2
    // takes over and reads held, without a new down.
    for (const Finger& f : fingers_)
        if ((f.down || f.ended) && (!primary || f.order < primary->order)) primary = &f;
    return primary;
}

void Input::BuildTouches() {
    touches_.clear();
    std::vector<const Finger*> ordered;
    for (const Finger& f : fingers_) ordered.push_back(&f);
    std::sort(ordered.begin(), ordered.end(),
              [](const Finger* a, const Finger* b) { return a->order < b->order; });
    for (const Finger* f : ordered) {
        Touch t{f->id, f->position, f->position - f->previous, TouchPhase::Stationary};
        // Began wins over Ended, so a tap within one frame is listed once, as Began.
        if (f->began)
            t.phase = TouchPhase::Began;
        else if (f->ended)
            t.phase = TouchPhase::Ended;
        else if (!(f->position == f->previous))
            t.phase = TouchPhase::Moved;
        touches_.push_back(t);
    }
    if (const Finger* p = Primary()) lastPosition_ = p->position;
}

bool Input::GetMouseButtonDown(int button) const {
    const Finger* p = Primary();
    return button == 0 && p && p->began;
}

bool Input::GetMouseButton(int button) const {
    const Finger* p = Primary();
    return button == 0 && p && p->down;
}

bool Input::GetMouseButtonUp(int button) const {
    const Finger* p = Primary();
    return button == 0 && p && p->ended;
}

}  // namespace platform
