/*
 * Turns a bullet's hit into final damage for one body part and passes the result on. ReceiveHit
 * copies the incoming hit, stamps it, scales the damage, counts it, then calls the listeners and
 * lastly the score manager. Listeners sit in shared entries, so that the list can change while a
 * hit is being delivered. The suffix helpers convert between body part values and their names.
 */
#include "platform/gunkit/HitReceiver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/gunkit/ScoreManager.h"

namespace hunt {

namespace {

// The parser searches this list and takes each name from HitSuffixName, so a new suffix needs an
// entry here and a case in that switch.
constexpr HitSuffix kSuffixes[] = {HitSuffix::Body, HitSuffix::Head, HitSuffix::Heart, HitSuffix::Lungs};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, hence the cast to unsigned
           // char first.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view HitSuffixName(HitSuffix suffix) {
  switch (suffix) {
    case HitSuffix::Body: return "Body";
    case HitSuffix::Head: return "Head";
    case HitSuffix::Heart: return "Heart";
    case HitSuffix::Lungs: return "Lungs";
  }
  return {};
}

bool ParseHitSuffix(std::string_view name, HitSuffix& out) {
  for (HitSuffix s : kSuffixes) {
    if (EqualsIgnoringCase(name, HitSuffixName(s))) {
      out = s;
      return true;
    }
  }
  return false;
}

HUNT_REFLECT(HitReceiver) {
  r.Field("multiplier", &HitReceiver::multiplier)
      .Field("suffix", &HitReceiver::suffix)
      .Field("hitCount", &HitReceiver::hitCount)
      .Property("suffixName", [](HitReceiver& h) { return std::string(HitSuffixName(h.suffix)); })
      .Property("listeners", [](HitReceiver& h) { return h.listenerCount(); });
}

std::uint64_t HitReceiver::AddListener(Component& owner, Listener fn) {
  if (!fn) {
    Log::Warning("HitReceiver on '{}': an empty listener was not added", gameObject().Path());
    return 0;
  }
  auto entry = std::make_shared<Entry>();
  // Ids count up from 1, which leaves 0 free to mean that nothing was added.
  entry->id = nextId_++;
  entry->owner.Reset(&owner);
  entry->fn = std::move(fn);
  listeners_.push_back(std::move(entry));
  return listeners_.back()->id;
}

bool HitReceiver::RemoveListener(std::uint64_t id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
  if (it == listeners_.end()) return false;
  (*it)->removed = true;
  // The flag is set before the erase because a delivery in progress may hold this entry in its
  // snapshot, and there the flag is all that stops the call.
  listeners_.erase(it);
  return true;
}

int HitReceiver::listenerCount() const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) {
    return static_cast<bool>(e->owner);
  }));
}

HitInfo HitReceiver::ReceiveHit(float bulletDamage, const HitInfo& hit) {
  HitInfo out = hit;
  out.damage = 0;
  out.suffix = suffix;
  out.receiver.Reset(&gameObject());
  if (!isActiveAndEnabled()) return out;

  const double base = bulletDamage > 0 ? bulletDamage : 0.0;  // NaN gives 0
  const double scale = multiplier > 0 ? multiplier : 0.0;
  // Truncation drops the fraction: 33 x 0.5 = 16.5 gives 16.
  const double damage = std::trunc(base * scale);
  // Capped before the cast, since converting a double beyond the int range is undefined.
  out.damage = static_cast<int>(std::min<double>(damage, std::numeric_limits<int>::max()));
  if (hitCount < std::numeric_limits<int>::max()) ++hitCount;

  // Drop the listeners of owners that have died, then call the others from a snapshot.
  std::erase_if(listeners_, [](const auto& e) {
    if (e->owner) return false;
    e->removed = true;
    return true;
  });
  // Copies the pointers, not the entries: a callback stays alive if it removes itself while
  // running, and removals show up through the shared flag.
  const auto snapshot = listeners_;
  for (const auto& e : snapshot) {
    // Checked again for each entry, because an earlier listener in this loop may have removed a
    // later one or destroyed its owner.
    if (e->removed || !e->owner) continue;
    // An exception is logged and the loop goes on, so one failing listener does not keep the hit
    // from the rest.
    try {
      e->fn(out);
    } catch (const std::exception& ex) {
      Log::Error("HitReceiver on '{}': a listener failed: {}", gameObject().Path(), ex.what());
    } catch (...) {
      Log::Error("HitReceiver on '{}': a listener failed", gameObject().Path());
    }
  }

  if (ScoreManager::instance && ScoreManager::instance->isActiveAndEnabled()) ScoreManager::instance->AddHit(suffix);
  return out;
}

}  // namespace hunt
