/*
 * Plays by comparing a clock with the time the next picture is due. Prepare opens the file and
 * publishes the first picture; Update then adds unscaled frame time, reads pictures through
 * ShowNext until it has caught up, and publishes only the last one. Fail drops the decoder before
 * it reports, so a later Play opens the file afresh.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/Engine.h"
#include "platform/video/VideoTextures.h"

namespace platform {

namespace {
// A slow frame must not make the video race to catch up: past this many pictures in one
// frame, the rest are dropped and the video runs on from now.
constexpr int kMostPicturesPerFrame = 4;
}  // namespace

void VideoPlayer::Play() {
    if (playing_) return;
    // Pause keeps the decoder, so Play goes on from the same picture; a changed url opens the new
    // file instead.
    if ((!decoder_ || openedUrl_ != url) && !Prepare()) return;
    playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    decoder_.reset();
    openedUrl_.clear();
    clock_ = nextAt_ = 0;
}

bool VideoPlayer::Prepare() {
    decoder_ = Engine::Current().Get<VideoTextures>().NewDecoder();
    std::string error;
    if (!decoder_->Open(url, error)) {
        Fail(error);
        return false;
    }
    openedUrl_ = url;
    clock_ = 0;
    nextAt_ = 0;
    framesShown_ = 0;
    if (!ShowNext()) {
        Fail("no picture in " + url);
        return false;
    }
    Publish();
    return true;
}

bool VideoPlayer::ShowNext() {
    if (!decoder_->NextFrame(frame_)) return false;
    ++framesShown_;
    // With pictures of 0.04 s, nextAt_ is 0.04 after the first and 0.08 after the second.
    nextAt_ += decoder_->frameDuration();
    return true;
}

void VideoPlayer::Fail(const std::string& error) {
    playing_ = false;
    decoder_.reset();
    openedUrl_.clear();
    if (errorReceived) errorReceived(error);
}

void VideoPlayer::Publish() {
    if (!targetTexture.empty())
        Engine::Current().Get<VideoTextures>().Publish(targetTexture, frame_);
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    clock_ += Engine::Current().time().unscaledDeltaTime();
    bool changed = false;
    // The 1e-9 absorbs rounding in the summed durations, so a picture due right now does not wait
    // another frame.
    for (int shown = 0; clock_ >= nextAt_ - 1e-9; ++shown) {
        if (shown == kMostPicturesPerFrame) {
            nextAt_ = clock_ + decoder_->frameDuration();
            break;
        }
        if (ShowNext()) {
            changed = true;
            continue;
        }
        if (const std::string why = decoder_->failure(); !why.empty()) {
            Fail(why);
            return;
        }
        // The end of the file.
        if (!isLooping) {
            playing_ = false;
            if (loopPointReached) loopPointReached();
            return;
        }
        // Time past the end carries into the next pass: a clock of 10.03 with the end at 10.00
        // starts again at 0.03.
        clock_ -= nextAt_;
        nextAt_ = 0;
        if (!decoder_->Rewind() || !ShowNext()) {
            Fail("cannot loop " + url);
            return;
        }
        changed = true;
        if (loopPointReached) loopPointReached();
        if (!playing_ || !decoder_) return;  // the listener stopped it
    }
    if (changed) Publish();
}

}  // namespace platform
