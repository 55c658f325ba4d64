#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/audio/Synthesiser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"

namespace hunt {

namespace {

constexpr float kWindLevel = 0.45f, kCricketsLevel = 0.5f, kBirdsLevel = 0.4f;
// Gains closer than this to the last sent are not sent again.
constexpr float kGainEpsilon = 1e-4f;

void Callback(void* user, Uint8* stream, int bytes) {
  static_cast<AudioSystem*>(user)->Mix(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(2 * sizeof(float)));
}

bool Differs(audio::Gains a, audio::Gains b) {
  return std::abs(a.left - b.left) > kGainEpsilon || std::abs(a.right - b.right) > kGainEpsilon;
}

// Centre pan (0) keeps both sides at full; a sound hard right (1) is silent on the left.
audio::Gains Panned(float gain, float pan) {
  return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

}  // namespace

struct AudioSystem::Listener {
  bool present = false;
  Vector3 position;
  Vector3 right = Vector3::right();
};

// The bank starts empty: each clip is made the first time something plays it, so a run holds only the
// sounds it has played (a level's few, not every gun's and animal's).
AudioSystem::AudioSystem() : bank_({}), lastFrameClock_(AudioListener::audioTime()) {}

AudioSystem::~AudioSystem() { CloseDevice(); }

bool AudioSystem::OpenDevice(std::string& error) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = audio::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms a callback
  want.callback = Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, the mixer always makes 48 kHz stereo float.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = id;
  SDL_PauseAudioDevice(id, 0);
  Log::Info("Audio: output opened on \"{}\" ({} Hz, {} frames a callback)", SDL_GetCurrentAudioDriver(),
            have.freq, have.samples);
  return true;
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void AudioSystem::SetChannelKeys(std::string soundOffKey, std::string musicOffKey) {
  soundOffKey_ = std::move(soundOffKey);
  musicOffKey_ = std::move(musicOffKey);
}

bool AudioSystem::ChannelOn(const audio::SoundClip& clip) const { return clip.music ? musicOn_ : soundOn_; }

audio::Gains AudioSystem::GainsOf(const AudioSource& source, const audio::SoundClip& clip, float scale,
                                  const Listener& listener) const {
  if (source.mute || !ChannelOn(clip)) return {};
  float gain = AudioListener::volume() * source.volume() * scale;
  float pan = 0;
  const float blend = std::isfinite(source.spatialBlend) ? std::clamp(source.spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (blend > 0) {
    const Vector3 offset = source.transform().position() - listener.position;
    const float distance = offset.magnitude();
    const float nearest = source.minDistance > 0 ? source.minDistance : 1.0f;
    const float farthest = std::max(nearest, source.maxDistance);
    const float falloff = nearest / std::clamp(distance, nearest, farthest);
    gain *= 1 + (falloff - 1) * blend;
    if (distance > 1e-4f) pan = blend * std::clamp(Vector3::Dot(offset * (1 / distance), listener.right), -1.0f, 1.0f);
  }
  return Panned(gain, pan);
}

void AudioSystem::Begin(Tracked& t, const std::string& clip, float scale, bool main, double at) {
  if (const audio::SoundClip* sound = bank_.Get(clip)) t.playing.push_back({++nextVoice_, sound, at, scale, main});
}

void AudioSystem::Visit(AudioSource& source, const Listener& listener, double now) {
  auto [it, fresh] = tracked_.try_emplace(source.id());
  Tracked& t = it->second;
  if (fresh) t.source = &source;
  t.frame = frame_;

  if (source.lastSerial() > t.handled) {
    const std::uint64_t stop = source.stopSerial();
    if (stop > t.handled) {  // everything that played before the stop is cut off
      for (const Playing& p : t.playing)
        if (p.begun) mixer_.Stop(p.voice);
      t.playing.clear();
    }
    for (const AudioSource::Call& call : source.history()) {
      if (call.serial <= std::max(t.handled, stop) || !call.played) continue;
      // A source seen for the first time may carry the requests of the object it was copied from.
      if (fresh && call.time < lastFrameClock_) continue;
      switch (call.kind) {
        case AudioSource::Call::Kind::Play:
          std::erase_if(t.playing, [&](const Playing& p) {
            if (p.main && p.begun) mixer_.Stop(p.voice);
            return p.main;
          });
          Begin(t, call.clip, 1, true, call.time);
          break;
        case AudioSource::Call::Kind::PlayOneShot: Begin(t, call.clip, call.volume, false, call.time); break;
        case AudioSource::Call::Kind::Stop: break;  // its stop serial did the work
      }
    }
    t.handled = source.lastSerial();
  }

  std::erase_if(t.playing, [&](Playing& p) {
    const double length = static_cast<double>(p.clip->samples.size()) / audio::kSampleRate;
    const bool loop = p.main && source.loop;
    if (!loop && now - p.started >= length) {
      // Over by the audio clock: the source no longer reports it playing, so neither does the speaker.
      if (p.begun) mixer_.Stop(p.voice);
      return true;
    }
    const audio::Gains gains = GainsOf(source, *p.clip, p.scale, listener);
    if (!p.begun) {
      mixer_.Start(p.voice, p.clip, gains, loop);
      p.begun = true;
    } else if (Differs(gains, p.sent) || loop != p.loop) {
      mixer_.Set(p.voice, gains, loop);
    }
    p.sent = gains;
    p.loop = loop;
    return false;
  });
}

void AudioSystem::Ambience(bool inLevel, double now) {
  auto rng = [this](float lo, float hi) {  // xorshift32
    ambienceNoise_ ^= ambienceNoise_ << 13;
    ambienceNoise_ ^= ambienceNoise_ >> 17;
    ambienceNoise_ ^= ambienceNoise_ << 5;
    return lo + (hi - lo) * static_cast<float>(ambienceNoise_ >> 8) / static_cast<float>(1u << 24);
  };
  const float gain = soundOn_ ? AudioListener::volume() * ambienceVolume_ : 0.0f;
  auto bed = [&](std::uint32_t& voice, const char* clip, bool wanted, float level) {
    if (!wanted) {
      if (voice) mixer_.Stop(voice);
      voice = 0;
      return;
    }
    const audio::Gains gains{gain * level, gain * level};
    if (voice) {
      mixer_.Set(voice, gains, true);
    } else if (const audio::SoundClip* sound = bank_.Get(clip)) {
      voice = ++nextVoice_;
      mixer_.Start(voice, sound, gains, true);
    }
  };
  bed(wind_, "wind", inLevel, kWindLevel);
  bed(crickets_, "crickets", inLevel && night_, kCricketsLevel);
  if (!inLevel || night_) {
    if (birds_) mixer_.Stop(birds_);
    birds_ = 0;
    nextBirds_ = now + rng(2, 6);
    return;
  }
  if (now < nextBirds_) return;
  nextBirds_ = now + rng(5, 14);
  if (const audio::SoundClip* birds = bank_.Get("birds")) {
    birds_ = ++nextVoice_;
    mixer_.Start(birds_, birds, Panned(gain * kBirdsLevel * rng(0.5f, 1.0f), rng(-0.8f, 0.8f)), false);
  }
}

void AudioSystem::Render() {
  ++frame_;
  const double now = AudioListener::audioTime();
  mixer_.SetPaused(AudioListener::pause());
  soundOn_ = soundOffKey_.empty() || PlayerPrefs::GetInt(soundOffKey_) != 1;
  musicOn_ = musicOffKey_.empty() || PlayerPrefs::GetInt(musicOffKey_) != 1;

  // One walk over the live objects: the first active listener, and every active, enabled source.
  Listener listener;
  std::vector<AudioSource*>& sources = scratch_;
  sources.clear();
  for (Scene* scene : SceneManager::allScenes()) {
    for (const auto& object : scene->objects()) {
      if (object->destroyRequested() || !object->activeInHierarchy()) continue;
      for (const auto& component : object->components()) {
        if (!component->enabled() || component->destroyRequested()) continue;
        // The exact types (nothing derives from them): a type compare costs far less than a cast that
        // fails on each of a level's thousands of other components.
        const std::type_info& type = typeid(*component);
        if (type == typeid(AudioSource)) {
          sources.push_back(static_cast<AudioSource*>(component.get()));
        } else if (!listener.present && type == typeid(AudioListener)) {
          listener.present = true;
          listener.position = object->transform().position();
          listener.right = object->transform().right();
        }
      }
    }
  }
  for (AudioSource* source : sources) Visit(*source, listener, now);

  // Sources gone, disabled or deactivated since the last frame stop sounding.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    Tracked& t = it->second;
    if (t.frame == frame_ && t.source) {
      ++it;
      continue;
    }
    for (const Playing& p : t.playing)
      if (p.begun) mixer_.Stop(p.voice);
    it = tracked_.erase(it);
  }

  Ambience(listener.present, now);
  mixer_.Flush();
  lastFrameClock_ = now;
}

}  // namespace hunt
