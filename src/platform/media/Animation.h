#pragma once
// A simple clip player by name (the birds: "fly", "glide"), headless: it keeps which clip plays and for
// how long, and records every request. Clips run on game time (scaled: they hold still while the game
// is paused) and only while the component is active and enabled. A clip that does not loop stops at its
// end; CrossFade switches at once here (the fade length is recorded for the front end).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hunt {

class Animation : public Component {
  HUNT_COMPONENT(Animation)

 public:
  struct Clip {
    std::string name;
    float length = 1;  // [s, > 0]
    bool loop = false;
  };
  // One request of the game, in the order made.
  struct Call {
    enum class Kind { Play, CrossFade, Stop };
    Kind kind;
    std::string clip;    // "" for Stop
    float fade = 0;      // CrossFade's fade length [s]
    bool found = false;  // false when no clip has that name (nothing changed)
    double time = 0;     // Time::time() when asked [s]
  };
  // Calls kept in history(); older ones are dropped first.
  static constexpr std::size_t kHistoryLimit = 256;

  // Adds clip `name`, or replaces the one of that name [length: s, Limit: > 0; otherwise refused with
  // an error, returning false].
  bool AddClip(std::string name, float length, bool loop);
  // True when a clip of that name was added.
  bool HasClip(const std::string& name) const;
  // The added clips, in the order added.
  const std::vector<Clip>& clips() const { return clips_; }

  // Plays the default clip (`clip`) from its start [false when it names no added clip].
  bool Play();
  // Plays clip `name` from its start [false, with a warning, when no clip has that name].
  bool Play(const std::string& name);
  // Blends to clip `name` over `fadeLength` [s, >= 0] (headless: switches at once) [false as Play].
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  // Stops the playing clip (recorded).
  void Stop();
  // A clip is playing (a clip that does not loop stops once it has run its length).
  bool isPlaying() const { return !current_.empty(); }
  // Clip `name` is the one playing.
  bool IsPlaying(const std::string& name) const { return !current_.empty() && current_ == name; }
  // The playing clip's name ("" when none).
  const std::string& currentClip() const { return current_; }
  // Position in the playing clip [s, 0..its length].
  float time() const { return time_; }

  // The last requests, oldest first [at most kHistoryLimit].
  const std::deque<Call>& history() const { return history_; }
  // Forgets the recorded requests.
  void ClearHistory() { history_.clear(); }

  void OnEnable() override;
  void Update() override;

  // The default clip, played by Play() and on enable when playAutomatically.
  std::string clip;
  bool playAutomatically = true;

 private:
  const Clip* FindClip(const std::string& name) const;
  bool Begin(Call::Kind kind, const std::string& name, float fade);
  void Record(Call::Kind kind, std::string name, float fade, bool found);

  std::vector<Clip> clips_;
  std::string current_;
  float time_ = 0;
  std::int64_t startFrame_ = -1;  // the frame of the last Play; that frame's time is not counted
  std::deque<Call> history_;
};

}  // namespace hunt
