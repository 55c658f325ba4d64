/*
 * Works out what a source is playing from start times and clip lengths on the audio clock, so
 * nothing needs updating each frame. Play stores a start and a length, PlayOneShot only moves a
 * shared end time, and isPlaying and time compare these with the clock when asked. Both requests
 * pass through Refuse, and Record logs them whether or not they were refused. Stop and OnDisable
 * share Halt, which draws from the same serial counter as Record, so stops and requests can be put
 * in order.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/media/AudioListener.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(AudioSource) {
  r.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Property("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
      .Property("time", [](AudioSource& s) { return s.time(); })
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("PlayOneShot", &AudioSource::PlayOneShot);
  // Volume goes through its setter, so a value written by name is clamped like any other.
  FieldAccessor::Add<AudioSource, float>(
      "AudioSource", "volume", [](const AudioSource& s) { return s.volume(); },
      [](AudioSource& s, float v) { s.SetVolume(v); });
}

float AudioSource::ClipLength(std::string_view clipName) {
  const nlohmann::json table = Settings::GetJson("audio.clipLengths");
  if (!table.is_object()) return kDefaultClipLength;
  auto it = table.find(clipName);
  if (it == table.end()) return kDefaultClipLength;
  if (!it->is_number() || !(it->get<double>() > 0) || !std::isfinite(it->get<double>())) {
    Log::Warning("Settings audio.clipLengths: the length of clip \"{}\" is not a positive number; {} s used",
                 clipName, kDefaultClipLength);
    return kDefaultClipLength;
  }
  return static_cast<float>(it->get<double>());
}

// NaN needs its own test, because std::clamp would hand it back unchanged.
void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::Refuse(std::string_view what, std::string_view clipName) {
  if (clipName.empty()) {
    Log::Warning("AudioSource {}: {} with no clip", gameObject().Path(), what);
    return true;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource {}: {} of \"{}\" on a source that is not active and enabled", gameObject().Path(), what,
                 clipName);
    return true;
  }
  return false;
}

void AudioSource::Record(Call::Kind kind, std::string clipName, float vol, bool played) {
  // The counter rises before use, so the first serial is 1 and 0 can mean none yet. Refused
  // requests take a serial too.
  history_.push_back({kind, std::move(clipName), vol, played, AudioListener::audioTime(), ++serial_});
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

void AudioSource::Play() {
  if (Refuse("Play", clip)) {
    Record(Call::Kind::Play, clip, volume_, false);
    return;
  }
  playing_ = true;
  startedAt_ = AudioListener::audioTime();
  length_ = ClipLength(clip);
  Record(Call::Kind::Play, clip, volume_, true);
}

void AudioSource::Stop() {
  // Halt goes first, so one Stop takes two serials: after serial 4, stopSerial_ becomes 5 and the
  // recorded Stop gets 6.
  Halt();
  Record(Call::Kind::Stop, "", 0, true);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 0.
  if (!(volumeScale >= 0)) volumeScale = 0;
  if (Refuse("PlayOneShot", oneShotClip)) {
    Record(Call::Kind::PlayOneShot, oneShotClip, volumeScale, false);
    return;
  }
  // The later end wins: a 3 s shot at 10 ends at 13, and a 1 s shot at 11 leaves that at 13.
  oneShotsEnd_ = std::max(oneShotsEnd_, AudioListener::audioTime() + ClipLength(oneShotClip));
  Record(Call::Kind::PlayOneShot, oneShotClip, volumeScale, true);
}

bool AudioSource::isPlaying() const {
  const double now = AudioListener::audioTime();
  // playing_ stays true after a clip runs out; for a clip that does not loop, the length
  // comparison is what ends it.
  const bool main = playing_ && (loop || now - startedAt_ < length_);
  return main || now < oneShotsEnd_;
}

float AudioSource::time() const {
  if (!playing_ || length_ <= 0) return 0;
  const double elapsed = AudioListener::audioTime() - startedAt_;
  // A looping clip wraps: 5 s into a 2 s clip gives position 1.
  if (loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length_)));
  return elapsed < length_ ? static_cast<float>(elapsed) : 0.0f;
}

void AudioSource::OnEnable() {
  // The clip is tested here so that a source without one starts quietly, with no warning and no
  // refused call in the history.
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Halt(); }

void AudioSource::Halt() {
  stopSerial_ = ++serial_;
  playing_ = false;
  // Earlier than any clock reading, so isPlaying sees no one-shot and the next one sets the end
  // time by itself.
  oneShotsEnd_ = -kNever;
}

}  // namespace hunt
