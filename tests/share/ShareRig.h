#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/files/AppFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderService.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/share/ShareSheet.h"

namespace sharetest {

using platform::PixelImage;

// Draws nothing on screen; each capture is a picture whose pixel (x, y from the top) holds
// (x, y, the capture's number), so that a copied rectangle and the latest capture can both
// be told apart.
class CountingRenderer : public platform::RenderBackend {
  public:
    struct Call {
        const platform::Camera* camera;
        platform::Vector2 size;
        std::optional<platform::Vector2> cameraTarget;
        bool screenCanvases;
        platform::Vector3 cameraAt;
        float cameraSize;
    };
    std::vector<Call> calls;

    bool DrawFrame(platform::Engine&) override { return false; }
    std::optional<PixelImage> Capture(platform::Engine&, const platform::Camera& camera,
                                      platform::Vector2 size,
                                      platform::SceneDrawer::Options options) override {
        calls.push_back({&camera, size, camera.targetSize(), options.screenCanvases,
                         camera.transform().position(), camera.orthographicSize()});
        return Picture(static_cast<int>(size.x), static_cast<int>(size.y),
                       static_cast<uint8_t>(calls.size()));
    }

    static PixelImage Picture(int width, int height, uint8_t number) {
        PixelImage image{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.rgba.insert(image.rgba.end(),
                                  {static_cast<uint8_t>(x), static_cast<uint8_t>(y), number, 200});
        return image;
    }
};

// The engine's sharing ends, as tests watch them: captures by a CountingRenderer, requests
// to a RecordingShareSheet, the cache folder a fresh one of the test's own.
struct ShareRig {
    std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("velmora-share-" + std::to_string(::getpid()));
    CountingRenderer* renderer = nullptr;
    platform::RecordingShareSheet* sheet = nullptr;

    explicit ShareRig(platform::Engine& engine) {
        std::filesystem::remove_all(cache);
        engine.Get<platform::AppFolders>().SetTemporaryCachePath(cache.string());
        auto ownedRenderer = std::make_unique<CountingRenderer>();
        renderer = ownedRenderer.get();
        engine.Get<platform::RenderService>().SetBackend(std::move(ownedRenderer));
        auto ownedSheet = std::make_unique<platform::RecordingShareSheet>();
        sheet = ownedSheet.get();
        engine.Get<platform::ShareSheet>().SetBackend(std::move(ownedSheet));
    }
    ~ShareRig() { std::filesystem::remove_all(cache); }
    ShareRig(const ShareRig&) = delete;
    ShareRig& operator=(const ShareRig&) = delete;

    std::filesystem::path file() const { return cache / "shared img.png"; }
};

}  // namespace sharetest
