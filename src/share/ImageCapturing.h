#pragma once

#include <filesystem>
#include <optional>

#include "flow/LevelScreenshot.h"
#include "platform/Vector3.h"
#include "platform/render/PixelImage.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

// Turns the solved level into a picture and offers it to the share sheet. The picture comes
// from the capture camera, which sees the level's screenshot copy only, never the frame the
// player has on screen; it is saved as "shared img.png" (RGB, 8 bits a channel) in the app's
// cache folder, each capture replacing the last.
class ImageCapturing : public platform::Component, public LevelScreenshot {
  public:
    // A rectangle narrower or lower than this many pixels is not worth sharing.
    static constexpr float kMinimumSide = 64;
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Get for free now!";
    static constexpr const char* kText = "Orvendel would be proud of you!";
    static constexpr const char* kTitle = "Velmora";

    platform::Camera* captureCamera = nullptr;
    // The picture frames the copy as the player saw the live level: the capture camera takes
    // the play camera's size and its place relative to the level, for the one render. Without
    // these three it renders as it stands.
    platform::Camera* playCamera = nullptr;
    platform::Transform* levelParent = nullptr;    // holds the live level
    platform::Transform* captureParent = nullptr;  // holds the screenshot copy
    // The off-screen target the capture camera draws into: the screen's size in pixels when
    // the component starts, kept for the app's life.
    platform::Vector2 renderTexture{};

    // Captures `rect` (pixels of renderTexture, from its lower left corner) at the end of
    // this frame, writes the picture and opens the share sheet with it.
    void TakeLevelScreenshot(Rect rect) override;

    // Where the picture goes: "shared img.png" in the app's temporary cache folder.
    static std::filesystem::path OutputPath();

  protected:
    void Awake() override;

  private:
    platform::Sequence IETakeLevelScreenshot(Rect boundary);
    // The capture camera's view on renderTexture; none when nothing can draw here.
    std::optional<platform::PixelImage> RenderCaptureCamera();
    // Moves and sizes the capture camera to frame the copy as the play camera frames the
    // live level.
    void FrameLikeThePlayer();
    // The pixels of `boundary` (floored to whole pixels), RGB with opaque alpha.
    static platform::PixelImage CopyPixels(const platform::PixelImage& target, Rect boundary);
};
