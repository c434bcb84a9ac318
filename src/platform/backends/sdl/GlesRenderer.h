#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/backends/sdl/RenderTarget.h"
#include "platform/backends/sdl/VideoTextureCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TrueTypeFont.h"

namespace platform {

// Draws DrawLists with GLES2 (one shader: flat colour or the font's glyphs, alpha blended),
// on the screen each frame and in render targets for captures. Needs a current GLES2 context
// for all of its life.
class GlesRenderer : public RenderBackend {
  public:
    // Captures are drawn this many times larger and filtered down: smooth edges without
    // multisampled targets, which GLES2 lacks.
    static constexpr int kCaptureSupersample = 2;

    // None (and an error line in the log) when the shaders do not build. Without a font,
    // texts are left out.
    static std::unique_ptr<GlesRenderer> Create(std::unique_ptr<TrueTypeFont> font);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Draws the list's views into targets of their own, then the list into the framebuffer
    // that `bind` binds (whose size is the list's).
    void Present(const DrawList& list, const std::function<void()>& bind);

    bool DrawFrame(Engine& engine) override;
    std::optional<PixelImage> Capture(Engine& engine, const Camera& camera, Vector2 size,
                                      SceneDrawer::Options options) override;

    const TrueTypeFont* font() const { return font_.get(); }

  private:
    GlesRenderer() = default;
    bool Build();
    void UploadFont();
    SceneDrawer DrawerFor(Engine& engine) const;
    void SyncVideos(Engine& engine);
    // Draws into the bound framebuffer; views' batches sample `views` (one per view).
    void Draw(const DrawList& list, const std::vector<unsigned>& views);
    // The view targets of one nesting depth of one frame, kept for the next frame.
    RenderTarget& ViewTarget(size_t slot, Vector2 size);

    std::unique_ptr<TrueTypeFont> font_;
    VideoTextureCache videos_;
    std::vector<std::unique_ptr<RenderTarget>> viewTargets_;
    std::optional<DrawList> shown_;  // what the screen shows now
    size_t nextViewTarget_ = 0;
    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned white_ = 0;
    unsigned glyphs_ = 0;
    int positionAttribute_ = -1, uvAttribute_ = -1, colorAttribute_ = -1;
    int sizeUniform_ = -1, textureUniform_ = -1;
};

}  // namespace platform
