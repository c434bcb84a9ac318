#pragma once

#include <string>

#include "platform/render/PixelImage.h"

namespace platform {

// Reads the pictures of one video file, in order (FFmpeg's libraries on the desktop; a
// browser's video element can fill the same role). The sound of the file is never read.
// Main thread only.
class VideoDecoder {
  public:
    virtual ~VideoDecoder() = default;

    // Opens a local file; false (with the reason in `error`) when it is missing, is no video
    // or cannot be decoded.
    virtual bool Open(const std::string& path, std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Seconds one picture stays on screen, and the length of the whole video.
    virtual double frameDuration() const = 0;
    virtual double duration() const = 0;
    // Decodes the next picture into `out` (RGBA, rows from the top); false at the end of the
    // file or on a broken picture.
    virtual bool NextFrame(PixelImage& out) = 0;
    // Back to the first picture, for looping.
    virtual bool Rewind() = 0;
    // Why the last NextFrame gave no picture, when it was not the end of the file: a decoder
    // that learns late that a file will not play (a browser's) says so here.
    virtual std::string failure() const { return {}; }
};

// The decoder of builds without one: nothing opens.
class NoVideoDecoder : public VideoDecoder {
  public:
    bool Open(const std::string&, std::string& error) override {
        error = "no video decoder in this build";
        return false;
    }
    int width() const override { return 0; }
    int height() const override { return 0; }
    double frameDuration() const override { return 0; }
    double duration() const override { return 0; }
    bool NextFrame(PixelImage&) override { return false; }
    bool Rewind() override { return false; }
};

}  // namespace platform
