#pragma once
// A sound emitter (gunshots, animal calls, UI clicks), headless: it keeps what is playing on the audio
// clock (AudioListener::audioTime: real time, unaffected by the time scale, held while the listener is
// paused) and records every request; the front end's audio output plays what it sees here.
//
// A clip plays for its length, read from the settings table "audio.clipLengths" ({"<clip>": seconds}),
// or 1 s for a clip not listed there. isPlaying is true while the main clip plays (forever when loop)
// or any one-shot is still sounding. Disabling the source or deactivating its object stops it all.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace hunt {

class AudioSource : public Component {
  HUNT_COMPONENT(AudioSource)

 public:
  // One request of the game, in the order made.
  struct Call {
    enum class Kind { Play, Stop, PlayOneShot };
    Kind kind;
    std::string clip;     // the clip asked for ("" for Stop)
    float volume = 0;     // the source's volume (Play), the volume scale (PlayOneShot)
    bool played = false;  // false when refused (no clip, or the source is not active and enabled)
    double time = 0;      // audio clock when asked [s]
    std::uint64_t serial = 0;  // order among this source's requests and stops [> 0]
  };
  // Calls kept in history(); older ones are dropped first.
  static constexpr std::size_t kHistoryLimit = 256;
  // Length of a clip not in the settings table [s].
  static constexpr float kDefaultClipLength = 1.0f;

  // The length of `clip` from the settings table [s, > 0; kDefaultClipLength when not listed, or listed
  // with a value that is not a positive number (with a warning)].
  static float ClipLength(std::string_view clip);

  // Source volume [0..1; clamped, NaN gives 0].
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Plays `clip` from its start (restarting it when it plays). Refused with a warning when there is no
  // clip or the source is not active and enabled.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `oneShotClip` over whatever plays, at volume() x `volumeScale` [volumeScale: >= 0; negative or
  // NaN taken as 0]. Refused as Play is.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
  // The main clip or a one-shot is sounding (muted sound counts: it plays, silently).
  bool isPlaying() const;
  // Position in the main clip [s, 0..its length; 0 when stopped].
  float time() const;

  // The last requests, oldest first [at most kHistoryLimit].
  const std::deque<Call>& history() const { return history_; }
  // Forgets the recorded requests.
  void ClearHistory() { history_.clear(); }
  // The serial of this source's newest request or stop (0: none yet). The sound output compares it with
  // the last it handled to find what is new, and stopSerial() to know when everything was cut off.
  std::uint64_t lastSerial() const { return serial_; }
  // The serial of the last time everything stopped: Stop, or the source disabled or deactivated.
  std::uint64_t stopSerial() const { return stopSerial_; }

  void OnEnable() override;
  void OnDisable() override;

  // The main clip's name, as the front end's sound bank knows it.
  std::string clip;
  bool loop = false;
  // Play the clip each time the source becomes active and enabled.
  bool playOnAwake = true;
  bool mute = false;
  // 0: heard the same wherever it is (interface, music); 1: placed in the world, quieter with distance
  // from the AudioListener and panned to its side [0..1].
  float spatialBlend = 0;
  // Distance up to which a placed sound is heard at full volume; beyond, its level falls as
  // minDistance / distance, down to the level at maxDistance [m, > 0].
  float minDistance = 1;
  float maxDistance = 500;

 private:
  bool Refuse(std::string_view what, std::string_view clipName);
  void Record(Call::Kind kind, std::string clipName, float vol, bool played);
  void Halt();

  static constexpr double kNever = 1e300;

  float volume_ = 1;
  bool playing_ = false;
  double startedAt_ = 0;   // audio clock at Play
  float length_ = 0;       // of the main clip [s]
  double oneShotsEnd_ = -kNever;  // audio clock when the last one-shot ends
  std::deque<Call> history_;
  std::uint64_t serial_ = 0;
  std::uint64_t stopSerial_ = 0;
};

}  // namespace hunt
