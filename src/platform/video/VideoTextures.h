#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Service.h"
#include "platform/render/PixelImage.h"
#include "platform/video/VideoDecoder.h"

namespace platform {

// The pictures that video players draw into, by name (the render textures of the scene), and
// the decoders they read with. An image whose picture name is a video texture shows its
// latest frame; the renderer uploads a texture again only when its version changed.
class VideoTextures : public Service {
  public:
    struct Texture {
        PixelImage image;
        uint64_t version = 0;
    };
    using DecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;

    void Publish(const std::string& name, const PixelImage& frame);
    const Texture* Find(const std::string& name) const;
    const std::unordered_map<std::string, Texture>& all() const { return textures_; }

    void SetDecoderFactory(DecoderFactory factory) { factory_ = std::move(factory); }
    std::unique_ptr<VideoDecoder> NewDecoder() const;
    // Whether a file opens and gives its first picture: a cached video that does not is
    // broken and is fetched again.
    bool IsPlayable(const std::string& path) const;

  private:
    std::unordered_map<std::string, Texture> textures_;
    DecoderFactory factory_;
};

}  // namespace platform
