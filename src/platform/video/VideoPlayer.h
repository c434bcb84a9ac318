#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/scene/Component.h"
#include "platform/video/VideoDecoder.h"

namespace platform {

// Plays a local video file into a named video texture (see VideoTextures), in real time:
// videos keep their pace whatever the game's time scale. Silent: the file's sound is not
// played. A file that cannot be opened or decoded reports once through `errorReceived` and
// the player stops.
class VideoPlayer : public Component {
  public:
    std::string url;            // the local file
    std::string targetTexture;  // the video texture its pictures go to
    bool isLooping = false;

    // Without looping, when the last picture has had its time; with it, at each wrap.
    std::function<void()> loopPointReached;
    std::function<void(const std::string& error)> errorReceived;

    void Play();
    void Pause() { playing_ = false; }
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return decoder_ != nullptr; }
    // Seconds into the current pass, and the video's length (0 until prepared).
    double time() const { return clock_; }
    double length() const { return decoder_ ? decoder_->duration() : 0; }
    // Pictures shown since Play (all passes).
    int framesShown() const { return framesShown_; }

  protected:
    void Update() override;
    void OnDisable() override { Pause(); }

  private:
    bool Prepare();
    bool ShowNext();
    void Fail(const std::string& error);
    void Publish();

    std::unique_ptr<VideoDecoder> decoder_;
    std::string openedUrl_;
    PixelImage frame_;
    double clock_ = 0;
    double nextAt_ = 0;
    int framesShown_ = 0;
    bool playing_ = false;
};

}  // namespace platform
