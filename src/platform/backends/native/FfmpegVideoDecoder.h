#pragma once

#include <memory>

#include "platform/video/VideoDecoder.h"

namespace platform {

// Decodes a video file's pictures with FFmpeg's libraries (libavformat, libavcodec) and turns
// them into RGBA with libswscale, at the video's own size.
class FfmpegVideoDecoder : public VideoDecoder {
  public:
    FfmpegVideoDecoder();
    ~FfmpegVideoDecoder() override;

    bool Open(const std::string& path, std::string& error) override;
    int width() const override;
    int height() const override;
    double frameDuration() const override { return frameDuration_; }
    double duration() const override { return duration_; }
    bool NextFrame(PixelImage& out) override;
    bool Rewind() override;

  private:
    struct State;
    bool Receive(PixelImage& out);
    void Convert(PixelImage& out);

    std::unique_ptr<State> state_;
    double frameDuration_ = 1.0 / 30;
    double duration_ = 0;
};

}  // namespace platform
