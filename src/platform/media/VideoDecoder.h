#pragma once
// The video player's FFmpeg side: one open file, its video stream and decoder, a frame decoded ahead
// of the one on show, and the conversion of the shown frame to RGBA. Private to platform/media (it
// includes FFmpeg's headers): only VideoPlayer.cpp and VideoDecoder.cpp include it.
//
// Local files only: the file is opened through FFmpeg's "file" protocol alone, with the demuxers of
// the containers promo clips come in (MP4/QuickTime, Matroska/WebM), so a cached file that is really
// a playlist or names another protocol cannot make it read anything else. Not thread-safe; no call
// throws.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <memory>
#include <string>

namespace hunt {

class VideoDecoder {
 public:
  // Largest picture side accepted [pixels]; bigger clips are refused rather than given a huge texture.
  static constexpr int kMaxSide = 4096;

  // Opens `path` and decodes its first frame (held as the next frame). Null on failure, with `error`
  // set to one sentence (no such file, not a video, no video stream, no decoder, nothing decodable).
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Length of the clip [s, > 0]: the container's, else (until the end is decoded) one frame per frame rate.
  double duration() const { return duration_; }
  // Frames in the clip as the container counts them [0 when it does not say].
  std::int64_t frameCount() const { return frameCount_; }

  // A frame is decoded and waiting to be shown.
  bool hasNext() const { return hasNext_; }
  // When the waiting frame is due, from the clip's start [s, >= 0].
  double nextTime() const { return nextTime_; }
  // Makes the waiting frame the shown one and decodes the one after [hasNext() false at the clip's end].
  void TakeNext();
  // Writes the shown frame as RGBA into `rgba` [width() x height() x 4 bytes]; false when none is shown
  // or the conversion failed.
  bool ConvertShown(std::uint8_t* rgba);
  // Back to the first frame (held as the next one) [false, with `error`, when the file cannot seek].
  bool Rewind(std::string& error);

 private:
  VideoDecoder() = default;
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

}  // namespace hunt
