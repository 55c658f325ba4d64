// The video decoder on FFmpeg, built as the module the player loads on first use (see VideoDecoder.h).
#include "platform/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <cstdarg>
#include <filesystem>
#include <mutex>
#include <system_error>


namespace hunt {

class FfmpegVideoDecoder final : public VideoDecoder {
 public:

  // Opens `path` and decodes its first frame (held as the next frame). Null on failure, with `error`
  // set to one sentence (no such file, not a video, no video stream, no decoder, nothing decodable).
  static std::unique_ptr<FfmpegVideoDecoder> Open(const std::string& path, std::string& error);
  ~FfmpegVideoDecoder() override;
  FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
  FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Length of the clip [s, > 0]: the container's, else (until the end is decoded) one frame per frame rate.
  double duration() const override { return duration_; }
  // Frames in the clip as the container counts them [0 when it does not say].
  std::int64_t frameCount() const override { return frameCount_; }

  // A frame is decoded and waiting to be shown.
  bool hasNext() const override { return hasNext_; }
  // When the waiting frame is due, from the clip's start [s, >= 0].
  double nextTime() const override { return nextTime_; }
  // Makes the waiting frame the shown one and decodes the one after [hasNext() false at the clip's end].
  void TakeNext() override;
  // Writes the shown frame as RGBA into `rgba` [width() x height() x 4 bytes]; false when none is shown
  // or the conversion failed.
  bool ConvertShown(std::uint8_t* rgba) override;
  // Back to the first frame (held as the next one) [false, with `error`, when the file cannot seek].
  bool Rewind(std::string& error) override;

 private:
  FfmpegVideoDecoder() = default;
  // Decodes the next frame of the stream into `ahead_` [false at the end or on a fault that ends it].
  bool DecodeAhead();
  double SecondsOf(const AVFrame& frame) const;

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* ahead_ = nullptr;
  AVFrame* shown_ = nullptr;
  int stream_ = -1;
  int width_ = 0;
  int height_ = 0;
  double duration_ = 0;
  double frameStep_ = 0;  // seconds of one frame at the stream's rate
  std::int64_t frameCount_ = 0;
  bool hasNext_ = false;
  bool hasShown_ = false;
  bool draining_ = false;  // the file is read to its end; the decoder gives out what it holds
  double nextTime_ = 0;
  double lastTime_ = -1;  // of the last frame decoded
};


namespace {

// Where the module writes its log lines (the game's log, handed over at each open).
void (*gLog)(int level, const std::string& text) = nullptr;

// FFmpeg's text for an error code.
std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Demuxers of the containers promo clips come in (FFmpeg's names).
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// Decode faults in a row after which the rest of the stream is given up.
constexpr int kMaxFaultsInARow = 64;

// FFmpeg's own messages (a damaged file's details) go to the developer log at debug level: the player
// writes the one error line that matters. FFmpeg may call this from any thread; Log is thread-safe.
void FfmpegLog(void* context, int level, const char* format, std::va_list args) {
  if (level > AV_LOG_WARNING) return;
  char line[512];
  int prefix = 1;
  const int n = av_log_format_line2(context, level, format, args, line, sizeof line, &prefix);
  if (n <= 0) return;
  std::string_view text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.empty() && gLog) gLog(0, "FFmpeg: " + std::string(text));
}

}  // namespace

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::Open(const std::string& path, std::string& error) {
  static std::once_flag logging;
  std::call_once(logging, [] { av_log_set_callback(FfmpegLog); });
  std::error_code ec;
  if (path.empty()) {
    error = "no file given";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
    return nullptr;
  }
  std::unique_ptr<FfmpegVideoDecoder> d(new FfmpegVideoDecoder());

  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", kContainers, 0);
  // "file:" keeps a name with a colon in it a file name, never a protocol.
  int r = avformat_open_input(&d->format_, ("file:" + path).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (r < 0) {
    error = "not a video file (" + ErrorText(r) + ")";
    return nullptr;
  }
  r = avformat_find_stream_info(d->format_, nullptr);
  if (r < 0) {
    error = "unreadable streams (" + ErrorText(r) + ")";
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  r = av_find_best_stream(d->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (r == AVERROR_STREAM_NOT_FOUND) {
    error = "no video stream";
    return nullptr;
  }
  if (r < 0 || !decoder) {
    error = "no decoder for its video stream";
    return nullptr;
  }
  d->stream_ = r;
  const AVStream* stream = d->format_->streams[d->stream_];
  d->codec_ = avcodec_alloc_context3(decoder);
  if (!d->codec_ || avcodec_parameters_to_context(d->codec_, stream->codecpar) < 0) {
    error = "its decoder could not be set up";
    return nullptr;
  }
  d->codec_->thread_count = 1;  // decoded on the main loop, one frame at a time: no threads of its own
  r = avcodec_open2(d->codec_, decoder, nullptr);
  if (r < 0) {
    error = "its decoder could not be opened (" + ErrorText(r) + ")";
    return nullptr;
  }
  d->width_ = d->codec_->width;
  d->height_ = d->codec_->height;
  if (d->width_ <= 0 || d->height_ <= 0 || d->width_ > kMaxSide || d->height_ > kMaxSide) {
    error = fmt::format("a picture of {}x{} (1 to {} pixels a side are played)", d->width_, d->height_, kMaxSide);
    return nullptr;
  }
  const AVRational rate = av_guess_frame_rate(d->format_, const_cast<AVStream*>(stream), nullptr);
  d->frameStep_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    d->duration_ = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  } else if (d->format_->duration != AV_NOPTS_VALUE && d->format_->duration > 0) {
    d->duration_ = static_cast<double>(d->format_->duration) / AV_TIME_BASE;
  }
  d->frameCount_ = stream->nb_frames > 0 ? stream->nb_frames : 0;

  d->packet_ = av_packet_alloc();
  d->ahead_ = av_frame_alloc();
  d->shown_ = av_frame_alloc();
  if (!d->packet_ || !d->ahead_ || !d->shown_) {
    error = "out of memory";
    return nullptr;
  }
  if (!d->DecodeAhead()) {
    error = "no frame could be decoded";
    return nullptr;
  }
  if (d->duration_ <= 0) d->duration_ = d->frameCount_ > 0 ? d->frameCount_ * d->frameStep_ : d->frameStep_;
  return d;
}

FfmpegVideoDecoder::~FfmpegVideoDecoder() {
  sws_freeContext(scaler_);
  av_frame_free(&ahead_);
  av_frame_free(&shown_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

double FfmpegVideoDecoder::SecondsOf(const AVFrame& frame) const {
  const std::int64_t stamp = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
  if (stamp == AV_NOPTS_VALUE) return lastTime_ < 0 ? 0 : lastTime_ + frameStep_;
  const AVStream* stream = format_->streams[stream_];
  const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  const double seconds = static_cast<double>(stamp - start) * av_q2d(stream->time_base);
  return seconds < 0 ? 0 : seconds;
}

bool FfmpegVideoDecoder::DecodeAhead() {
  av_frame_unref(ahead_);
  int faults = 0;
  while (faults < kMaxFaultsInARow) {
    int r = avcodec_receive_frame(codec_, ahead_);
    if (r == 0) {
      nextTime_ = SecondsOf(*ahead_);
      lastTime_ = nextTime_;
      hasNext_ = true;
      return true;
    }
    if (r == AVERROR_EOF) break;
    if (r != AVERROR(EAGAIN)) {
      ++faults;  // a damaged frame: skipped
      continue;
    }
    if (draining_) break;
    r = av_read_frame(format_, packet_);
    if (r < 0) {
      if (r != AVERROR_EOF && gLog) gLog(1, "VideoPlayer: reading stopped early (" + ErrorText(r) + ")");
      draining_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (packet_->stream_index == stream_) {
      if (avcodec_send_packet(codec_, packet_) < 0) ++faults;  // a damaged packet: skipped
      else faults = 0;
    }
    av_packet_unref(packet_);
  }
  hasNext_ = false;
  // The clip ends after its last frame; a container that said less (or nothing) is corrected.
  if (lastTime_ >= 0 && duration_ < lastTime_ + frameStep_ * 0.5) duration_ = lastTime_ + frameStep_;
  return false;
}

void FfmpegVideoDecoder::TakeNext() {
  if (!hasNext_) return;
  av_frame_unref(shown_);
  av_frame_move_ref(shown_, ahead_);
  hasShown_ = true;
  DecodeAhead();
}

bool FfmpegVideoDecoder::ConvertShown(std::uint8_t* rgba) {
  if (!hasShown_ || !shown_->data[0] || shown_->width <= 0 || shown_->height <= 0) return false;
  scaler_ = sws_getCachedContext(scaler_, shown_->width, shown_->height, static_cast<AVPixelFormat>(shown_->format),
                                 width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return false;
  std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  const int strides[4] = {width_ * 4, 0, 0, 0};
  return sws_scale(scaler_, shown_->data, shown_->linesize, 0, shown_->height, planes, strides) == height_;
}

bool FfmpegVideoDecoder::Rewind(std::string& error) {
  const AVStream* stream = format_->streams[stream_];
  const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  const int r = av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD);
  if (r < 0) {
    error = "the file cannot seek back to its start (" + ErrorText(r) + ")";
    return false;
  }
  avcodec_flush_buffers(codec_);
  draining_ = false;
  lastTime_ = -1;
  av_frame_unref(shown_);
  hasShown_ = false;
  if (!DecodeAhead()) {
    error = "no frame could be decoded after seeking to its start";
    return false;
  }
  return true;
}

}  // namespace hunt

// The module's one entry point.
extern "C" hunt::VideoDecoder* hunt_video_open(const std::string& path, std::string& error,
                                               void (*log)(int level, const std::string& text)) {
  hunt::gLog = log;
  return hunt::FfmpegVideoDecoder::Open(path, error).release();
}
