/*
 * Renders the level off screen, cuts a rectangle out of it and hands the saved PNG to the share
 * sheet. TakeLevelScreenshot starts a sequence that waits for the end of the frame, then renders,
 * crops, writes and shares in that order; a failed render or write ends it before the share sheet
 * opens. The capture camera is only borrowed for the render and gets its own state back. Awake has
 * to set renderTexture before a capture, since the render takes its size from it.
 */
#include "share/ImageCapturing.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/files/AppFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/share/ShareSheet.h"

void ImageCapturing::Awake() {
    renderTexture = platform::Engine::Current().Get<platform::Screen>().size();
}

std::filesystem::path ImageCapturing::OutputPath() {
    return std::filesystem::path(
               platform::Engine::Current().Get<platform::AppFolders>().temporaryCachePath()) /
           kFileName;
}

void ImageCapturing::TakeLevelScreenshot(Rect rect) {
    StartSequence(IETakeLevelScreenshot(rect));
}

platform::Sequence ImageCapturing::IETakeLevelScreenshot(Rect boundary) {
    co_await platform::EndOfFrame();
    // The sides are compared before flooring: 64 passes, 63.9 stops here. CopyPixels therefore
    // gets no zero or negative side.
    if (boundary.width < kMinimumSide || boundary.height < kMinimumSide) co_return;

    std::optional<platform::PixelImage> target = RenderCaptureCamera();
    // Sharing an old picture, or none, as if it were this level would mislead the player.
    if (!target) {
        platform::Log::Error("Share: the capture camera drew nothing; nothing shared");
        co_return;
    }
    platform::PixelImage cachedTexture = CopyPixels(*target, boundary);
    std::filesystem::path file = OutputPath();
    if (!platform::PngEncoder::Write(cachedTexture, file, platform::PngEncoder::Channels::Rgb))
        co_return;  // the encoder has said why
    platform::Engine::Current().Get<platform::ShareSheet>().Share({file, kSubject, kText, kTitle});
}

std::optional<platform::PixelImage> ImageCapturing::RenderCaptureCamera() {
    if (!captureCamera) return std::nullopt;
    // The camera draws into the target for this one render, then goes back to what it drew.
    platform::Transform& eye = captureCamera->transform();
    // Read before FrameLikeThePlayer moves the camera; read any later, the restore below would put
    // back the borrowed framing.
    const platform::Vector3 stood = eye.position();
    const float size = captureCamera->orthographicSize();
    const std::optional<platform::Vector2> drewTo = captureCamera->targetSize();
    FrameLikeThePlayer();
    captureCamera->SetTargetSize(renderTexture);
    std::optional<platform::PixelImage> image =
        platform::Engine::Current().Get<platform::RenderService>().Capture(*captureCamera,
                                                                           renderTexture);
    // The restore runs whether or not Capture gave an image, so a failed render leaves the camera
    // as it was too.
    captureCamera->SetTargetSize(drewTo);
    captureCamera->SetOrthographicSize(size);
    eye.SetPosition(stood);
    return image;
}

void ImageCapturing::FrameLikeThePlayer() {
    if (!playCamera || !levelParent || !captureParent) return;
    // With the play camera at x 3 and the live level at x 1 the offset is 2, so a copy at x 101
    // puts the capture camera at x 103. Its z stays its own.
    const platform::Vector3 offset = playCamera->transform().position() - levelParent->position();
    const platform::Vector3 at = captureParent->position() + offset;
    captureCamera->transform().SetPosition({at.x, at.y, captureCamera->transform().position().z});
    captureCamera->SetOrthographicSize(playCamera->orthographicSize());
}

platform::PixelImage ImageCapturing::CopyPixels(const platform::PixelImage& target, Rect boundary) {
    platform::PixelImage picture;
    picture.width = static_cast<int>(std::floor(boundary.width));
    picture.height = static_cast<int>(std::floor(boundary.height));
    picture.rgba.reserve(static_cast<size_t>(picture.width) * picture.height * 4);
    // The rectangle counts rows from the bottom, the picture from the top.
    int left = static_cast<int>(std::floor(boundary.x));
    // A target 1920 high with y 300.5 and height 800.9 gives 1920 - 300 - 800 = 820 as the first
    // row to copy.
    int top = target.height - static_cast<int>(std::floor(boundary.y)) - picture.height;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            int x = left + column, y = top + row;
            bool inside = x >= 0 && y >= 0 && x < target.width && y < target.height;
            const uint8_t* p =
                inside ? &target.rgba[(static_cast<size_t>(y) * target.width + x) * 4] : nullptr;
            // Outside the target there is nothing drawn: black.
            picture.rgba.insert(picture.rgba.end(), {p ? p[0] : uint8_t(0), p ? p[1] : uint8_t(0),
                                                     p ? p[2] : uint8_t(0), uint8_t(255)});
        }
    }
    return picture;
}
