#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/video/VideoTextures.h"

namespace platform {

// The GL textures of the video textures: each is uploaded again only when a player published
// a new picture, in place when its size is unchanged. Needs a current GLES2 context.
class VideoTextureCache {
  public:
    VideoTextureCache() = default;
    VideoTextureCache(const VideoTextureCache&) = delete;
    VideoTextureCache& operator=(const VideoTextureCache&) = delete;
    ~VideoTextureCache();

    void Sync(const VideoTextures& videos);
    // The GL texture of a name, or 0 before its first picture.
    unsigned Find(const std::string& name) const;

  private:
    struct Entry {
        unsigned texture = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    void Upload(Entry& entry, const PixelImage& image);

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
