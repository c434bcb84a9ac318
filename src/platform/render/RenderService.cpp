/*
 * Passes capture requests and the Render phase on to the installed backend. Without one, or for a
 * target under one pixel, a capture is empty, and a frame that is not drawn clears
 * framePresented_.
 */
#include "platform/render/RenderService.h"

#include "platform/Engine.h"

namespace platform {

std::optional<PixelImage> RenderService::Capture(const Camera& camera, Vector2 size,
                                                 bool screenCanvases) {
    if (!backend_ || size.x < 1 || size.y < 1) return std::nullopt;
    SceneDrawer::Options options;
    options.screenCanvases = screenCanvases;
    return backend_->Capture(Engine::Current(), camera, size, options);
}

void RenderService::OnFrame(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Render) return;
    framePresented_ = backend_ && drawFrames && backend_->DrawFrame(engine);
}

}  // namespace platform
