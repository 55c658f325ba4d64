/*
 * Holds the parameters in one container per type and logs requests, without evaluating any
 * transitions itself. Each setter changes its state and then calls Record, which stamps the
 * request with game time and frame. Triggers stay set until ResetTrigger or ConsumeTrigger removes
 * them.
 */
#include "platform/media/Animator.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Animator) {
  r.Op("SetBool", &Animator::SetBool)
      .Op("GetBool", &Animator::GetBool)
      .Op("SetFloat", &Animator::SetFloat)
      .Op("GetFloat", &Animator::GetFloat)
      .Op("SetInteger", &Animator::SetInteger)
      .Op("GetInteger", &Animator::GetInteger)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger)
      .Op("IsTriggerSet", &Animator::IsTriggerSet)
      .Op("ConsumeTrigger", &Animator::ConsumeTrigger)
      .Op("Play", &Animator::Play)
      .Property("currentState", [](Animator& a) { return a.currentState(); })
      .Property("callCount", [](Animator& a) { return a.callCount(); });
  // Writes through this accessor go by way of SetSpeed, so they are recorded like direct calls.
  FieldAccessor::Add<Animator, float>(
      "Animator", "speed", [](const Animator& a) { return a.speed(); }, [](Animator& a, float s) { a.SetSpeed(s); });
}

std::string_view Animator::KindName(Call::Kind kind) {
  switch (kind) {
    case Call::Kind::SetBool: return "SetBool";
    case Call::Kind::SetFloat: return "SetFloat";
    case Call::Kind::SetInteger: return "SetInteger";
    case Call::Kind::SetTrigger: return "SetTrigger";
    case Call::Kind::ResetTrigger: return "ResetTrigger";
    case Call::Kind::Play: return "Play";
    case Call::Kind::SetSpeed: return "SetSpeed";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void Animator::Record(Call::Kind kind, std::string name, double value) {
  history_.push_back({kind, std::move(name), value, Time::time(), Time::frameCount()});
  // One entry is added per call, so dropping one is enough to hold the limit. After 1030 requests
  // the history has the last 1024 and callCount_ is 1030.
  if (history_.size() > kHistoryLimit) history_.pop_front();
  ++callCount_;
}

void Animator::SetBool(const std::string& name, bool value) {
  // Each type has its own map, so a bool and a float of the same name do not affect each other.
  bools_[name] = value;
  Record(Call::Kind::SetBool, name, value ? 1 : 0);
}

bool Animator::GetBool(const std::string& name) const {
  // Uses find because indexing the map would add an entry for a name that was merely read.
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
  floats_[name] = value;
  Record(Call::Kind::SetFloat, name, value);
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
  integers_[name] = value;
  Record(Call::Kind::SetInteger, name, value);
}

int Animator::GetInteger(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  // Triggers do not add up: two sets before a consume leave two records but a single trigger to
  // consume.
  triggers_.insert(name);
  Record(Call::Kind::SetTrigger, name, 0);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
  // Recorded even when the trigger was not set.
  Record(Call::Kind::ResetTrigger, name, 0);
}

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

// Tests and clears in one step, so of two callers only the first gets true until the trigger is
// set again. It is not recorded, which keeps the history to the requests made of the animator.
bool Animator::ConsumeTrigger(const std::string& name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::Play(const std::string& stateName) {
  // The name is stored unchecked, and asking for the current state again still adds a record.
  currentState_ = stateName;
  Record(Call::Kind::Play, stateName, 0);
}

void Animator::SetSpeed(float speed) {
  speed_ = speed;
  Record(Call::Kind::SetSpeed, "", speed);
}

void Animator::ClearHistory() {
  // Clears only the log; parameters, set triggers, the current state and the speed stay.
  history_.clear();
  callCount_ = 0;
}

}  // namespace hunt
