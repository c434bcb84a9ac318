/*
 * Keeps the latest picture under each texture name and makes the decoders. Publish copies the
 * frame in and raises the version, so a reader can tell that the picture changed.
 */
#include "platform/video/VideoTextures.h"

namespace platform {

void VideoTextures::Publish(const std::string& name, const PixelImage& frame) {
    // The first publish under a name creates its entry and leaves it at version 1.
    Texture& texture = textures_[name];
    texture.image.width = frame.width;
    texture.image.height = frame.height;
    texture.image.rgba.assign(frame.rgba.begin(), frame.rgba.end());
    ++texture.version;
}

const VideoTextures::Texture* VideoTextures::Find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

std::unique_ptr<VideoDecoder> VideoTextures::NewDecoder() const {
    if (factory_) {
        // A factory that returns null falls through to NoVideoDecoder, so the result is never
        // null.
        if (auto decoder = factory_()) return decoder;
    }
    return std::make_unique<NoVideoDecoder>();
}

bool VideoTextures::IsPlayable(const std::string& path) const {
    auto decoder = NewDecoder();
    std::string error;
    PixelImage first;
    return decoder->Open(path, error) && decoder->NextFrame(first) && !first.empty();
}

}  // namespace platform
