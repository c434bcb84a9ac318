#pragma once

#include <cstddef>
#include <vector>

#include "platform/Service.h"

namespace platform {

class SkeletonView;

// Advances every active skeleton view in the Animation phase of each frame, in the order the
// views were first registered, by the frame's scaled game time.
class SkeletonService : public Service {
  public:
    void OnFrame(FramePhase phase, Engine& engine) override;

    void Add(SkeletonView& view);
    void Remove(SkeletonView& view);
    size_t viewCount() const;

  private:
    std::vector<SkeletonView*> views_;  // not owned; a removed view leaves a null until compacted
    bool ticking_ = false;
};

}  // namespace platform
