/*
 * Tracks one current clip by name together with a position that Update advances; an empty name
 * means nothing is playing. Play and CrossFade both go through Begin, which records the request
 * and then switches if the clip exists. The clip is looked up by name on every use, so AddClip may
 * grow or change the list while one plays.
 */
#include "platform/media/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

HUNT_REFLECT(Animation) {
  // The casts pick one of the two Play overloads, whose address would otherwise be ambiguous.
  r.Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Property("isPlaying", [](Animation& a) { return a.isPlaying(); })
      .Property("currentClip", [](Animation& a) { return a.currentClip(); })
      .Property("time", [](Animation& a) { return a.time(); })
      .Op("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Op("CrossFade", &Animation::CrossFade)
      .Op("Stop", &Animation::Stop);
}

bool Animation::AddClip(std::string name, float length, bool loop) {
  // The negated comparison also refuses NaN. A zero length would make the fmod in Update yield
  // NaN.
  if (name.empty() || !(length > 0) || !std::isfinite(length)) {
    Log::Error("Animation {}: clip \"{}\" of length {} refused (needs a name and a length > 0 s)",
               gameObject().Path(), name, length);
    return false;
  }
  for (Clip& c : clips_) {
    // Replacing in place keeps the clip order, and a playing clip of this name takes the new
    // length and loop flag at its next Update.
    if (c.name == name) {
      c.length = length;
      c.loop = loop;
      return true;
    }
  }
  clips_.push_back({std::move(name), length, loop});
  return true;
}

bool Animation::HasClip(const std::string& name) const { return FindClip(name) != nullptr; }

const Animation::Clip* Animation::FindClip(const std::string& name) const {
  for (const Clip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

void Animation::Record(Call::Kind kind, std::string name, float fade, bool found) {
  history_.push_back({kind, std::move(name), fade, found, Time::time()});
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

bool Animation::Begin(Call::Kind kind, const std::string& name, float fade) {
  const bool found = FindClip(name) != nullptr;
  // Recorded before the check, so a failed request still shows in the history while the current
  // clip plays on.
  Record(kind, name, fade, found);
  if (!found) {
    Log::Warning("Animation {}: no clip \"{}\" to play", gameObject().Path(), name);
    return false;
  }
  current_ = name;
  time_ = 0;
  startFrame_ = Time::frameCount();
  return true;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) { return Begin(Call::Kind::Play, name, 0); }

bool Animation::CrossFade(const std::string& name, float fadeLength) {
  // Turns NaN as well as negative lengths into 0.
  if (!(fadeLength >= 0)) fadeLength = 0;
  return Begin(Call::Kind::CrossFade, name, fadeLength);
}

void Animation::Stop() {
  Record(Call::Kind::Stop, "", 0, true);
  current_.clear();
  time_ = 0;
}

void Animation::OnEnable() {
  // A clip left unfinished when the component was disabled carries on from its position instead of
  // restarting.
  if (playAutomatically && !clip.empty() && !isPlaying()) Play();
}

void Animation::Update() {
  // Time starts counting on the frame after Begin, so the position does not depend on whether
  // Begin ran before or after this frame's Update.
  if (current_.empty() || Time::frameCount() == startFrame_) return;
  const Clip* c = FindClip(current_);
  if (!c) {
    current_.clear();
    time_ = 0;
    return;
  }
  time_ += Time::deltaTime();
  if (time_ < c->length) return;
  if (c->loop) {
    // Keeps the overshoot so that loops do not drift: with a 1 s clip, 0.9 s plus a 0.25 s step
    // gives 1.15 and continues at 0.15. A step spanning several lengths wraps correctly too.
    time_ = std::fmod(time_, c->length);
  } else {
    current_.clear();
    time_ = 0;
  }
}

}  // namespace hunt
