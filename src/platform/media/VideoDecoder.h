#pragma once
// The video player's decoder: one open file, its video stream, a frame decoded ahead of the one on show,
// and the conversion of the shown frame to RGBA. Only VideoPlayer.cpp uses it.
//
// The decoder itself is FFmpeg's (FfmpegVideoDecoder.cpp), built as a module of its own that is loaded
// the first time a clip is opened: FFmpeg's libraries pull in some hundred and fifty shared libraries,
// whose loading would otherwise add tens of milliseconds to every start of the game, video or not.
//
// Local files only: the file is opened through FFmpeg's "file" protocol alone, with the demuxers of
// the containers promo clips come in (MP4/QuickTime, Matroska/WebM), so a cached file that is really
// a playlist or names another protocol cannot make it read anything else. Not thread-safe; no call
// throws.
#include <cstdint>
#include <memory>
#include <string>

namespace hunt {

class VideoDecoder {
 public:
  // Largest picture side accepted [pixels]; bigger clips are refused rather than given a huge texture.
  static constexpr int kMaxSide = 4096;

  // Opens `path` and decodes its first frame (held as the next frame). Null on failure, with `error`
  // set to one sentence (no such file, not a video, no video stream, no decoder, nothing decodable, or
  // the video module could not be loaded).
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
  virtual ~VideoDecoder() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Length of the clip [s, > 0]: the container's, else (until the end is decoded) one frame per frame rate.
  virtual double duration() const = 0;
  // Frames in the clip as the container counts them [0 when it does not say].
  virtual std::int64_t frameCount() const = 0;

  // A frame is decoded and waiting to be shown.
  virtual bool hasNext() const = 0;
  // When the waiting frame is due, from the clip's start [s, >= 0].
  virtual double nextTime() const = 0;
  // Makes the waiting frame the shown one and decodes the one after [hasNext() false at the clip's end].
  virtual void TakeNext() = 0;
  // Writes the shown frame as RGBA into `rgba` [width() x height() x 4 bytes]; false when none is shown
  // or the conversion failed.
  virtual bool ConvertShown(std::uint8_t* rgba) = 0;
  // Back to the first frame (held as the next one) [false, with `error`, when the file cannot seek].
  virtual bool Rewind(std::string& error) = 0;
};

// What the module exports: opens a clip [null with `error` set], writing its log lines through `log`
// (0 debug, 1 warning).
using VideoModuleOpen = VideoDecoder* (*)(const std::string& path, std::string& error,
                                          void (*log)(int level, const std::string& text));

}  // namespace hunt
