/*
 * Turns clip names into stored 16-bit samples and hands out pointers to them. The constructor
 * fills the map on one thread through Allocate, then renders the new clips in parallel; a later
 * Get for a known but unmade name runs Allocate, Render and Store in turn on the caller. Allocate
 * must come first, since the sample count it sets is the length rendered.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/Synthesiser.h"
#include "platform/core/Log.h"
#include "platform/media/AudioSource.h"

namespace hunt::audio {

void SoundClip::Store(std::span<const float> rendered) {
  samples.resize(rendered.size());
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    // Tested before the clamp, which would let NaN through to lround; infinities become silence
    // too, not full scale.
    const float x = std::isfinite(rendered[i]) ? std::clamp(rendered[i], -1.0f, 1.0f) : 0.0f;
    samples[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
  }
}

SoundBank::SoundBank(const std::vector<std::string>& clips) {
  // Lengths and names here, on the calling thread (they read the settings); the rendering itself, each
  // clip on its own with its own noise, is spread over a few threads.
  std::vector<SoundClip*> pending;
  for (const std::string& name : clips) {
    // Also skips repeats within `clips`, as Allocate has already entered the first.
    if (Find(name)) continue;
    if (!Synthesiser::Knows(name)) {
      Get(name);  // the warning
      continue;
    }
    pending.push_back(Allocate(name));
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    std::vector<float> rendered;  // each thread's, reused clip to clip
    // The atomic increment gives each index to one thread, so no two write the same clip, and the
    // map is not touched here.
    for (std::size_t i = next++; i < pending.size(); i = next++) {
      rendered.assign(pending[i]->samples.size(), 0.0f);
      Synthesiser::Render(pending[i]->name, rendered);
      pending[i]->Store(rendered);
    }
  };
  // hardware_concurrency may return 0.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> helpers;
  // Counts from 1 because the caller works too: 3 clips and 4 threads start 2 helpers.
  for (unsigned t = 1; t < threads && t < pending.size(); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

const SoundClip* SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second.get();
}

const SoundClip* SoundBank::Get(std::string_view name) {
  if (const SoundClip* clip = Find(name)) return clip;
  if (!Synthesiser::Knows(name)) {
    if (unknown_.emplace(std::string(name), true).second)
      Log::Warning("Sound bank: no sound is made for clip \"{}\"; it plays silent", name);
    return nullptr;
  }
  return Make(name);
}

// The name must not be in the bank yet: emplace would keep the old clip and the returned pointer
// would dangle.
SoundClip* SoundBank::Allocate(std::string_view name) {
  auto clip = std::make_unique<SoundClip>();
  clip->name = std::string(name);
  clip->music = Synthesiser::IsMusic(name);
  double seconds = AudioSource::ClipLength(name);
  if (seconds > SoundBank::kLongestClip) {
    Log::Warning("Sound bank: clip \"{}\" is set to last {} s; it is made {} s long", name, seconds,
                 SoundBank::kLongestClip);
    seconds = SoundBank::kLongestClip;
  }
  clip->samples.resize(static_cast<std::size_t>(std::lround(seconds * kSampleRate)));
  SoundClip* made = clip.get();
  clips_.emplace(clip->name, std::move(clip));
  return made;
}

const SoundClip* SoundBank::Make(std::string_view name) {
  SoundClip* clip = Allocate(name);
  std::vector<float> rendered(clip->samples.size());
  Synthesiser::Render(name, rendered);
  clip->Store(rendered);
  return clip;
}

}  // namespace hunt::audio
