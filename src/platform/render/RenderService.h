#pragma once

#include <memory>
#include <optional>

#include "platform/Service.h"
#include "platform/render/RenderBackend.h"

namespace platform {

// Drawing, in the Render phase of every frame, through whatever the backend installed. The
// headless engine installs nothing: it draws nothing and captures nothing.
class RenderService : public Service {
  public:
    RenderBackend* backend() { return backend_.get(); }
    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

    // The camera's view in a picture of `size` pixels (the board alone unless asked for the
    // screen canvases too); none on a backend that cannot draw.
    std::optional<PixelImage> Capture(const Camera& camera, Vector2 size,
                                      bool screenCanvases = false);

    void OnFrame(FramePhase phase, Engine& engine) override;

    // Off: frames are not drawn to the screen (captures still are).
    bool drawFrames = true;
    // The last frame drew a new picture that the window must show; a still screen is not
    // drawn again.
    bool framePresented() const { return framePresented_; }

  private:
    bool framePresented_ = false;

  public:
  private:
    std::unique_ptr<RenderBackend> backend_;
};

}  // namespace platform
