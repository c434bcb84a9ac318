#pragma once

#include "platform/video/VideoDecoder.h"

namespace platform {

// Pictures of a video file through a hidden, muted <video> element of the page: the browser
// decodes and keeps the pace, and each NextFrame takes the picture it shows now. Until the
// first picture is decoded the picture is black; a file the browser cannot play is known only
// then, and is told through failure(). The sound is never played.
class WebVideoDecoder : public VideoDecoder {
  public:
    ~WebVideoDecoder() override;

    bool Open(const std::string& path, std::string& error) override;
    int width() const override;
    int height() const override;
    double frameDuration() const override { return 1.0 / 30.0; }
    double duration() const override;
    bool NextFrame(PixelImage& out) override;
    bool Rewind() override;
    std::string failure() const override { return failure_; }

  private:
    int video_ = 0;  // the page's number for its <video> element
    std::string failure_;
};

}  // namespace platform
