/*
 * Opens a video file, decodes its best video stream and hands out one RGBA picture per NextFrame.
 * Packets go from the demuxer to the decoder, and each decoded frame passes through Receive into
 * Convert, which writes the caller's image. All FFmpeg objects live in State, which Open replaces
 * whole, so Open comes before the other calls. The draining flag marks the end of the file until
 * Rewind clears it.
 */
#include "platform/backends/native/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

struct FfmpegVideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool draining = false;  // the file is read to its end; the decoder gives what it holds

    // The free functions accept null, so a State that Open left half built is released here too.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {
std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder() = default;
FfmpegVideoDecoder::~FfmpegVideoDecoder() = default;

int FfmpegVideoDecoder::width() const {
    return state_ && state_->codec ? state_->codec->width : 0;
}
int FfmpegVideoDecoder::height() const {
    return state_ && state_->codec ? state_->codec->height : 0;
}

bool FfmpegVideoDecoder::Open(const std::string& path, std::string& error) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    int code = avformat_open_input(&s.format, path.c_str(), nullptr, nullptr);
    if (code < 0) {
        error = path + ": " + Describe(code);
        return false;
    }
    // Some formats tell little in their header; this reads a few packets to learn the streams'
    // parameters and frame rates used below.
    if ((code = avformat_find_stream_info(s.format, nullptr)) < 0) {
        error = path + ": " + Describe(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) {
        error = path + ": no video stream";
        return false;
    }
    AVStream* stream = s.format->streams[s.stream];
    s.codec = avcodec_alloc_context3(decoder);
    // A new context knows nothing of the file, so the stream's codec parameters are copied in
    // before the decoder opens.
    if (!s.codec || avcodec_parameters_to_context(s.codec, stream->codecpar) < 0) {
        error = path + ": cannot set up the decoder";
        return false;
    }
    // Promotion clips are small: one thread decodes them in well under a frame.
    s.codec->thread_count = 1;
    if ((code = avcodec_open2(s.codec, decoder, nullptr)) < 0 || s.codec->width <= 0 ||
        s.codec->height <= 0) {
        error = path + ": " + (code < 0 ? Describe(code) : std::string("no picture size"));
        return false;
    }
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    AVRational rate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // A frame lasts the inverse of the rate: 30000/1001 gives 1001/30000, about 0.0334 s. Without
    // a usable rate the earlier value stays, 1/30 at first.
    if (rate.num > 0 && rate.den > 0) frameDuration_ = av_q2d(av_inv_q(rate));
    // The container counts in AV_TIME_BASE units, so 2500000 is 2.5 s; a stream counts in its own
    // time base, so 225000 at 1/90000 is 2.5 s as well.
    if (s.format->duration > 0)
        duration_ = static_cast<double>(s.format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        duration_ = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return true;
}

void FfmpegVideoDecoder::Convert(PixelImage& out) {
    State& s = *state_;
    const int w = s.codec->width, h = s.codec->height;
    // The scaler is reused while sizes and pixel format stay the same and rebuilt when they
    // change. The format comes from the frame itself.
    s.scaler = sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w,
                                    h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    out.width = w;
    out.height = h;
    // Rows are packed without padding: 640 x 360 takes strides of 2560 bytes and 921600 bytes in
    // all.
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, planes, strides);
}

bool FfmpegVideoDecoder::Receive(PixelImage& out) {
    State& s = *state_;
    // "Needs more packets", "finished" and an error all end up as false; NextFrame tells from
    // draining whether to read on.
    if (avcodec_receive_frame(s.codec, s.frame) != 0) return false;
    Convert(out);
    av_frame_unref(s.frame);
    return true;
}

bool FfmpegVideoDecoder::NextFrame(PixelImage& out) {
    if (!state_ || !state_->codec) return false;
    State& s = *state_;
    for (;;) {
        // One packet may yield no picture or several, so the decoder is emptied before it is fed
        // again.
        if (Receive(out)) return true;
        if (s.draining) return false;
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // The end (or a cut file): let the decoder give up the pictures it still holds.
            s.draining = true;
            // A null packet starts the drain; after it the loop only receives.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped. Each packet read holds a
        // reference, released below whether it was sent or not.
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
    }
}

bool FfmpegVideoDecoder::Rewind() {
    if (!state_ || !state_->codec) return false;
    State& s = *state_;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops pictures held from the old position and takes the decoder out of its drained state, in
    // which it would accept no more packets. A failed seek returns before this and leaves both
    // decoder and flag as they were.
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    return true;
}

}  // namespace platform
