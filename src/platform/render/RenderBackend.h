#pragma once

#include <optional>

#include "platform/Vector3.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SceneDrawer.h"

namespace platform {

class Camera;
class Engine;

// What a windowed backend does to draw: the frame on the screen, and a camera's view in an
// off-screen target read back into memory (screenshots, the shared picture of a solved level).
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws the engine's scene to the screen, as its cameras see it; false when the screen
    // already shows that picture and was left alone (nothing to present).
    virtual bool DrawFrame(Engine& engine) = 0;
    // The scene as `camera` sees it on a target of `size` pixels; none when that fails.
    virtual std::optional<PixelImage> Capture(Engine& engine, const Camera& camera, Vector2 size,
                                              SceneDrawer::Options options) = 0;
};

}  // namespace platform
