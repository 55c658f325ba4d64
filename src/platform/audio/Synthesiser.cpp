#include "platform/audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace hunt::audio {

namespace {

constexpr float kFs = static_cast<float>(kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.9f;

// ---- Building blocks ----

// xorshift32: white noise in [-1, 1), seeded per clip.
struct Noise {
  std::uint32_t state;
  float operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * (0.5f * ((*this)() + 1.0f)); }
};

std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h ? h : 1u;
}

// One-pole low-pass.
struct OnePole {
  float a = 1, z = 0;
  explicit OnePole(float cutoff) { Set(cutoff); }
  void Set(float cutoff) { a = 1.0f - std::exp(-kTwoPi * cutoff / kFs); }
  float operator()(float x) { return z += a * (x - z); }
};

// A second-order section (the cookbook filters), transposed direct form II.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad() = default;
  Biquad(Kind kind, float freq, float q) { Set(kind, freq, q); }
  void Set(Kind kind, float freq, float q) {
    freq = std::clamp(freq, 10.0f, 0.45f * kFs);
    const float w = kTwoPi * freq / kFs, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha;
    switch (kind) {
      case Kind::LowPass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
      case Kind::HighPass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
      case Kind::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;  // 0 dB at the centre
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
  }
  float operator()(float x) {
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// exp(-t / tau) one sample at a time, by multiplication.
struct Decay {
  float value, factor;
  Decay(float tau, float start = 1) : value(start), factor(std::exp(-1.0f / (tau * kFs))) {}
  float operator()() {
    const float v = value;
    value *= factor;
    return v;
  }
};

// sin(2 pi x) for x in cycles, to within 0.1 % (a parabola refined once): cheap enough for every sample.
float Sine(float cycles) {
  float x = cycles - std::floor(cycles + 0.5f);  // [-0.5, 0.5)
  float y = 8 * x - 16 * x * std::abs(x);
  return 0.225f * (y * std::abs(y) - y) + y;
}

std::size_t At(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kFs); }

// A hump rising from 0 to 1 and back over [0, 1].
float Hump(float x) { return x <= 0 || x >= 1 ? 0.0f : Sine(0.5f * x); }

// Attack-release envelope: linear rise over `attack`, fall over the last `release` of `length` [s].
float AttackRelease(float t, float attack, float release, float length) {
  if (t < 0 || t >= length) return 0;
  float e = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  if (release > 0 && t > length - release) e *= (length - t) / release;
  return e;
}

float Lerp(float a, float b, float x) { return a + (b - a) * x; }

// ---- Pieces shared by several recipes ----

// A short metallic click at `at`: a tick of noise and a few ringing modes.
void MetalClick(std::span<float> out, Noise& noise, float at, float pitch, float level) {
  static constexpr std::array<std::pair<float, float>, 4> kModes{{{2200, 1.0f}, {3500, 0.7f}, {5150, 0.5f}, {7300, 0.3f}}};
  const std::size_t start = At(at), end = std::min(out.size(), start + At(0.06f));
  Decay tick(0.0015f), ring(0.012f);
  Biquad high(Biquad::Kind::HighPass, 3000, 0.7f);
  for (std::size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kFs;
    float modes = 0;
    for (const auto& [freq, amp] : kModes) modes += amp * Sine(freq * pitch * t);
    out[i] += level * (0.8f * high(noise()) * tick() + 0.35f * modes * ring());
  }
}

// A dull thud at `at`: low noise and a falling low tone.
void Thud(std::span<float> out, Noise& noise, float at, float level, float tone = 80, float tau = 0.045f) {
  const std::size_t start = At(at), end = std::min(out.size(), start + At(tau * 8));
  Decay body(tau * 0.7f), low(tau), drop(0.02f);
  OnePole lp1(260), lp2(260);
  float phase = 0;
  for (std::size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kFs;
    const float attack = std::min(1.0f, t / 0.001f);
    phase += tone * (1 + 0.6f * drop()) / kFs;
    out[i] += level * attack * (1.6f * lp2(lp1(noise())) * body() + 0.7f * Sine(phase) * low());
  }
}

// A voice through formants: a buzzing source (saw and noise) at a pitch that follows `pitch(t)`, shaped by
// band-pass formants and the envelope `envelope(t)`.
struct Formant {
  float freq, gain, q;
};
void Voice(std::span<float> out, Noise& noise, float at, float length, const std::function<float(float)>& pitch,
           std::initializer_list<Formant> formants, float breath, const std::function<float(float)>& envelope,
           float roughRate = 0, float roughDepth = 0) {
  std::array<Biquad, 4> bands;
  std::array<float, 4> gains{};
  std::size_t n = 0;
  for (const Formant& f : formants) {
    if (n == bands.size()) break;
    bands[n] = Biquad(Biquad::Kind::BandPass, f.freq, f.q);
    gains[n++] = f.gain;
  }
  OnePole jitter(12);
  const std::size_t start = At(at), end = std::min(out.size(), start + At(length));
  float phase = 0;
  for (std::size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kFs;
    const float f0 = pitch(t) * (1 + 0.04f * jitter(noise()));
    phase += f0 / kFs;
    if (phase >= 1) phase -= std::floor(phase);
    const float buzz = 2 * phase - 1;
    const float source = (1 - breath) * buzz + breath * noise();
    float y = 0;
    for (std::size_t k = 0; k < n; ++k) y += gains[k] * bands[k](source);
    const float rough = roughDepth > 0 ? 1 - roughDepth * (0.5f + 0.5f * Sine(roughRate * t)) : 1.0f;
    out[i] += y * envelope(t) * rough;
  }
}

// A tone with a few harmonics and an exponential decay (chimes, plucks). Each harmonic runs as a
// two-term recursion (s[n] = 2 cos(w) s[n-1] - s[n-2]), far cheaper than a sine per sample.
void Bell(std::span<float> out, float at, float freq, float tau, float level, std::size_t wrap = 0) {
  const std::size_t start = At(at), length = At(tau * 5);  // to -43 dB
  struct Partial {
    float k, s1, s2, amp;
  };
  std::array<Partial, 3> partials{};
  const float amps[] = {1.0f, 0.3f, 0.1f};
  for (std::size_t h = 0; h < partials.size(); ++h) {
    const float w = kTwoPi * freq * static_cast<float>(h + 1) / kFs;
    partials[h] = {2 * std::cos(w), 0.0f, -std::sin(w), amps[h]};  // s[-1] = 0, s[-2] = sin(-w)
  }
  Decay env(tau);
  const auto attack = static_cast<float>(At(0.004f));
  std::size_t i = wrap ? start % wrap : start;
  for (std::size_t j = 0; j < length; ++j, ++i) {
    if (wrap && i == wrap) i = 0;
    else if (!wrap && i >= out.size()) break;
    float y = 0;
    for (Partial& p : partials) {
      const float s0 = p.k * p.s1 - p.s2;
      p.s2 = p.s1;
      p.s1 = s0;
      y += p.amp * s0;
    }
    out[i] += level * std::min(1.0f, static_cast<float>(j) / attack) * env() * y;
  }
}

// Makes a looped clip seamless: `buffer` holds the clip and then `fade` samples of what follows its end;
// those are cross-faded (equal power, for noise) into its start, and `buffer` is cut to the clip.
void CrossFadeLoop(std::vector<float>& buffer, std::size_t length) {
  const std::size_t fade = buffer.size() - length;
  for (std::size_t i = 0; i < fade; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * std::numbers::pi_v<float> / 2;
    buffer[i] = buffer[i] * std::sin(x) + buffer[length + i] * std::cos(x);
  }
  buffer.resize(length);
}

// ---- Recipes ----

// Rifle shot: a sharp crack, a low thump and a long rumbling tail with two echoes; heavier with `heavy`
// [0..1].
void Shot(std::span<float> out, Noise& noise, float heavy) {
  std::vector<float> direct(std::min(out.size(), At(0.4f)), 0.0f);
  Biquad high(Biquad::Kind::HighPass, 1800, 0.7f);
  OnePole bodyLp(1400), bodyLp2(1400);
  Decay crack(0.006f), body(0.05f + 0.02f * heavy);
  for (std::size_t i = 0; i < direct.size(); ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.0003f * kFs));
    direct[i] = attack * (1.0f * high(noise()) * crack() + 0.9f * bodyLp2(bodyLp(noise())) * body());
  }
  const float tone0 = 170, tone1 = 58 - 14 * heavy;
  const float thumpTau = 0.08f + 0.05f * heavy, tailTau = 0.17f + 0.05f * heavy;
  Decay thump(thumpTau), tail(tailTau), drop(0.03f);
  OnePole tailLp(520 - 160 * heavy), tailLp2(520 - 160 * heavy), echoLp(900);
  float phase = 0;
  const std::size_t echo1 = At(0.11f), echo2 = At(0.24f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kFs;
    phase += (tone1 + (tone0 - tone1) * drop()) / kFs;
    const float swell = std::min(1.0f, t / 0.02f);
    float y = i < direct.size() ? direct[i] : 0.0f;
    y += 1.1f * Sine(phase) * thump() * std::min(1.0f, t / 0.0008f);
    y += 1.4f * tailLp2(tailLp(noise())) * tail() * swell;
    float echoes = 0;
    if (i >= echo1 && i - echo1 < direct.size()) echoes += 0.3f * direct[i - echo1];
    if (i >= echo2 && i - echo2 < direct.size()) echoes += 0.15f * direct[i - echo2];
    out[i] = y + echoLp(echoes);
  }
}

// Bolt: drawn back and pushed home, two metallic clicks with a short slide between.
void Bolt(std::span<float> out, Noise& noise, float variant) {
  const float pitch = 1.1f - 0.2f * variant, gap = 0.24f + 0.06f * variant;
  MetalClick(out, noise, 0.03f, pitch, 0.8f);
  Biquad band(Biquad::Kind::BandPass, 1600 * pitch, 1.2f);
  const std::size_t a = At(0.06f), b = std::min(out.size(), At(0.03f + gap));
  for (std::size_t i = a; i < b; ++i) out[i] += 0.25f * band(noise()) * Hump(static_cast<float>(i - a) / static_cast<float>(b - a));
  MetalClick(out, noise, 0.03f + gap, pitch * 0.85f, 1.0f);
}

// Reload: the magazine slides in, then clicks home.
void Reload(std::span<float> out, Noise& noise) {
  Biquad band;
  const std::size_t a = At(0.04f), b = std::min(out.size(), At(0.42f));
  for (std::size_t i = a; i < b; ++i) {
    const float x = static_cast<float>(i - a) / static_cast<float>(At(0.38f));
    if ((i - a) % 32 == 0) band.Set(Biquad::Kind::BandPass, Lerp(900, 2600, x), 1.4f);
    out[i] += 0.5f * band(noise()) * Hump(x);
  }
  MetalClick(out, noise, 0.48f, 0.8f, 1.0f);
  MetalClick(out, noise, 0.6f, 1.0f, 0.5f);
}

// Interface click: a 10 ms tick.
void Click(std::span<float> out, Noise& noise) {
  const std::size_t n = std::min(out.size(), At(0.01f));
  Decay env(0.0025f);
  Biquad high(Biquad::Kind::HighPass, 2000, 0.7f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kFs;
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    out[i] = fade * env() * (Sine(2800 * t) + 0.4f * high(noise()));
  }
}

// Scope zoom: the ring turning, small ticks over a faint mechanical hiss.
void Zoom(std::span<float> out, Noise& noise) {
  Biquad band(Biquad::Kind::BandPass, 2400, 2.0f);
  const std::size_t n = std::min(out.size(), At(0.22f));
  for (std::size_t i = 0; i < n; ++i) out[i] += 0.12f * band(noise()) * Hump(static_cast<float>(i) / static_cast<float>(n));
  for (int k = 0; k < 5; ++k) MetalClick(out, noise, 0.01f + 0.04f * static_cast<float>(k), 1.5f, 0.35f);
}

// The bullet's flight: band-passed air, its pitch rising and falling as it passes.
void Whoosh(std::span<float> out, Noise& noise) {
  Biquad band;
  const float length = static_cast<float>(out.size()) / kFs;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(out.size());
    if (i % 32 == 0) band.Set(Biquad::Kind::BandPass, 600 + 1800 * Hump(std::min(1.0f, x * 1.2f)), 1.5f);
    const float hump = Hump(x);
    const float env = hump * hump * AttackRelease(x * length, 0.0f, 0.01f, length);
    out[i] = band(noise()) * env;
  }
}

// A charging animal: hooves drumming nearer and faster over a low, tense drone.
void Tense(std::span<float> out, Noise& noise) {
  const float length = static_cast<float>(out.size()) / kFs;
  float t = 0.05f, gap = 0.42f;
  for (int step = 0; t < length - 0.1f; ++step) {
    const float nearer = std::min(1.0f, 0.35f + t / 3.0f);
    Thud(out, noise, t, 0.9f * nearer, 65, 0.035f);
    t += step % 2 == 0 ? gap * 0.35f : gap * 0.65f;  // a gallop: hooves in pairs
    gap = std::max(0.24f, gap * 0.94f);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float s = static_cast<float>(i) / kFs;
    const float swell = AttackRelease(s, 1.0f, 0.4f, length) * (0.75f + 0.25f * Sine(1.5f * s));
    out[i] += 0.22f * swell * (Sine(55 * s) + 0.6f * Sine(82.5f * s + 0.16f));
  }
}

void DeerBleat(std::span<float> out, Noise& noise) {
  const float length = 0.55f;
  Voice(out, noise, 0, length,
        [](float t) { return Lerp(390, 330, t / 0.55f) * (1 + 0.03f * Sine(7 * t)); },
        {{700, 1.0f, 5}, {1500, 0.6f, 6}, {2600, 0.3f, 7}}, 0.15f,
        [=](float t) { return AttackRelease(t, 0.04f, 0.18f, length); });
}

void BoarGrunt(std::span<float> out, Noise& noise) {
  for (const auto& grunt : {std::pair{0.0f, 0.22f}, std::pair{0.3f, 0.32f}}) {
    const float at = grunt.first, length = grunt.second;  // plain names: lambdas capture them
    Voice(out, noise, at, length, [=](float t) { return Lerp(98, 78, t / length); },
          {{300, 1.0f, 3}, {750, 0.6f, 4}, {1800, 0.2f, 5}}, 0.45f,
          [=](float t) { return AttackRelease(t, 0.02f, 0.1f, length); }, 28, 0.7f);
  }
}

// The wolf's call: a long howl gliding up, held with a waver, and falling away.
void WolfHowl(std::span<float> out, Noise& noise) {
  const float length = std::min(2.4f, static_cast<float>(out.size()) / kFs);
  Voice(out, noise, 0, length,
        [=](float t) {
          const float glide = t < 0.5f ? Lerp(320, 560, t / 0.5f) : Lerp(560, 430, (t - 0.5f) / std::max(0.1f, length - 0.5f));
          return glide * (1 + 0.015f * Sine(5 * t));
        },
        {{550, 1.0f, 6}, {1100, 0.35f, 8}}, 0.05f, [=](float t) { return AttackRelease(t, 0.15f, 0.6f, length); });
}

void BearRoar(std::span<float> out, Noise& noise) {
  const float length = std::min(1.6f, static_cast<float>(out.size()) / kFs);
  Voice(out, noise, 0, length,
        [=](float t) { return t < 0.4f * length ? Lerp(115, 150, t / (0.4f * length)) : Lerp(150, 92, (t - 0.4f * length) / (0.6f * length)); },
        {{450, 1.0f, 3}, {1000, 0.7f, 4}, {2300, 0.3f, 5}}, 0.5f,
        [=](float t) { return AttackRelease(t, 0.12f, 0.5f, length); }, 22, 0.4f);
}

void MooseCall(std::span<float> out, Noise& noise) {
  const float length = std::min(1.8f, static_cast<float>(out.size()) / kFs);
  Voice(out, noise, 0, length,
        [=](float t) { return t < 0.5f ? Lerp(160, 135, t / 0.5f) : Lerp(135, 110, (t - 0.5f) / std::max(0.1f, length - 0.5f)); },
        {{380, 1.0f, 4}, {850, 0.5f, 5}, {1900, 0.15f, 6}}, 0.15f,
        [=](float t) { return AttackRelease(t, 0.2f, 0.6f, length); });
}

void FoxBark(std::span<float> out, Noise& noise) {
  for (float at : {0.0f, 0.25f}) {
    Voice(out, noise, at, 0.15f, [](float t) { return Lerp(650, 450, t / 0.15f); },
          {{900, 1.0f, 4}, {1800, 0.6f, 5}, {3000, 0.3f, 6}}, 0.3f,
          [](float t) { return AttackRelease(t, 0.005f, 0.08f, 0.15f); });
  }
}

void RabbitSqueak(std::span<float> out, Noise& noise) {
  const float length = std::min(0.25f, static_cast<float>(out.size()) / kFs);
  Voice(out, noise, 0, length,
        [=](float t) { return t < 0.4f * length ? Lerp(1700, 2200, t / (0.4f * length)) : Lerp(2200, 1500, (t - 0.4f * length) / (0.6f * length)); },
        {{2500, 1.0f, 4}, {4000, 0.5f, 5}}, 0.2f, [=](float t) { return AttackRelease(t, 0.01f, 0.08f, length); });
}

// An upgrade bought: a rising three-note chime, its key set by the stat.
void Upgrade(std::span<float> out, std::string_view stat) {
  float base = 523.25f;  // C5
  if (stat == "Scope") base = 587.33f;
  else if (stat == "Infrared") base = 659.26f;
  else if (stat == "Accuracy") base = 783.99f;
  else if (stat != "Power") base *= std::pow(2.0f, static_cast<float>(SeedOf(stat) % 12) / 12.0f);
  const float steps[] = {0, 4, 7};
  for (int k = 0; k < 3; ++k)
    Bell(out, 0.07f * static_cast<float>(k), base * std::pow(2.0f, steps[k] / 12.0f), 0.22f, 0.6f);
}

// The menu's music: a calm loop of four chords (A minor, F, C, G), a soft pad under a plucked arpeggio
// and a low root; notes ringing past the end come round into the start.
void MenuMusic(std::span<float> out) {
  static constexpr std::array<std::array<float, 3>, 4> kChords{{
      {220.00f, 261.63f, 329.63f},  // A minor
      {174.61f, 220.00f, 261.63f},  // F
      {261.63f, 329.63f, 392.00f},  // C
      {196.00f, 246.94f, 293.66f},  // G
  }};
  const std::size_t n = out.size();
  const float length = static_cast<float>(n) / kFs, chordLength = length / 4;
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    const float at = chordLength * static_cast<float>(c);
    const float padLength = chordLength + 1.2f;
    const std::size_t start = At(at), count = At(padLength);
    std::array<float, 6> phase{}, increment{};
    for (std::size_t v = 0; v < 6; ++v) increment[v] = kChords[c][v / 2] * (v % 2 ? 1.003f : 0.997f) / kFs;
    const float rootIncrement = kChords[c][0] / 2 / kFs;
    OnePole lp1(900), lp2(900);
    float rootPhase = 0;
    std::size_t i = start % n;
    for (std::size_t j = 0; j < count; ++j, ++i) {
      if (i == n) i = 0;
      float saw = 0;
      for (std::size_t v = 0; v < 6; ++v) {
        phase[v] += increment[v];
        if (phase[v] >= 1) phase[v] -= 1;
        saw += 2 * phase[v] - 1;
      }
      rootPhase += rootIncrement;
      if (rootPhase >= 1) rootPhase -= 1;
      const float env = AttackRelease(static_cast<float>(j) / kFs, 0.8f, 1.2f, padLength);
      out[i] += env * (0.08f * lp2(lp1(saw)) + 0.125f * Sine(rootPhase));
    }
    const float step = chordLength / 8;
    for (int k = 0; k < 8; ++k) {
      static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      const float freq = kChords[c][static_cast<std::size_t>(kPattern[k])] * (k >= 4 ? 2.0f : 1.0f) * 2;
      Bell(out, at + step * static_cast<float>(k), freq, 0.3f, 0.12f, n);
    }
  }
}

// Wind: noise through a band that wanders slowly; every slow motion repeats with the loop.
void Wind(std::span<float> out, Noise& noise) {
  const std::size_t length = out.size(), fade = std::min<std::size_t>(length / 4, At(0.2f));
  std::vector<float> buffer(length + fade, 0.0f);
  const float period = static_cast<float>(length) / kFs;
  auto slow = [&](float t, float phase) {
    const float x = t / period;
    return 0.5f * Sine(x + phase) + 0.3f * Sine(2 * x + 2 * phase) + 0.2f * Sine(3 * x + 1.3f * phase);
  };
  Biquad band;
  OnePole rumble1(120), rumble2(120);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const float t = static_cast<float>(i) / kFs;
    if (i % 64 == 0) band.Set(Biquad::Kind::BandPass, 380 + 240 * slow(t, 0.0f), 0.8f);
    const float gust = 0.6f + 0.4f * slow(t, 0.32f);
    buffer[i] = gust * (band(noise()) + 1.5f * rumble2(rumble1(noise())));
  }
  CrossFadeLoop(buffer, length);
  std::copy(buffer.begin(), buffer.end(), out.begin());
}

// A bird's phrase: a few quick chirps, each a fast sweep with a trill.
void Birds(std::span<float> out, Noise& noise) {
  const float length = static_cast<float>(out.size()) / kFs;
  float t = 0.05f;
  while (t < length - 0.2f) {
    const float dur = noise.Range(0.05f, 0.13f), from = noise.Range(2800, 4200), to = noise.Range(3500, 6000);
    const float trill = noise.Range(35, 60);
    const std::size_t start = At(t), count = std::min(out.size() - start, At(dur));
    float phase = 0;
    for (std::size_t j = 0; j < count; ++j) {
      const float x = static_cast<float>(j) / static_cast<float>(At(dur));
      phase += Lerp(from, to, x) / kFs;
      const float am = 0.6f + 0.4f * Sine(trill * static_cast<float>(j) / kFs);
      out[start + j] += Hump(x) * am * Sine(phase);
    }
    t += dur + noise.Range(0.04f, 0.35f);
  }
}

// Crickets at night: three insects, each chirping pulse trains of its own pitch and pace; the paces fit
// the loop so it repeats without a seam.
void Crickets(std::span<float> out) {
  struct Cricket {
    float pitch, level;
    int chirps;  // per loop
    float offset;
  };
  static constexpr Cricket kCrickets[] = {{4300, 1.0f, 7, 0.0f}, {4750, 0.6f, 9, 0.13f}, {5150, 0.4f, 5, 0.31f}};
  const std::size_t n = out.size();
  const float length = static_cast<float>(n) / kFs;
  for (const Cricket& c : kCrickets) {
    const float every = length / static_cast<float>(c.chirps);
    for (int k = 0; k < c.chirps; ++k) {
      for (int pulse = 0; pulse < 3; ++pulse) {
        const std::size_t start = At(c.offset + every * static_cast<float>(k) + 0.03f * static_cast<float>(pulse));
        const std::size_t count = At(0.014f);
        for (std::size_t j = 0; j < count; ++j) {
          const float t = static_cast<float>(j) / kFs;
          out[(start + j) % n] += c.level * Hump(static_cast<float>(j) / static_cast<float>(count)) * Sine(c.pitch * t);
        }
      }
    }
  }
}

// The number after `prefix` in `name` ("shot_3" -> 3), or 0 when `name` is not prefix + a number >= 1.
int Numbered(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return 0;
  int n = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && end == last && n >= 1 ? n : 0;
}

// How heavy the n-th gun sounds [0..1]: later guns in the shop are bigger.
float Heaviness(int n) { return std::clamp(static_cast<float>(n - 1) / 9.0f, 0.0f, 1.0f); }

using Recipe = void (*)(std::span<float>, Noise&);
struct Named {
  std::string_view name;
  Recipe recipe;
  float level;  // peak [<= kPeak]
};
constexpr Named kFixed[] = {
    {"reload", Reload, 0.6f},
    {"impact", [](std::span<float> o, Noise& r) { Thud(o, r, 0, 1.0f); }, 0.7f},
    {"click", Click, 0.4f},
    {"zoom", Zoom, 0.35f},
    {"whoosh", Whoosh, 0.5f},
    {"tense", Tense, 0.6f},
    {"deer_bleat", DeerBleat, 0.8f},
    {"boar_grunt", BoarGrunt, 0.8f},
    {"wolf_growl", WolfHowl, 0.8f},
    {"bear_roar", BearRoar, 0.85f},
    {"moose_call", MooseCall, 0.8f},
    {"fox_bark", FoxBark, 0.7f},
    {"rabbit_squeak", RabbitSqueak, 0.6f},
    {"menu_music", [](std::span<float> o, Noise&) { MenuMusic(o); }, 0.4f},
    {"wind", Wind, 0.3f},
    {"birds", Birds, 0.35f},
    {"crickets", [](std::span<float> o, Noise&) { Crickets(o); }, 0.2f},
};

const Named* FindFixed(std::string_view name) {
  for (const Named& n : kFixed)
    if (n.name == name) return &n;
  return nullptr;
}

constexpr std::string_view kUpgrade = "upgrade_";

void Normalise(std::span<float> out, float level) {
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  if (peak <= 0 || !std::isfinite(peak)) return;
  const float scale = std::min(level, kPeak) / peak;
  for (float& v : out) v *= scale;
}

}  // namespace

bool Synthesiser::Knows(std::string_view clip) {
  return FindFixed(clip) || Numbered(clip, "shot_") || Numbered(clip, "bolt_") ||
         (clip.starts_with(kUpgrade) && clip.size() > kUpgrade.size());
}

bool Synthesiser::IsMusic(std::string_view clip) { return clip == "menu_music" || clip == "tense"; }

bool Synthesiser::IsSeamless(std::string_view clip) {
  return clip == "menu_music" || clip == "wind" || clip == "crickets";
}

bool Synthesiser::Render(std::string_view clip, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (out.empty()) return Knows(clip);
  Noise noise{SeedOf(clip)};
  float level = kPeak;
  if (const Named* fixed = FindFixed(clip)) {
    fixed->recipe(out, noise);
    level = fixed->level;
  } else if (int shot = Numbered(clip, "shot_")) {
    Shot(out, noise, Heaviness(shot));
  } else if (int bolt = Numbered(clip, "bolt_")) {
    Bolt(out, noise, Heaviness(bolt));
    level = 0.55f;
  } else if (clip.starts_with(kUpgrade) && clip.size() > kUpgrade.size()) {
    Upgrade(out, clip.substr(kUpgrade.size()));
    level = 0.5f;
  } else {
    return false;
  }
  if (!IsSeamless(clip)) {
    // A clip cut short by its length ends in a short fade rather than a click.
    const std::size_t fade = std::min(out.size(), At(0.005f));
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  Normalise(out, level);
  return true;
}

std::vector<std::string> Synthesiser::GameClips(int guns) {
  std::vector<std::string> clips;
  for (int g = 1; g <= guns; ++g) {
    clips.push_back("shot_" + std::to_string(g));
    clips.push_back("bolt_" + std::to_string(g));
  }
  for (const Named& n : kFixed) clips.emplace_back(n.name);
  for (const char* stat : {"Power", "Scope", "Infrared", "Accuracy"}) clips.push_back(std::string(kUpgrade) + stat);
  return clips;
}

}  // namespace hunt::audio
