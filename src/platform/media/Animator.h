#pragma once
// The animation state machine of a model (animals, the gun, UI banners), headless: it keeps the
// parameters the game sets and records every request in order, so tests and the driver can see what
// the game asked for; the front end (or a test) plays states and consumes triggers.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace hunt {

class Animator : public Component {
  HUNT_COMPONENT(Animator)

 public:
  // One request of the game, in the order made.
  struct Call {
    enum class Kind { SetBool, SetFloat, SetInteger, SetTrigger, ResetTrigger, Play, SetSpeed };
    Kind kind;
    std::string name;    // parameter or state name ("" for SetSpeed)
    double value = 0;    // bool as 0/1, the int or float set, the speed; 0 for triggers and Play
    double time = 0;     // Time::time() when asked [s]
    std::int64_t frame = 0;
  };
  // Calls kept in history(); older ones are dropped first (callCount keeps counting).
  static constexpr std::size_t kHistoryLimit = 1024;
  // The request's name as written in code ("SetTrigger").
  static std::string_view KindName(Call::Kind kind);

  // Parameters by name; reading one never set gives false / 0.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // A trigger stays set until ResetTrigger or until the state machine consumes it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // The state machine's side: clears the trigger [returns true when it was set].
  bool ConsumeTrigger(const std::string& name);
  // Jumps to the state `stateName` at once.
  void Play(const std::string& stateName);
  // The state last asked for by Play ("" before any).
  const std::string& currentState() const { return currentState_; }
  // Playback speed [factor; 1 normal, 0 frozen].
  float speed() const { return speed_; }
  void SetSpeed(float speed);

  // The last requests, oldest first [at most kHistoryLimit].
  const std::deque<Call>& history() const { return history_; }
  // Requests made since the animator was made or the history cleared [>= 0].
  std::int64_t callCount() const { return callCount_; }
  // Forgets the recorded requests and sets callCount to 0.
  void ClearHistory();

 private:
  void Record(Call::Kind kind, std::string name, double value);

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> integers_;
  std::set<std::string, std::less<>> triggers_;
  std::string currentState_;
  float speed_ = 1;
  std::deque<Call> history_;
  std::int64_t callCount_ = 0;
};

}  // namespace hunt
