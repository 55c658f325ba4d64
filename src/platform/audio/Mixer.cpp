#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SoundBank.h"
#include "platform/audio/Synthesiser.h"

namespace hunt::audio {

namespace {

constexpr int kRamp = 240;  // 5 ms: gain changes and stops glide, so they never click
// The limiter lets go of a peak over about 150 ms.
const float kRelease = std::exp(-1.0f / (0.15f * static_cast<float>(kSampleRate)));

Gains Finite(Gains g) {
  auto f = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
  return {f(g.left), f(g.right)};
}

}  // namespace

void Mixer::Start(std::uint32_t voice, const SoundClip* clip, Gains gains, bool loop) {
  if (voice == 0 || !clip || clip->samples.empty()) return;
  staged_.push_back({Command::Kind::Start, voice, clip, Finite(gains), loop});
}

void Mixer::Set(std::uint32_t voice, Gains gains, bool loop) {
  staged_.push_back({Command::Kind::Set, voice, nullptr, Finite(gains), loop});
}

void Mixer::Stop(std::uint32_t voice) { staged_.push_back({Command::Kind::Stop, voice, nullptr, {}, false}); }

void Mixer::Flush() {
  if (staged_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    published_.insert(published_.end(), staged_.begin(), staged_.end());
  }
  staged_.clear();
}

Mixer::Voice* Mixer::FindVoice(std::uint32_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

Mixer::Voice& Mixer::FreeVoice() {
  Voice* oldestShot = nullptr;
  Voice* oldest = &voices_[0];
  for (Voice& v : voices_) {
    if (v.id == 0) return v;
    if (v.started < oldest->started) oldest = &v;
    if (!v.loop && (!oldestShot || v.started < oldestShot->started)) oldestShot = &v;
  }
  return oldestShot ? *oldestShot : *oldest;
}

void Mixer::GlideTo(Voice& v, Gains target) {
  v.target = target;
  v.step = {(target.left - v.gains.left) / kRamp, (target.right - v.gains.right) / kRamp};
  v.rampLeft = kRamp;
}

void Mixer::Apply(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Start: {
      Voice& v = FreeVoice();
      v = Voice{};
      v.id = c.voice;
      v.clip = c.clip;
      v.gains = v.target = c.gains;  // no fade-in: a shot's crack must start at once
      v.loop = c.loop;
      v.started = ++starts_;
      break;
    }
    case Command::Kind::Set:
      if (Voice* v = FindVoice(c.voice); v && !v->stopping) {
        v->loop = c.loop;
        if (!(c.gains == v->target)) GlideTo(*v, c.gains);
      }
      break;
    case Command::Kind::Stop:
      if (Voice* v = FindVoice(c.voice); v && !v->stopping) {
        v->stopping = true;
        GlideTo(*v, {});
      }
      break;
  }
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  {
    std::lock_guard lock(mutex_);
    inbox_.swap(published_);
  }
  for (const Command& c : inbox_) Apply(c);
  inbox_.clear();

  const auto n = static_cast<std::size_t>(frames);
  std::memset(out, 0, n * 2 * sizeof(float));
  if (paused_.load(std::memory_order_relaxed)) {
    // A sound stopped during the pause is over: its fade-out must not play when the pause ends.
    for (Voice& v : voices_)
      if (v.stopping) v = Voice{};
    return;
  }

  int active = 0;
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    const std::vector<float>& s = v.clip->samples;
    for (std::size_t f = 0; f < n; ++f) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (v.rampLeft > 0) {
        v.gains.left += v.step.left;
        v.gains.right += v.step.right;
        if (--v.rampLeft == 0) {
          v.gains = v.target;
          if (v.stopping) break;
        }
      }
      const float x = s[v.position++];
      out[2 * f] += x * v.gains.left;
      out[2 * f + 1] += x * v.gains.right;
    }
    const bool ended = (v.stopping && v.rampLeft == 0) || (!v.loop && v.position >= s.size());
    if (ended) v = Voice{};
    else ++active;
  }
  active_.store(active, std::memory_order_relaxed);

  // The limiter: a peak follower that rises at once and falls slowly, and a soft knee: below kKnee the
  // sound passes untouched, above it the follower's level is bent smoothly towards the ceiling and never
  // past it, so a volley of shots gets quieter instead of clipping.
  for (std::size_t f = 0; f < n; ++f) {
    float& l = out[2 * f];
    float& r = out[2 * f + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    envelope_ = std::max(peak, envelope_ * kRelease);
    if (envelope_ > kKnee) {
      const float bent = kKnee + (kCeiling - kKnee) * std::tanh((envelope_ - kKnee) / (kCeiling - kKnee));
      const float gain = bent / envelope_;
      l *= gain;
      r *= gain;
    }
  }
}

}  // namespace hunt::audio
