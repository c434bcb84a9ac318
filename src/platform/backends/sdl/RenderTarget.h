#pragma once

#include <memory>

#include "platform/render/PixelImage.h"

namespace platform {

// An off-screen picture that GLES draws into (a framebuffer with a colour texture), read
// back into memory. Needs a current GLES2 context for all of its life.
class RenderTarget {
  public:
    // None when the driver refuses a target of that size.
    static std::unique_ptr<RenderTarget> Create(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The colour texture, for drawing what was drawn here elsewhere.
    unsigned texture() const { return texture_; }
    // Draws go here until another target (or the screen, framebuffer 0) is bound.
    void Bind() const;
    // The pixels, top row first.
    PixelImage ReadPixels() const;

  private:
    RenderTarget() = default;

    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
