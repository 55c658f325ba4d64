/*
 * Plays a clip as a small state machine on game time. Prepare opens a decoder, shows the first
 * frame and parks the outcome in pending_, which the next Update reports as an event before
 * playback can move. While Playing, Update adds the frame's delta to time_, and Advance takes the
 * frames that have fallen due, converts the newest and deals with the clip's end. Each change of
 * the picture bumps textureVersion_, which also tells checksum() when its cached value is stale.
 */
#include "platform/media/VideoPlayer.h"

#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/media/VideoDecoder.h"

namespace hunt {
namespace {

// Frame times and the summed game time differ by float rounding; a frame this close to due is due [s].
constexpr double kDueSlack = 1e-6;

std::string_view StateName(VideoPlayer::State s) {
  switch (s) {
    case VideoPlayer::State::Stopped: return "Stopped";
    case VideoPlayer::State::Preparing: return "Preparing";
    case VideoPlayer::State::Prepared: return "Prepared";
    case VideoPlayer::State::Playing: return "Playing";
    case VideoPlayer::State::Paused: return "Paused";
    case VideoPlayer::State::Error: return "Error";
  }
  return "Stopped";
}

// 32-bit FNV-1a.
std::uint32_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  // An empty buffer would otherwise hash to the offset basis; 0 matches the checksum_ a fresh
  // player starts with.
  if (bytes.empty()) return 0;
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

std::string LocalPath(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  return url.starts_with(kScheme) ? url.substr(kScheme.size()) : url;
}

}  // namespace

HUNT_REFLECT(VideoPlayer) {
  r.Field("url", &VideoPlayer::url)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Property("state", [](VideoPlayer& p) { return std::string(StateName(p.state())); })
      .Property("isPrepared", [](VideoPlayer& p) { return p.isPrepared(); })
      .Property("isPlaying", [](VideoPlayer& p) { return p.isPlaying(); })
      .Property("isPaused", [](VideoPlayer& p) { return p.isPaused(); })
      .Property("error", [](VideoPlayer& p) { return p.error(); })
      .Property("width", [](VideoPlayer& p) { return p.width(); })
      .Property("height", [](VideoPlayer& p) { return p.height(); })
      .Property("length", [](VideoPlayer& p) { return p.length(); })
      .Property("frameCount", [](VideoPlayer& p) { return p.frameCount(); })
      .Property("frame", [](VideoPlayer& p) { return p.frame(); })
      .Property("time", [](VideoPlayer& p) { return p.time(); })
      .Property("loopCount", [](VideoPlayer& p) { return p.loopCount(); })
      .Property("checksum", [](VideoPlayer& p) { return p.checksum(); })
      .Property("textureVersion", [](VideoPlayer& p) { return p.textureVersion(); })
      .Op("Prepare", &VideoPlayer::Prepare)
      .Op("Play", &VideoPlayer::Play)
      .Op("Pause", &VideoPlayer::Pause)
      .Op("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      url(other.url),
      isLooping(other.isLooping),
      prepareCompleted(other.prepareCompleted),
      loopPointReached(other.loopPointReached),
      errorReceived(other.errorReceived) {}

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::isPrepared() const {
  return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused;
}

void VideoPlayer::Prepare() {
  Close();
  pending_ = Pending::None;
  playWhenPrepared_ = false;
  error_.clear();
  convertFault_.Rearm();
  loopCount_ = 0;
  std::string why;
  decoder_ = VideoDecoder::Open(LocalPath(url), why);
  if (!decoder_) {
    Fail(std::move(why));
    return;
  }
  width_ = decoder_->width();
  height_ = decoder_->height();
  length_ = decoder_->duration();
  frameCount_ = decoder_->frameCount();
  // Open leaves the first frame waiting, so it has to be taken before ShowFrame has anything to
  // convert.
  decoder_->TakeNext();
  frame_ = 0;
  ShowFrame();
  state_ = State::Preparing;
  // Left for Update to report, so no listener runs inside Prepare and the caller can still add one
  // after it returns.
  pending_ = Pending::Prepared;
}

void VideoPlayer::Play() {
  switch (state_) {
    case State::Prepared:
    case State::Paused: state_ = State::Playing; break;
    case State::Preparing: playWhenPrepared_ = true; break;
    case State::Stopped:
    case State::Error:
      Prepare();
      // Prepare clears this flag and may fail, so it is set afterwards and only when a clip did
      // open.
      if (state_ == State::Preparing) playWhenPrepared_ = true;
      break;
    case State::Playing: break;
  }
}

void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  Close();
  // Drops an outcome not yet reported: after a Stop before the next Update, neither
  // prepareCompleted nor errorReceived fires for it.
  pending_ = Pending::None;
  playWhenPrepared_ = false;
}

void VideoPlayer::OnDisable() { Stop(); }

// Leaves the picture, its size and pending_ alone, so callers decide what becomes of them.
void VideoPlayer::Close() {
  decoder_.reset();
  state_ = State::Stopped;
  frame_ = -1;
  time_ = 0;
}

void VideoPlayer::Fail(std::string why) {
  Close();
  state_ = State::Error;
  error_ = std::move(why);
  pending_ = Pending::Failed;
  // No clip: nothing of an earlier one stays on show.
  width_ = height_ = 0;
  length_ = 0;
  frameCount_ = 0;
  pixels_.clear();
  ++textureVersion_;
  Log::Error("VideoPlayer {}: cannot play \"{}\": {}", gameObject().Path(), url, error_);
}

void VideoPlayer::ShowFrame() {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  if (!decoder_->ConvertShown(pixels_.data())) {
    convertFault_.Warning("VideoPlayer {}: frames of \"{}\" could not be converted to RGBA", gameObject().Path(), url);
  }
  ++textureVersion_;
}

std::uint32_t VideoPlayer::checksum() const {
  if (checksumVersion_ != textureVersion_) {
    checksum_ = Fnv1a(pixels_);
    checksumVersion_ = textureVersion_;
  }
  return checksum_;
}

void VideoPlayer::Update() {
  if (pending_ != Pending::None) {
    const Pending what = pending_;
    // Cleared before the event, so a listener that calls Prepare again keeps the new outcome for
    // the next Update.
    pending_ = Pending::None;
    if (what == Pending::Failed) {
      errorReceived.Invoke(error_);
      return;
    }
    state_ = playWhenPrepared_ ? State::Playing : State::Prepared;
    playWhenPrepared_ = false;
    prepareCompleted.Invoke();
    return;  // a clip prepared this frame plays from the next
  }
  if (state_ != State::Playing) return;
  time_ += Time::deltaTime();
  Advance();
}

void VideoPlayer::Advance() {
  auto showDue = [this] {
    bool any = false;
    // With frames 0.04 s apart and time_ going from 0 to 0.1, the frames due at 0.04 and 0.08 are
    // both taken: frame_ goes from 0 to 2 and only the second is converted.
    while (decoder_->hasNext() && decoder_->nextTime() <= time_ + kDueSlack) {
      decoder_->TakeNext();
      ++frame_;
      any = true;
    }
    if (any) ShowFrame();
  };
  showDue();
  length_ = decoder_->duration();  // exact once the last frame is decoded
  // The last frame keeps its own time on show: if it is due at 9.96 s in a 10 s clip, the end
  // comes at 10.
  if (decoder_->hasNext() || time_ < length_ - kDueSlack) return;

  ++loopCount_;
  if (isLooping) {
    // Carries the overshoot into the next round: 10.05 s in a 10 s clip resumes at 0.05. A step
    // longer than the clip wraps, but still counts as one loop.
    const double over = length_ > 0 ? std::fmod(time_ - length_, length_) : 0;
    std::string why;
    if (!decoder_->Rewind(why)) {
      Fail(std::move(why));
    } else {
      // The slack lets the end come a hair before length_, which makes over negative; the clip
      // then restarts at 0.
      time_ = over > 0 ? over : 0;
      // Rewind holds the first frame as the next one, so counting from -1 makes it frame 0 once
      // showDue takes it.
      frame_ = -1;
      showDue();
    }
  } else {
    Close();
  }
  // Last: a listener may Stop, Prepare or Play again, or destroy the player.
  loopPointReached.Invoke();
}

}  // namespace hunt
