#pragma once
// Plays a local video file (MP4 and the like) into a texture of RGBA pixels, as the promo panels show
// their clips. Headless too: it decodes every frame it shows, so its frame counter and the checksum of
// the frame on show say what a screen would see.
//
// Life of a clip: Prepare() opens `url` and decodes its first frame, then reports at the next frame
// (prepareCompleted, or errorReceived with the reason, also logged as an error). Play() starts or
// resumes it (and prepares first when needed, playing once prepared); Pause() holds it where it is;
// Stop() closes it (isPrepared false, time 0; the texture keeps the last frame shown, while a failed
// Prepare empties it). The clip runs on game time (Time::deltaTime), so a paused game (time scale 0)
// holds the picture still. At its end loopPointReached fires once: with isLooping the clip goes on from
// its start, otherwise it has stopped before the event runs, so a listener may Prepare it again.
// Disabling the player stops it.
//
// The file is read on the main loop: opening it and its first frame at Prepare, then the frames that
// fall due each Update (only the last of them is converted to RGBA).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/ui/Event.h"

namespace hunt {

class VideoDecoder;

class VideoPlayer : public Component {
  HUNT_COMPONENT(VideoPlayer)

 public:
  enum class State : std::uint8_t {
    Stopped,    // nothing open (before Prepare, after Stop or the end of a clip that does not loop)
    Preparing,  // opened; prepareCompleted fires at the next frame
    Prepared,   // first frame on show, not playing
    Playing,
    Paused,
    Error,      // the last Prepare failed: error() says why
  };

  VideoPlayer();
  VideoPlayer(const VideoPlayer& other);  // the settings and persistent listeners; nothing open
  ~VideoPlayer() override;

  // Opens `url` [a local file path, or "file://" and a path] and decodes its first frame. Again while
  // open: starts over from the file. Failures set State::Error, log an error and fire errorReceived.
  void Prepare();
  // Plays from where the clip is; prepares first when nothing is open.
  void Play();
  // Holds the clip at its current frame (when playing).
  void Pause();
  // Closes the clip: isPrepared and isPlaying false, time 0, frame -1.
  void Stop();

  State state() const { return state_; }
  // The clip is open with a frame on show (Prepared, Playing or Paused).
  bool isPrepared() const;
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Why the last Prepare failed ["" when it did not].
  const std::string& error() const { return error_; }

  // The clip's picture size [pixels; 0 until prepared and after a failed Prepare; kept after Stop].
  int width() const { return width_; }
  int height() const { return height_; }
  // Length of the clip [s; 0 when its size is].
  double length() const { return length_; }
  // Frames in the clip as its file counts them [0 when unknown].
  std::int64_t frameCount() const { return frameCount_; }
  // Index of the frame on show [0 for the first; -1 when nothing is open].
  std::int64_t frame() const { return frame_; }
  // Position in the clip [s, 0..length].
  double time() const { return time_; }
  // Times the clip reached its end since it was prepared [>= 0].
  int loopCount() const { return loopCount_; }

  // ---- The target texture ----
  // The frame on show, RGBA, rows top to bottom [width x height x 4 bytes; empty until prepared and after
  // a failed Prepare; after Stop, the last frame shown].
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // FNV-1a of pixels() [0 when empty]; worked out when asked, once per picture.
  std::uint32_t checksum() const;
  // Grows each time pixels() changes (for the front end's texture upload) [>= 0].
  std::uint64_t textureVersion() const { return textureVersion_; }

  void Update() override;
  void OnDisable() override;

  // The file to play [a local path; "file://" in front is allowed].
  std::string url;
  // Go on from the start at the end of the clip rather than stop.
  bool isLooping = false;

  Event<> prepareCompleted;
  Event<> loopPointReached;
  Event<std::string> errorReceived;

 private:
  enum class Pending : std::uint8_t { None, Prepared, Failed };

  void Fail(std::string why);
  void Close();
  void ShowFrame();
  // Shows the frames due by time_, and handles the clip's end.
  void Advance();

  std::unique_ptr<VideoDecoder> decoder_;
  State state_ = State::Stopped;
  Pending pending_ = Pending::None;
  bool playWhenPrepared_ = false;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  double length_ = 0;
  std::int64_t frameCount_ = 0;
  std::int64_t frame_ = -1;
  double time_ = 0;
  int loopCount_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t textureVersion_ = 0;
  LogOnce convertFault_;  // per clip: a picture FFmpeg cannot convert fails on every frame
  mutable std::uint32_t checksum_ = 0;
  mutable std::uint64_t checksumVersion_ = 0;  // textureVersion_ that checksum_ is of
};

}  // namespace hunt
