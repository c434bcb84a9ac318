#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/scene/Component.h"

namespace platform {

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    uint64_t id = nextId_++;
    Sequence::Handle h = sequence.Release();
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    entries_.push_back(Entry{id, &owner, h});
    // Run at once up to the first wait. The entry is looked up again afterwards because the
    // sequence may itself start others, which can move the vector.
    Resume(entries_.back());
    return SequenceHandle{id};
}

SequenceScheduler::Entry* SequenceScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (Entry* e = FindEntry(handle.id)) {
        e->stopped = true;
        if (!e->running) Finish(*e);
    }
    if (!ticking_) Compact();
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_) {
        if (e.owner != &owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
    }
    if (!ticking_) Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    const Entry* e = FindEntry(handle.id);
    return e && !e->stopped && e->handle;
}

int SequenceScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.stopped && e.handle; }));
}

void SequenceScheduler::Resume(Entry& entryRef) {
    uint64_t id = entryRef.id;
    Sequence::Handle h = entryRef.handle;
    entryRef.running = true;
    h.promise().wait = SequenceWait{};
    h.resume();
    // Resuming may start sequences and reallocate entries_: find the entry again.
    Entry* e = FindEntry(id);
    e->running = false;
    if (h.promise().failure) {
        try {
            std::rethrow_exception(h.promise().failure);
        } catch (const std::exception& ex) {
            Log::Error(std::string("sequence failed: ") + ex.what());
        } catch (...) {
            Log::Error("sequence failed");
        }
        e->stopped = true;
    }
    if (h.done() || e->stopped) {
        bool ended = h.done() && !h.promise().failure;
        Finish(*e);
        if (ended) ResumeParentOf(id);
        return;
    }
    e->handle.promise().wait.sinceFrame = frame_;
}

void SequenceScheduler::Finish(Entry& e) {
    e.stopped = true;
    SequenceHandle child;
    if (e.handle) {
        if (e.handle.promise().wait.kind == SequenceWait::Kind::Child)
            child = e.handle.promise().wait.child;
        e.handle.destroy();
        e.handle = {};
    }
    // A stopped sequence takes the child it was waiting for with it: the child's steps are
    // part of its own.
    if (Entry* c = child ? FindEntry(child.id) : nullptr) {
        c->stopped = true;
        if (!c->running) Finish(*c);
    }
}

void SequenceScheduler::ResumeParentOf(uint64_t childId) {
    // The parent goes on in the frame its child ends, as if the child's steps were its own;
    // checked at its next turn instead, every nested sequence would cost a frame.
    for (auto& p : entries_) {
        if (p.stopped || p.running || !p.handle) continue;
        const SequenceWait& w = p.handle.promise().wait;
        if (w.kind != SequenceWait::Kind::Child || w.child.id != childId) continue;
        Resume(p);
        return;
    }
}

bool SequenceScheduler::IsDue(Entry& e, double scaledDelta, bool endOfFramePass) {
    SequenceWait& w = e.handle.promise().wait;
    using K = SequenceWait::Kind;
    if (endOfFramePass) return w.kind == K::EndOfFrame;
    if (w.kind == K::EndOfFrame) return false;
    if (w.sinceFrame >= frame_) return false;  // began this frame
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::Seconds:
            // A small tolerance keeps 45 frames of 1/60 s equal to 0.75 s.
            w.seconds -= scaledDelta;
            return w.seconds <= 1e-6;
        case K::Until:
            return !w.until || w.until();
        case K::Child:
            return !IsRunning(w.child);
        case K::EndOfFrame:
            return false;
    }
    return false;
}

void SequenceScheduler::Tick(uint64_t frame, double scaledDelta) {
    frame_ = frame;
    ++ticking_;
    // Sequences started during this pass are not due this frame: their waits began now.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped || !entries_[i].handle) continue;
        if (!IsDue(entries_[i], scaledDelta, false)) continue;
        Resume(entries_[i]);
    }
    --ticking_;
    if (!ticking_) Compact();
}

void SequenceScheduler::TickEndOfFrame(uint64_t frame) {
    frame_ = frame;
    ++ticking_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped || !entries_[i].handle) continue;
        if (!IsDue(entries_[i], 0, true)) continue;
        Resume(entries_[i]);
    }
    --ticking_;
    if (!ticking_) Compact();
}

void SequenceScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.stopped && !e.running; }),
                   entries_.end());
}

bool Sequence::await_suspend(Handle parent) {
    auto& promise = parent.promise();
    SequenceHandle child = promise.scheduler->Start(*promise.owner, std::move(*this));
    if (!promise.scheduler->IsRunning(child)) return false;  // finished without waiting
    promise.wait = SequenceWait{};
    promise.wait.kind = SequenceWait::Kind::Child;
    promise.wait.child = child;
    return true;
}

}  // namespace platform
