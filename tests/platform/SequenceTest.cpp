#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

uint64_t Frame() {
    return Engine::Current().time().frameCount();
}

// Starts a given sequence from its Update in a chosen frame, so that waits begin mid-frame as
// they do in the game.
class Starter : public Component {
  public:
    std::function<Sequence()> make;
    uint64_t inFrame = 1;
    SequenceHandle handle;

  protected:
    void Update() override {
        if (Frame() == inFrame && make) handle = StartSequence(make());
    }
};

TEST(Sequence, NextFrameStartedInUpdateResumesInTheFollowingFrame) {
    HeadlessApp app;
    Starter& starter = app.scene().CreateObject("starter").AddComponent<Starter>();
    uint64_t resumed = 0;
    starter.inFrame = 3;
    starter.make = [&]() -> Sequence {
        co_await NextFrame();
        resumed = Frame();
    };
    app.RunFrames(6);
    EXPECT_EQ(resumed, 4u);
}

}  // namespace
