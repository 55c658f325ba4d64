// The entries of colliders and bodies: how they are built, rebuilt, kept up with their objects and
// taken out, the components coming and going, and a body's live state.
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SphereCollider.h"

namespace hunt {
using namespace physics_detail;

namespace {

// BuildBody raises smaller masses to this, because Bullet takes mass 0 as a body that cannot move.
constexpr float kMinMass = 0.001f;  // [kg]

// Shapes are built from the size of the scale alone: (-2, 1, 1) and (2, 1, 1) give the same
// result, so flipping a sign causes no rebuild.
Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// A collider joins the shape of the Rigidbody on its own object unless it is a trigger or terrain.
bool JoinsBody(const Collider& c) {
  const ColliderKind k = c.shape().kind;
  return !c.isTrigger && k != ColliderKind::Heightfield && k != ColliderKind::TriangleMesh;
}

// Bullet's damping is a fraction: a drag of 5 becomes 1, -1 becomes 0, and so do NaN and infinity.
float Damping(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Whether `c` is exactly the class that builds shapes of `kind`, so that ShapeNow may read it directly.
bool OwnClass(const Collider& c, ColliderKind kind) {
  // typeid compares the exact class, so a class derived from one of these gets false and ShapeNow
  // keeps to the virtual call.
  switch (kind) {
    case ColliderKind::Box: return typeid(c) == typeid(BoxCollider);
    case ColliderKind::Sphere: return typeid(c) == typeid(SphereCollider);
    case ColliderKind::Capsule: return typeid(c) == typeid(CapsuleCollider);
    default: return false;
  }
}

// The collider's shape now. The check before every step reads every collider: for the classes of this
// folder it reads the fields alone, not the collider's class record, which nothing else reads each step.
ColliderShape ShapeNow(const Collider& c, ColliderKind kind, bool ownClass) {
  // The qualified calls bypass virtual dispatch. `ownClass` must come from OwnClass for the same
  // `kind`, or the cast would be to the wrong class.
  if (ownClass) {
    switch (kind) {
      case ColliderKind::Box: return static_cast<const BoxCollider&>(c).BoxCollider::shape();
      case ColliderKind::Sphere: return static_cast<const SphereCollider&>(c).SphereCollider::shape();
      case ColliderKind::Capsule: return static_cast<const CapsuleCollider&>(c).CapsuleCollider::shape();
      default: break;
    }
  }
  return c.shape();
}

// Number of ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it.
int Depth(const GameObject& g) {
  int d = 0;
  for (const Transform* t = g.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

// Starts at the object itself and goes up, so the nearest body in the world wins; 0 when there is
// none.
std::uint64_t PhysicsWorld::Impl::AttachedKey(const GameObject& g) const {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (auto it = bodyOf.find(&t->gameObject()); it != bodyOf.end()) return it->second->id();
  return 0;
}

// Applies changed settings before the caller acts, so a push right after a change of mass uses the
// new mass. Refresh frees the old entry, hence the second lookup; an entry pointer taken earlier
// must not be used after this call.
Entry* PhysicsWorld::Impl::LiveBody(Rigidbody& rb) {
  Entry* e = BodyEntry(rb);
  if (e && BodySettings::Of(rb) != e->settings) {
    Refresh(*e->owner);
    e = BodyEntry(rb);
  }
  return e;
}

// Records the scale, layer, fields and pose the shape is built from; SyncShapes and SyncPoses
// compare against them later. `built` gets every part but `children` only those AddTo accepted, so
// a part without a shape is still watched for changes.
void PhysicsWorld::Impl::FillShape(Entry& e) {
  e.scale = AbsScale(e.owner->transform().lossyScale());
  e.layer = e.owner->layer();
  e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.parts.size()));
  for (Collider* p : e.parts) {
    e.built.push_back({p, p->shape(), p->isTrigger});
    if (e.storage.AddTo(*e.compound, *p, e.scale)) e.children.push_back(p);
  }
  const Transform& t = e.owner->transform();
  e.position = t.position();
  e.rotation = t.rotation();
}

// Both builders call this before the object joins Bullet, so its user pointer is set by then. The
// vector holds pointers, so an entry keeps its address while others come and go, and the rising
// `seq` gives the creation order.
Entry& PhysicsWorld::Impl::Keep(std::unique_ptr<Entry> e) {
  e->seq = nextSeq++;
  e->object->setUserPointer(e.get());
  entries.push_back(std::move(e));
  Entry& kept = *entries.back();
  lists.stale = true;
  Follow(kept);
  // Unsettle lists an entry only if it was settled, so the flag has to be true first.
  kept.settled = true;  // and now made, for the next trigger pass
  Unsettle(kept);
  return kept;
}

// Bullet makes a box without the contact margin when an object joins; a moving object gets the margin at
// its first step, and one that stands still gets it here, as it will not be updated again until it moves.
void PhysicsWorld::Impl::Boxed(Entry& e) {
  if (!e.dynamic()) world.updateSingleAabb(e.object.get());
}

// All entries of one object, such as a body and a trigger beside it, share one owner slot, whose
// number is the tag on the transform's watch. The first entry takes the slot; later ones find it
// through the tag.
void PhysicsWorld::Impl::Follow(Entry& e) {
  Transform& t = e.owner->transform();
  if (t.watcher() == this) {
    e.ownerSlot = t.watchTag();
  } else {
    // With four slots, all taken, the new index 4 goes onto the free list and comes straight off
    // again below.
    if (freeOwners.empty()) {
      freeOwners.push_back(static_cast<std::uint32_t>(owners.size()));
      owners.emplace_back();
    }
    e.ownerSlot = freeOwners.back();
    freeOwners.pop_back();
    owners[e.ownerSlot].object = e.owner;
    t.Watch(this, e.ownerSlot);
  }
  owners[e.ownerSlot].entries.push_back(&e);
}

// The last entry of an object gives the slot back. The slot may still be named in `changedOwners`
// until SyncPoses clears that list; its empty entry list then makes it a no-op.
void PhysicsWorld::Impl::Unfollow(Entry& e) {
  Owner& o = owners[e.ownerSlot];
  std::erase(o.entries, &e);
  if (!o.entries.empty()) return;
  // The transform outlives its components, whose removal brings the world here.
  o.object->transform().Watch(nullptr, 0);
  o = Owner{};
  freeOwners.push_back(e.ownerSlot);
}

void PhysicsWorld::Impl::Unsettle(Entry& e) {
  if (e.settled) unsettled.push_back(&e);
  e.settled = false;
  // Two saves per move: the first gives the body the velocity of the move, the second, with no
  // further move, brings it back to zero. The count goes 2, 1, 0, and then the body leaves the
  // pending list.
  if (e.rigid && e.settings.isKinematic) {
    if (e.kinematicSaves == 0) kinematicPending.push_back(&e);
    e.kinematicSaves = 2;
  }
}

// The lists hold entry pointers and indexes into `entries`, so they are good only until the next
// Keep or Remove, which mark them stale.
const PhysicsWorld::Impl::Lists& PhysicsWorld::Impl::Checks() {
  if (!lists.stale) return lists;
  // Assigned in place: the Bullet world holds the addresses of the kinematic and dynamic lists.
  lists = Lists{};
  lists.stale = false;
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    const std::unique_ptr<Entry>& e = entries[i];
    for (const Entry::BuiltPart& p : e->built)
      lists.parts.push_back({p.collider, p.shape, i, p.trigger, OwnClass(*p.collider, p.shape.kind)});
    if (e->body) lists.bodies.push_back({e->body, e->settings, e.get()});
    // A trigger with no shape built can overlap nothing, so it is left out.
    if (e->trigger && !e->children.empty()) lists.triggers.push_back(e.get());
    if (e->dynamic()) lists.dynamic.push_back(e.get());
    else if (e->rigid) lists.kinematic.push_back(e.get());
  }
  return lists;
}

// Gives a collider that is not part of a body's shape a static object of its own. The attached key
// is set before the object joins the world, because pairs are filtered when they are made.
void PhysicsWorld::Impl::BuildCollider(Collider& c) {
  auto e = std::make_unique<Entry>();
  e->key = c.id();
  e->owner = &c.gameObject();
  e->parts = {&c};
  FillShape(*e);
  e->trigger = c.isTrigger;
  e->attachedKey = AttachedKey(*e->owner);
  e->object = std::make_unique<btCollisionObject>();
  e->object->setCollisionShape(e->compound.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Overlaps are still found, but nothing is pushed.
  if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e->object->setCollisionFlags(flags);
  const btTransform pose = ToBt(e->position, e->rotation);
  e->object->setWorldTransform(pose);
  e->object->setInterpolationWorldTransform(pose);
  Entry& kept = Keep(std::move(e));
  world.addCollisionObject(kept.object.get(), kept.group(), kept.mask());
  Boxed(kept);
  colliders[&c] = &kept;
}

// A change rebuilds the whole body. Its motion survives because Remove saves velocities and
// pending forces in the Rigidbody and this puts them back.
void PhysicsWorld::Impl::BuildBody(Rigidbody& rb, std::vector<Collider*> parts) {
  auto e = std::make_unique<Entry>();
  e->key = rb.id();
  e->owner = &rb.gameObject();
  e->body = &rb;
  e->parts = std::move(parts);
  e->settings = BodySettings::Of(rb);
  e->attachedKey = rb.id();
  FillShape(*e);
  const bool kinematic = e->settings.isKinematic;
  e->mass = e->settings.mass;
  // Written as a negation so that NaN fails it too: 0, -5 and NaN all become 0.001 kg.
  if (!(e->mass >= kMinMass)) {
    Log::Warning("Rigidbody '{}': mass {} is taken as {} kg", e->owner->name(), e->mass, kMinMass);
    e->mass = kMinMass;
  }
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // Bullet takes zero inertia as a body that cannot be turned, so one without shapes gets that
    // of a sphere of radius 0.5: at 10 kg, 0.4 * 10 * 0.25 = 1 about each axis.
    if (e->children.empty()) btSphereShape(0.5f).calculateLocalInertia(e->mass, inertia);
    else e->compound->calculateLocalInertia(e->mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : e->mass, nullptr, e->compound.get(), inertia);
  info.m_linearDamping = Damping(e->settings.drag);
  info.m_angularDamping = Damping(e->settings.angularDrag);
  info.m_startWorldTransform = ToBt(e->position, e->rotation);
  auto body = std::make_unique<btRigidBody>(info);
  // Mass 0 made Bullet mark the body static; that flag has to give way to the kinematic one.
  if (kinematic) {
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
  } else if (!e->settings.useGravity) {
    // Without this flag the world would hand the body its own gravity, both on joining and in
    // SetGravity.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  }
  e->rigid = body.get();
  e->object = std::move(body);
  Entry& kept = Keep(std::move(e));
  world.addRigidBody(kept.rigid, kept.group(), kept.mask());
  Boxed(kept);
  // Done after joining, since addRigidBody sets gravity itself.
  if (!kinematic) {
    kept.rigid->setGravity(kept.settings.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    kept.rigid->setLinearVelocity(ToBt(rb.velocity_));
    kept.rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
    kept.rigid->applyCentralForce(ToBt(rb.force_));
    kept.rigid->applyTorque(ToBt(rb.torque_));
  }
  // Pending forces are now in Bullet, or dropped for a kinematic body; no second copy may stay
  // behind.
  rb.force_ = rb.torque_ = Vector3{};
  bodies[&rb] = &kept;
}

// Frees the entry, so `e` is dead afterwards. Its components stay registered with a null entry,
// meaning in the world but not built, until Refresh builds them or the caller erases them.
void PhysicsWorld::Impl::Remove(Entry* e) {
  if (e->rigid) {
    if (Rigidbody* rb = e->body; rb && e->dynamic()) {
      rb->velocity_ = FromBt(e->rigid->getLinearVelocity());
      rb->angularVelocity_ = FromBt(e->rigid->getAngularVelocity());
      rb->force_ = FromBt(e->rigid->getTotalForce());
      rb->torque_ = FromBt(e->rigid->getTotalTorque());
    } else if (rb) {
      // A kinematic body has only the motion its transform gave it: released, it starts at rest.
      rb->velocity_ = rb->angularVelocity_ = rb->force_ = rb->torque_ = Vector3{};
    }
    // Joints refer to the body, so they go while it still exists; Refresh ends with ConnectJoints.
    DropJoints(e->rigid);
    world.removeRigidBody(e->rigid);
  } else {
    world.removeCollisionObject(e->object.get());
  }
  for (Collider* p : e->parts)
    if (auto it = colliders.find(p); it != colliders.end() && it->second == e) it->second = nullptr;
  if (e->body)
    if (auto it = bodies.find(e->body); it != bodies.end() && it->second == e) it->second = nullptr;
  Unfollow(*e);
  // These lists hold bare pointers and must let go of the entry before it is freed below.
  std::erase(unsettled, e);
  std::erase(kinematicPending, e);
  lists.stale = true;
  std::erase_if(entries, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
}

// Rebuilds all entries of one object from its components that are registered now. A body with a
// box and a trigger sphere gives two entries: the body with the box in its shape, and the trigger
// alone. Register or unregister a component before calling this.
void PhysicsWorld::Impl::Refresh(GameObject& g) {
  std::vector<Collider*> cols;
  for (auto& c : g.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && colliders.contains(col)) cols.push_back(col);
  Rigidbody* rb = nullptr;
  if (auto it = bodyOf.find(&g); it != bodyOf.end()) rb = it->second;

  std::vector<Entry*> old;
  // Colliders that form a body's shape all map to one entry, which must be removed only once.
  auto note = [&old](Entry* e) {
    if (e && std::find(old.begin(), old.end(), e) == old.end()) old.push_back(e);
  };
  for (Collider* c : cols) note(colliders[c]);
  if (rb) note(bodies[rb]);
  for (Entry* e : old) Remove(e);

  std::vector<Collider*> parts, loose;
  for (Collider* c : cols) (rb && JoinsBody(*c) ? parts : loose).push_back(c);
  if (rb) BuildBody(*rb, std::move(parts));
  for (Collider* c : loose) BuildCollider(*c);
  ConnectJoints();
}

// Unregisters the collider but leaves its entry standing, with `c` still among its parts. The
// caller has to Remove the returned entry; null means there was none.
Entry* PhysicsWorld::Impl::Release(Collider& c) {
  DropPairs(c.id());
  auto it = colliders.find(&c);
  Entry* e = it == colliders.end() ? nullptr : it->second;
  if (it != colliders.end()) colliders.erase(it);
  c.world_ = nullptr;
  return e;
}

// ---- Keeping up with the game ----

void PhysicsWorld::Impl::SyncShapes() {
  // Objects to rebuild, each with the first of its entries that changed: rebuilt in creation order.
  std::vector<std::pair<std::uint64_t, GameObject*>> stale;
  // Noted first and rebuilt after the loops, because Refresh changes the very lists they walk.
  auto note = [&stale](const Entry& e) { stale.emplace_back(e.seq, e.owner); };
  // Layer and scale are compared just for objects in `changedOwners`; the fields of colliders and
  // bodies are compared for every entry further down.
  for (std::uint32_t slot : changedOwners)
    for (Entry* e : owners[slot].entries)
      if (e->owner->layer() != e->layer || AbsScale(e->owner->transform().lossyScale()) != e->scale) note(*e);
  const Lists& checks = Checks();
  for (const PartCheck& p : checks.parts)
    if (p.collider->isTrigger != p.trigger || ShapeNow(*p.collider, p.shape.kind, p.ownClass) != p.shape)
      note(*entries[p.entry]);
  for (const BodyCheck& b : checks.bodies)
    if (BodySettings::Of(*b.body) != b.settings) note(*b.entry);
  if (!stale.empty()) {
    // With 7 for A, 3 for B and 5 for A, B is rebuilt first and then A, once.
    std::sort(stale.begin(), stale.end());
    std::vector<GameObject*> objects;
    for (auto& [seq, g] : stale)
      if (std::find(objects.begin(), objects.end(), g) == objects.end()) objects.push_back(g);
    for (GameObject* g : objects) Refresh(*g);
  }
  ConnectJoints();
}

// Must run after SyncShapes, which reads `changedOwners` before this clears it.
void PhysicsWorld::Impl::SyncPoses() {
  // The entries of the objects that reported a change (all after a body came or went), in creation order.
  std::vector<Entry*> due;
  // A new or departed body can change what colliders on its children are attached to, though their
  // own transforms did not change.
  if (checkAll) {
    checkAll = false;
    for (auto& e : entries) due.push_back(e.get());
  } else {
    for (std::uint32_t slot : changedOwners)
      due.insert(due.end(), owners[slot].entries.begin(), owners[slot].entries.end());
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) { return a->seq < b->seq; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
  }
  for (std::uint32_t slot : changedOwners) owners[slot].changed = false;
  changedOwners.clear();
  for (Entry* e : due) {
    // A body's entry has the body's own id as its key, which never changes.
    if (!e->body) {
      if (const std::uint64_t key = AttachedKey(*e->owner); key != e->attachedKey) {
        // Pairs are filtered when they are made: put the object in again under its new body.
        e->attachedKey = key;
        Unsettle(*e);
        world.removeCollisionObject(e->object.get());
        world.addCollisionObject(e->object.get(), e->group(), e->mask());
        Boxed(*e);
      }
    }
    // Reading the pose also lets the transform report its next change.
    const Transform& t = e->owner->transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // An exact comparison works for dynamic bodies because WriteBack stores the pose as the
    // transform returns it.
    if (p == e->position && q == e->rotation) continue;
    e->position = p;
    e->rotation = q;
    Unsettle(*e);
    const btTransform pose = ToBt(p, q);
    if (e->dynamic()) {
      // The game set the transform of a dynamic body: teleport it, keep its velocity.
      e->rigid->setWorldTransform(pose);
      e->rigid->setInterpolationWorldTransform(pose);
      e->rigid->activate(true);
    } else if (e->rigid) {
      // The interpolation transform must stay at the old pose, as the velocity comes from the
      // difference: 0.1 units in a 0.02 s step is 5 units per second.
      e->rigid->setWorldTransform(pose);  // kinematic: Bullet derives its velocity from the move
    } else {
      e->object->setWorldTransform(pose);
      e->object->setInterpolationWorldTransform(pose);
    }
    // The world's updateAabbs covers dynamic bodies only, so static and kinematic ones would keep
    // their old box without this.
    world.updateSingleAabb(e->object.get());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first, so that a body nested under another lands where Bullet put it.
  std::vector<std::pair<int, Entry*>> moving;
  for (Entry* e : Checks().dynamic) moving.emplace_back(Depth(*e->owner), e);
  // A stable sort keeps bodies of equal depth in creation order.
  std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, e] : moving) {
    const btTransform& x = e->rigid->getWorldTransform();
    Transform& t = e->owner->transform();
    t.SetPosition(FromBt(x.getOrigin()));
    t.SetRotation(FromBt(x.getRotation()));
    e->body->velocity_ = FromBt(e->rigid->getLinearVelocity());
    e->body->angularVelocity_ = FromBt(e->rigid->getAngularVelocity());
  }
  // A second pass, once every body is placed. The pose is read back rather than copied from
  // Bullet, since it may be rounded on its way through the parents; any difference would make
  // SyncPoses teleport the body at the next step.
  for (auto& [depth, e] : moving) {
    e->position = e->owner->transform().position();
    e->rotation = e->owner->transform().rotation();
  }
}

// ---- Components coming and going ----

void PhysicsWorld::AddCollider(Collider& c) {
  c.world_ = this;
  // Refresh takes only colliders that are keys of this map, so the null entry has to be there
  // first.
  impl_->colliders[&c] = nullptr;
  impl_->Refresh(c.gameObject());
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Impl& w = *impl_;
  // If the collider was part of a body's shape, the body's entry goes with it; Refresh then builds
  // the body again from the remaining colliders, with its motion kept.
  if (Entry* e = w.Release(c)) w.Remove(e);
  w.Refresh(c.gameObject());
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& w = *impl_;
  GameObject& g = rb.gameObject();
  // One body per object: the second returns before it is registered, and nothing here tries it
  // again later.
  if (auto it = w.bodyOf.find(&g); it != w.bodyOf.end() && it->second != &rb) {
    Log::Error("'{}' already has a Rigidbody in the physics world; the second one is left out", g.name());
    return;
  }
  rb.world_ = this;
  w.bodyOf[&g] = &rb;
  w.checkAll = true;
  w.bodies[&rb] = nullptr;
  w.Refresh(g);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  Impl& w = *impl_;
  w.DropPairs(rb.id());
  auto it = w.bodies.find(&rb);
  Entry* e = it == w.bodies.end() ? nullptr : it->second;
  if (e) w.Remove(e);
  if (it != w.bodies.end()) w.bodies.erase(&rb);
  w.bodyOf.erase(&rb.gameObject());
  w.checkAll = true;
  rb.world_ = nullptr;
  // With `bodyOf` cleared, the colliders that formed the body's shape become static objects of
  // their own.
  w.Refresh(rb.gameObject());
}

// The destructor path (a component freed without its OnDisable): take its entry out, and with it
// every component that entry stood for, without touching the object, which may be half gone.
void PhysicsWorld::Forget(Collider& c) {
  Impl& w = *impl_;
  Entry* e = w.Release(c);
  if (!e) return;
  // Release has already erased `c`, so this reaches the other parts; none may stay mapped to the
  // entry about to be freed.
  for (Collider* p : e->parts) {
    if (w.colliders.erase(p)) p->world_ = nullptr;
  }
  if (Rigidbody* rb = e->body) {
    w.bodies.erase(rb);
    w.bodyOf.erase(e->owner);
    w.checkAll = true;
    rb->world_ = nullptr;
  }
  w.Remove(e);
}

void PhysicsWorld::Forget(Rigidbody& rb) {
  Impl& w = *impl_;
  w.DropPairs(rb.id());
  // Looked up before the erase below, which would lose it.
  Entry* e = w.BodyEntry(rb);
  w.bodies.erase(&rb);
  // Searched by value, without asking `rb` for its object.
  for (auto it = w.bodyOf.begin(); it != w.bodyOf.end();) {
    if (it->second == &rb) it = w.bodyOf.erase(it);
    else ++it;
  }
  w.checkAll = true;
  rb.world_ = nullptr;
  if (!e) return;
  for (Collider* p : e->parts) {
    if (w.colliders.erase(p)) p->world_ = nullptr;
  }
  e->body = nullptr;  // nothing to keep: the body is going
  w.Remove(e);
}

// ---- A body's live state ----

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb, bool angular) const {
  // Reads Bullet directly, so a velocity just set is seen at once; without an entry the last
  // stored values are returned.
  const Entry* e = impl_->BodyEntry(rb);
  if (!e || !e->rigid) return angular ? rb.angularVelocity_ : rb.velocity_;
  return FromBt(angular ? e->rigid->getAngularVelocity() : e->rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v, bool angular) {
  Entry* e = impl_->LiveBody(rb);
  if (!e || !e->dynamic()) return;
  if (angular) e->rigid->setAngularVelocity(ToBt(v));
  else e->rigid->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so a new velocity would do nothing until something woke
  // it.
  e->rigid->activate(true);
}

void PhysicsWorld::Push(Rigidbody& rb, Vector3 force, const Vector3* worldPoint, ForceMode mode) {
  Entry* e = impl_->LiveBody(rb);
  if (!e || !e->dynamic()) return;
  auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // One NaN would spread through the velocity into the pose and, through WriteBack, into the
  // transform.
  if (!finite(force) || (worldPoint && !finite(*worldPoint))) {
    Log::Warning("Rigidbody '{}': a force or point that is not a finite number was ignored", e->owner->name());
    return;
  }
  btVector3 f = ToBt(force);
  // These modes ignore mass, so the factor cancels Bullet's division: on a 4 kg body a
  // VelocityChange of 3 becomes an impulse of 12, and 12 / 4 = 3.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= e->mass;
  // An impulse changes the velocity now; a force adds up until the next step uses and clears it.
  const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  btRigidBody& body = *e->rigid;
  if (worldPoint) {
    // The lever arm is in world axes from the centre of mass, which is the object's origin, as the
    // body is placed at its owner's pose.
    const btVector3 rel = ToBt(*worldPoint) - body.getCenterOfMassPosition();
    if (atOnce) body.applyImpulse(f, rel);
    else body.applyForce(f, rel);
  } else {
    if (atOnce) body.applyCentralImpulse(f);
    else body.applyCentralForce(f);
  }
  body.activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  const Entry* e = impl_->BodyEntry(rb);
  // False for a kinematic body and for one without an entry.
  return e && e->dynamic() && !e->rigid->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
  if (Entry* e = impl_->BodyEntry(rb); e && e->dynamic()) e->rigid->activate(true);
}

}  // namespace hunt
