#pragma once
// Every clip the game plays, synthesised once (Synthesiser) and kept as mono 16-bit samples at 48 kHz
// (half the memory of floats; the synthesiser's peak of 0.9 keeps them clear of the limits). Each clip
// is exactly as long as the game takes it to be (AudioSource::ClipLength), so a sound ends when its
// source stops reporting isPlaying. Main thread only; a clip, once made, never changes or moves, so the
// mixer may read its samples on the device's thread for as long as the bank lives.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hunt::audio {

struct SoundClip {
  // One sample's value is samples[i] * kScale [-1..1].
  static constexpr float kScale = 1.0f / 32767;

  std::string name;
  std::vector<std::int16_t> samples;  // mono, 48 kHz
  bool music = false;                 // governed by the music switch (else by the sound switch)

  // Stores `rendered` [-1..1, beyond clipped; a value that is no number is silence] as the clip's
  // samples, rounded to the nearest step.
  void Store(std::span<const float> rendered);
};

class SoundBank {
 public:
  // A clip set to last longer is made this long [s] (a mistyped length must not take the memory: an hour
  // of sound is 690 MB).
  static constexpr double kLongestClip = 120;

  // Makes every clip in `clips` now (on up to four threads; the same samples however many).
  explicit SoundBank(const std::vector<std::string>& clips);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip of that name, made now when a recipe knows it and it was not made yet; null (and one warning
  // per name) when no recipe knows it.
  const SoundClip* Get(std::string_view name);
  // The clip of that name if it was made, else null.
  const SoundClip* Find(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }

 private:
  // A clip of the right length, silent, in the bank.
  SoundClip* Allocate(std::string_view name);
  const SoundClip* Make(std::string_view name);

  std::unordered_map<std::string, std::unique_ptr<SoundClip>> clips_;
  std::unordered_map<std::string, bool> unknown_;
};

}  // namespace hunt::audio
