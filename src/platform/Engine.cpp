#include "platform/Engine.h"

#include <stdexcept>

#include "platform/prefs/MemoryStore.h"

namespace platform {
namespace {
// The running engine. Not owned: engines live on the stack of main() or of a test.
Engine* current = nullptr;
}  // namespace

Engine::Engine()
    : previous_(current),
      prefs_(std::make_unique<MemoryStore>()),
      scene_(std::make_unique<Scene>()) {
    current = this;
}

Engine::~Engine() {
    // Components tear down while their services still exist.
    scene_->Clear();
    scene_.reset();
    // Services go in the reverse order of their making: one that a service made in its own
    // constructor (the web client of the remote configuration) outlives it, so threads that
    // the later one still runs never meet a dead service.
    while (!order_.empty()) {
        Service* last = order_.back();
        order_.pop_back();
        for (auto it = services_.begin(); it != services_.end(); ++it) {
            if (it->second.get() != last) continue;
            services_.erase(it);
            break;
        }
    }
    services_.clear();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::RunPhase(FramePhase phase) {
    // Index loop: a service may create another while it runs.
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->OnFrame(phase, *this);
}

void Engine::Step(double unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    scene_->sequences().BeginFrame(time_.frameCount());
    RunPhase(FramePhase::Input);
    scene_->RunStarts();
    scene_->RunUpdates();
    scene_->sequences().Tick(time_.frameCount(), time_.scaledDeltaPrecise());
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Render);
    scene_->sequences().TickEndOfFrame(time_.frameCount());
    scene_->FlushDestroys();
}

}  // namespace platform
