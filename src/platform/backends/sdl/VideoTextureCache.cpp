/*
 * Keeps one GL texture per video name in step with the video's latest picture. Sync walks the
 * videos and passes new pictures to Upload, which makes or refills the texture and notes its size;
 * Find serves the result. Entries stay until the destructor, even when a name is no longer among
 * the videos.
 */
#include "platform/backends/sdl/VideoTextureCache.h"

#include <GLES2/gl2.h>

namespace platform {

VideoTextureCache::~VideoTextureCache() {
    for (auto& [name, entry] : entries_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
}

void VideoTextureCache::Sync(const VideoTextures& videos) {
    for (const auto& [name, texture] : videos.all()) {
        Entry& entry = entries_[name];
        if (entry.texture && entry.version == texture.version) continue;
        // The version is not noted here, so a later pass still uploads the picture once it has
        // pixels.
        if (texture.image.empty()) continue;
        Upload(entry, texture.image);
        entry.version = texture.version;
    }
}

void VideoTextureCache::Upload(Entry& entry, const PixelImage& image) {
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new entry is 0 by 0, so its first picture goes to glTexImage2D, which allocates the
    // storage that glTexSubImage2D needs.
    if (entry.width == image.width && entry.height == image.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
        entry.width = image.width;
        entry.height = image.height;
    }
}

unsigned VideoTextureCache::Find(const std::string& name) const {
    // Not operator[], which would add an entry for an unknown name.
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.texture;
}

}  // namespace platform
