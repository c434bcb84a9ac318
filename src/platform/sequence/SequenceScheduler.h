#pragma once

#include <cstdint>
#include <vector>

#include "platform/sequence/Sequence.h"

namespace platform {

class Component;

// Runs the timed sequences of one scene. Sequences advance once per frame, in the order they
// were started; end-of-frame waits advance in their own later pass.
class SequenceScheduler {
  public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopOwnedBy(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    int RunningCount() const;

    // Called first thing in every frame: waits begun from here on (in input, Start, Update)
    // belong to this frame and are first checked in the next one.
    void BeginFrame(uint64_t frame) { frame_ = frame; }
    // frame: the number of the frame being run; scaledDelta: its game time.
    void Tick(uint64_t frame, double scaledDelta);
    void TickEndOfFrame(uint64_t frame);
    uint64_t currentFrame() const { return frame_; }

  private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Sequence::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    bool IsDue(Entry& entry, double scaledDelta, bool endOfFramePass);
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void ResumeParentOf(uint64_t childId);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    int ticking_ = 0;
};

}  // namespace platform
