#pragma once
// The real-time mixer: a fixed set of voices, each one clip playing at a left/right gain, summed into
// interleaved stereo at 48 kHz and held under full scale by a soft limiter.
//
// Two threads meet here. The main thread stages commands (Start, Set, Stop) and publishes them once a
// frame with Flush; the device's thread (or a test) calls Mix, which takes what was published under a
// lock held only to swap two vectors, so neither side ever waits on the other's work. Pause is an atomic
// flag, seen by the next Mix. Nothing in Mix allocates.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace hunt::audio {

struct SoundClip;

struct Gains {
  float left = 0, right = 0;
  bool operator==(const Gains&) const = default;
};

class Mixer {
 public:
  static constexpr int kVoices = 64;
  // Full scale the limiter holds the output under [0..1].
  static constexpr float kCeiling = 0.9f;
  // Where the limiter starts to bend the level down [0..kCeiling].
  static constexpr float kKnee = 0.6f;

  // ---- Main thread: staged, then published by Flush ----
  // Starts `clip` from its beginning on a new voice `voice` [voice > 0, unique; clip outlives the mixer].
  // With every voice busy, the oldest one-shot (else the oldest voice) gives way.
  void Start(std::uint32_t voice, const SoundClip* clip, Gains gains, bool loop);
  // New gains (glided over a few milliseconds) and loop flag of a playing voice; ignored once it ended.
  void Set(std::uint32_t voice, Gains gains, bool loop);
  // Fades a voice out over a few milliseconds and frees it.
  void Stop(std::uint32_t voice);
  // Hands the staged commands to the next Mix.
  void Flush();
  // Holds every voice where it is and outputs silence while true (seen by the next Mix).
  void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }

  // ---- Device thread ----
  // Writes `frames` stereo frames [interleaved left, right; each in [-kCeiling, kCeiling]].
  void Mix(float* interleavedStereo, int frames);
  // Voices sounding after the last Mix.
  int activeVoices() const { return active_.load(std::memory_order_relaxed); }

 private:
  struct Command {
    enum class Kind : std::uint8_t { Start, Set, Stop } kind;
    std::uint32_t voice;
    const SoundClip* clip;
    Gains gains;
    bool loop;
  };
  struct Voice {
    std::uint32_t id = 0;  // 0: free
    const SoundClip* clip = nullptr;
    std::size_t position = 0;
    Gains gains, target, step;
    int rampLeft = 0;  // samples until the gains reach their target
    bool loop = false;
    bool stopping = false;
    std::uint64_t started = 0;
  };

  void Apply(const Command& command);
  Voice* FindVoice(std::uint32_t id);
  Voice& FreeVoice();
  static void GlideTo(Voice& v, Gains target);

  std::vector<Command> staged_;  // main thread only
  std::mutex mutex_;
  std::vector<Command> published_;  // guarded by mutex_
  std::vector<Command> inbox_;      // device thread only
  std::array<Voice, kVoices> voices_{};
  std::uint64_t starts_ = 0;
  float envelope_ = 0;  // the limiter's peak follower
  std::atomic<bool> paused_{false};
  std::atomic<int> active_{0};
};

}  // namespace hunt::audio
