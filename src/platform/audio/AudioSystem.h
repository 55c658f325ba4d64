#pragma once
// The game's sound output: an engine subsystem that, once a frame (its Render phase, after every
// LateUpdate), picks up what the scene's AudioSources asked for (plays, one-shots, stops; volume, mute,
// loop, place) and hands it to the mixer, which the audio device's thread drains.
//
// It only reads the game's state, never changes it: headless runs and the driver never make one, and a
// run with one behaves exactly as a run without. Made with engine.Use<AudioSystem>(); each clip is
// synthesised (SoundBank) the first time it plays, in that frame: a few milliseconds, the menu music's
// 16 s the longest at some 16 ms.
//
// What a player hears, per voice: AudioListener volume x the source's volume (x a one-shot's scale),
// nothing when the source is muted or its channel is switched off in the settings (music for the music
// clips, sound for the rest); placed sources (spatialBlend) fall off with distance from the active
// AudioListener and pan to its left or right. AudioListener pause holds every sound and outputs silence.
// While an AudioListener is active (out in a level) an ambience plays: wind, with birds now and then by
// day and crickets at night.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

namespace hunt {

class AudioSource;

class AudioSystem final : public Subsystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Opens the default audio output (SDL audio alone, no window needed: 48 kHz stereo float; the device's
  // callback calls Mix). False with the reason in `error` when there is none; the game then runs silent.
  bool OpenDevice(std::string& error);
  // Closes the device (waits for a running callback to return). Also done by the destructor.
  void CloseDevice();
  bool deviceOpen() const { return device_ != 0; }

  // Mixes the next `frames` stereo frames [interleaved left, right]. Called by the device's thread; tests
  // call it directly, with no device open.
  void Mix(float* interleavedStereo, int frames) { mixer_.Mix(interleavedStereo, frames); }

  // The stored switches of the settings screen: keys whose stored value 1 turns the sound / the music
  // off (read from the saved progress store every frame; "" for a channel always on). Both on until set.
  void SetChannelKeys(std::string soundOffKey, std::string musicOffKey);
  // Night levels hear crickets instead of birds.
  void SetNight(bool night) { night_ = night; }
  // The ambience's share of the mix [0..1; clamped, NaN gives 0; 1 until set].
  void SetAmbienceVolume(float volume) { ambienceVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

  audio::SoundBank& bank() { return bank_; }
  const audio::Mixer& mixer() const { return mixer_; }

  void Render() override;

 private:
  struct Listener;
  struct Playing {
    std::uint32_t voice;
    const audio::SoundClip* clip;
    double started;      // audio clock [s]
    float scale;         // a one-shot's volume scale
    bool main;           // the source's own clip (else a one-shot)
    bool begun = false;  // handed to the mixer
    bool loop = false;   // as last sent
    audio::Gains sent{};
  };
  struct Tracked {
    Ref<AudioSource> source;
    std::uint64_t handled = 0;  // serial of the newest request handled
    std::uint64_t frame = 0;    // last frame it was seen active
    std::vector<Playing> playing;
  };

  void Visit(AudioSource& source, const Listener& listener, double now);
  void Begin(Tracked& t, const std::string& clip, float scale, bool main, double at);
  audio::Gains GainsOf(const AudioSource& source, const audio::SoundClip& clip, float scale,
                       const Listener& listener) const;
  bool ChannelOn(const audio::SoundClip& clip) const;
  void Ambience(bool inLevel, double now);

  audio::SoundBank bank_;
  audio::Mixer mixer_;
  std::uint32_t device_ = 0;
  std::uint32_t nextVoice_ = 0;
  std::uint64_t frame_ = 0;
  double lastFrameClock_;
  std::unordered_map<std::uint64_t, Tracked> tracked_;  // by the source's object id
  std::vector<AudioSource*> scratch_;
  std::string soundOffKey_, musicOffKey_;
  bool soundOn_ = true, musicOn_ = true;
  bool night_ = false;
  float ambienceVolume_ = 1;
  // The ambience's voices (0: not playing) and its own generator, so it never draws on the game's.
  std::uint32_t wind_ = 0, crickets_ = 0, birds_ = 0;
  double nextBirds_ = 0;
  std::uint32_t ambienceNoise_ = 0x2545F491u;
};

}  // namespace hunt
