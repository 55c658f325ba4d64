#pragma once
// The mark of a shootable body part and the place its hits arrive. A bullet that meets a collider
// looks for the nearest HitReceiver on that collider's object or its parents and hands it the hit;
// the receiver scales the damage by its multiplier, stamps its suffix, and tells its listeners (the
// animal's damage component). Its presence alone is what marks an object as shootable.
//
// Listeners belong to a component: a listener whose owner has been destroyed is dropped, never called.
// A copy (Instantiate) keeps the multiplier and suffix but no listeners: the copy's owners subscribe
// again when they wake. Listeners may add or remove listeners while a hit is delivered; a listener
// added during a delivery first hears the next hit.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/gunkit/HitInfo.h"

namespace hunt {

class HitReceiver : public Component {
  HUNT_COMPONENT(HitReceiver)

 public:
  using Listener = std::function<void(const HitInfo&)>;

  HitReceiver() = default;
  // A copy has no listeners and has taken no hits.
  HitReceiver(const HitReceiver& other) : Component(other), multiplier(other.multiplier), suffix(other.suffix) {}

  // Adds a listener that lives as long as `owner` [returns its id, > 0; an empty function gives 0].
  std::uint64_t AddListener(Component& owner, Listener fn);
  // Removes listener `id` [false when there is none].
  bool RemoveListener(std::uint64_t id);
  // Listeners whose owners are still alive [>= 0].
  int listenerCount() const;

  // Takes a bullet's hit: damage = trunc(bulletDamage x multiplier) [bulletDamage: >= 0; negative and
  // NaN taken as 0], the suffix stamped, then every listener called and the score manager (when the
  // scene holds one) told. Ignored while the receiver is not active and enabled [returns what was
  // delivered; damage 0 and no listener called when ignored].
  HitInfo ReceiveHit(float bulletDamage, const HitInfo& hit);

  float multiplier = 1;              // damage scale of this body part [Limit: >= 0; negative taken as 0]
  HitSuffix suffix = HitSuffix::Body;
  int hitCount = 0;                  // hits taken [>= 0]

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Listener fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  std::uint64_t nextId_ = 1;
};

}  // namespace hunt
