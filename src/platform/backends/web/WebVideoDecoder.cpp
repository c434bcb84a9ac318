/*
 * Plays a video that the page's script knows by number: Open stores the number and the other calls
 * pass it on. NextFrame asks for the video's state first and, depending on it, fills the picture,
 * leaves it alone or ends the stream. A failure and a normal end both return false; only the
 * failure sets failure_.
 */
#include "platform/backends/web/WebVideoDecoder.h"

#include <cstdlib>
#include <memory>

extern "C" {
int velmora_video_open(const char* path);
int velmora_video_state(int video);
int velmora_video_width(int video);
int velmora_video_height(int video);
double velmora_video_duration(int video);
void velmora_video_read(int video, unsigned char* rgba);
void velmora_video_rewind(int video);
char* velmora_video_error(int video);
void velmora_video_close(int video);
}

namespace platform {

namespace {
// What the page's element is doing (velmora_services.js).
enum State { kFailed = -1, kLoading = 0, kShowing = 1, kEnded = 2 };
constexpr int kLoadingSide = 16;
}  // namespace

WebVideoDecoder::~WebVideoDecoder() {
    // The number is 0 when nothing was opened, so there is nothing to close.
    if (video_) velmora_video_close(video_);
}

bool WebVideoDecoder::Open(const std::string& path, std::string& error) {
    video_ = velmora_video_open(path.c_str());
    if (!video_) error = "cannot read " + path;
    return video_ != 0;
}

int WebVideoDecoder::width() const {
    return velmora_video_width(video_);
}

int WebVideoDecoder::height() const {
    return velmora_video_height(video_);
}

double WebVideoDecoder::duration() const {
    return velmora_video_duration(video_);
}

bool WebVideoDecoder::NextFrame(PixelImage& out) {
    switch (velmora_video_state(video_)) {
        case kFailed: {
            // The text is owned here and released with free; a null one gets the general message.
            std::unique_ptr<char, decltype(&std::free)> why(velmora_video_error(video_), std::free);
            failure_ = why ? why.get() : "the browser cannot play this video";
            return false;
        }
        case kEnded:
            return false;
        case kLoading:
            // A picture that already has content is kept. An empty one becomes 16 by 16 opaque
            // black: 1024 bytes, with each fourth byte 255.
            if (out.empty()) {
                out.width = out.height = kLoadingSide;
                out.rgba.assign(static_cast<size_t>(kLoadingSide) * kLoadingSide * 4, 0);
                for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
            }
            return true;
        default:
            out.width = width();
            out.height = height();
            // Must come before the read, which gets a bare pointer and no length.
            out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
            velmora_video_read(video_, out.rgba.data());
            return true;
    }
}

bool WebVideoDecoder::Rewind() {
    velmora_video_rewind(video_);
    return true;
}

}  // namespace platform
