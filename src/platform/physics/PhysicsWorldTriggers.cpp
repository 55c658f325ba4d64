// Trigger volumes: which colliders start overlapping them each step, and the OnTriggerEnter calls.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace hunt {
using namespace physics_detail;

namespace {

// What touches one trigger volume. A pair of which neither side has been made or moved since the last
// pass (and neither is simulated) overlaps as it did then: it is not tested again, and still touches
// when it touched, so a trigger laid on the terrain costs nothing after its first step.
struct TriggerContact : btCollisionWorld::ContactResultCallback {
  TriggerContact(const Entry& trigger, const TriggerPairs& before, TriggerPairs& now)
      : self(trigger), touchingBefore(before), touchingNow(now) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* o = EntryOf(proxy);
    if (!o || o == &self || o->trigger || o->children.empty()) return false;
    if (!(self.group() & o->mask()) || !(o->group() & self.mask())) return false;
    if (self.attachedKey && self.attachedKey == o->attachedKey) return false;
    if (self.settled && o->settled && !self.dynamic() && !o->dynamic()) {
      const std::pair<std::uint64_t, std::uint64_t> key{self.key, o->key};
      if (touchingBefore.contains(key)) touchingNow.insert(key);
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    const bool selfFirst = w0->getCollisionObject() == self.object.get();
    Entry* other = EntryOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    const int index = selfFirst ? index1 : index0;
    if (!other) return 0;
    for (auto& [e, i] : found) {
      if (e == other) {
        if (index >= 0 && (i < 0 || index < i)) i = index;
        return 0;
      }
    }
    found.emplace_back(other, index);
    return 0;
  }

  const Entry& self;
  const TriggerPairs& touchingBefore;
  TriggerPairs& touchingNow;
  std::vector<std::pair<Entry*, int>> found;  // each entry once, with the lowest child index seen
};

// Calls OnTriggerEnter(other) on the active, enabled components of `to`.
void SendTriggerEnter(const Ref<GameObject>& to, const Ref<GameObject>& other) {
  GameObject* g = to.get();
  if (!g || !other) return;
  std::vector<Ref<Component>> components;
  for (auto& c : g->components()) components.emplace_back(c.get());
  for (auto& r : components) {
    Component* c = r.get();
    GameObject* o = other.get();
    if (c && o && !c->destroyRequested() && c->isActiveAndEnabled()) c->OnTriggerEnter(*o);
  }
}

// The object of `c`'s Rigidbody when that is another object than `c`'s own; else null.
GameObject* BodyObjectBesides(Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
}

}  // namespace

void PhysicsWorld::Impl::DropPairs(std::uint64_t id) {
  std::erase_if(touching, [id](const auto& p) { return p.first == id || p.second == id; });
}

std::vector<TriggerEntry> PhysicsWorld::Impl::FindTriggerEntries() {
  TriggerPairs now;
  std::vector<TriggerEntry> fresh;
  for (Entry* e : Checks().triggers) {
    TriggerContact contact(*e, touching, now);
    world.contactTest(e->object.get(), contact);
    for (auto& [other, index] : contact.found) {
      const std::pair<std::uint64_t, std::uint64_t> key{e->key, other->key};
      if (!now.insert(key).second) continue;
      if (!touching.contains(key)) fresh.push_back({e->seq, other->seq, e->children.front(), other->ChildCollider(index)});
    }
  }
  touching = std::move(now);
  for (Entry* e : unsettled) e->settled = true;
  unsettled.clear();
  std::sort(fresh.begin(), fresh.end(), [](const TriggerEntry& a, const TriggerEntry& b) {
    return std::pair(a.triggerSeq, a.otherSeq) < std::pair(b.triggerSeq, b.otherSeq);
  });
  return fresh;
}

void PhysicsWorld::Impl::Fire(const std::vector<TriggerEntry>& fresh) {
  for (const TriggerEntry& f : fresh) {
    Collider* t = f.trigger.get();
    Collider* o = f.other.get();
    if (!t || !o || !t->inWorld() || !o->inWorld()) continue;
    const Ref<GameObject> tg(&t->gameObject()), og(&o->gameObject());
    const Ref<GameObject> tb(BodyObjectBesides(*t)), ob(BodyObjectBesides(*o));
    SendTriggerEnter(tg, og);
    SendTriggerEnter(tb, og);
    SendTriggerEnter(og, tg);
    SendTriggerEnter(ob, tg);
  }
}

}  // namespace hunt
