#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {
namespace {

constexpr float kMinMass = 0.001f;  // [kg]

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

struct BodySettings {
  float mass = 1;
  float drag = 0;
  float angularDrag = 0;
  bool useGravity = true;
  bool isKinematic = false;
  bool operator==(const BodySettings&) const = default;

  static BodySettings Of(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic};
  }
};

// A collider joins the shape of the Rigidbody on its own object unless it is a trigger or terrain.
bool JoinsBody(const Collider& c) {
  const ColliderKind k = c.shape().kind;
  return !c.isTrigger && k != ColliderKind::Heightfield && k != ColliderKind::TriangleMesh;
}

float Damping(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// One Bullet collision object: a Rigidbody with the colliders of its object, or one other collider.
struct Entry {
  std::uint64_t seq = 0;          // creation order, for a stable order of callbacks
  std::uint64_t key = 0;          // id of the Rigidbody, or of the collider: names the entry in trigger pairs
  GameObject* owner = nullptr;    // whose transform it follows
  Rigidbody* body = nullptr;      // set for a body entry
  std::vector<Collider*> parts;   // the colliders it stands for, with what they were built from
  std::vector<ColliderShape> partShapes;
  std::vector<bool> partTriggers;
  std::vector<Collider*> children;  // the collider of each compound child, in child order
  BodySettings settings;
  float mass = 0;
  int layer = 0;
  Vector3 scale;
  bool trigger = false;
  Vector3 position;               // pose last given to Bullet or written back to the transform
  Quaternion rotation;
  bool settled = false;           // neither made nor moved since the last trigger pass
  std::uint64_t attachedKey = 0;  // id of the Rigidbody it moves with; entries of one body never touch
  // Destroyed bottom up: the object before its compound, the compound before the shapes it holds.
  BulletShapes storage;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;   // `object`, when this is a body entry

  bool dynamic() const { return rigid && !settings.isKinematic; }
  LayerMask group() const { return layers::Bit(layer); }
  LayerMask mask() const { return layers::CollisionMask(layer); }
  // The collider of compound child `index`; the only one when there is one.
  Collider* ChildCollider(int index) const {
    if (children.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(children.size())) return children.front();
    return children[static_cast<std::size_t>(index)];
  }
};

Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }
Entry* EntryOf(const btBroadphaseProxy* p) {
  return p ? EntryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// What a joint was framed from; a change reframes it from where the bodies stand then.
struct JointSettings {
  std::uint64_t connected = 0;  // id of the connected body, 0 for the world
  Vector3 anchor, axis, swingAxis;
  float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;
  bool operator==(const JointSettings&) const = default;

  static JointSettings Of(const CharacterJoint& j) {
    const Rigidbody* body = j.connectedBody.get();
    return {body ? body->id() : 0, j.anchor,         j.axis,        j.swingAxis,
            j.lowTwistLimit,       j.highTwistLimit, j.swing1Limit, j.swing2Limit};
  }
};

struct JointEntry {
  CharacterJoint* joint = nullptr;
  JointSettings settings;
  std::unique_ptr<btConeTwistConstraint> constraint;
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
  bool framed = false;  // frames are taken at the first connection and kept
  btTransform frameA, frameB;
  bool toBody = false;  // framed against a connected body (rather than the world)
  Ref<Rigidbody> framedWith;  // that body; reads null once it is destroyed
  bool broken = false;  // its connected body was destroyed
};

// Which pairs Bullet keeps contacts for: the two-way layer test, no triggers (they have their own
// test), no two parts of one body, and only pairs where something is simulated.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Entry* a = EntryOf(p0);
    const Entry* b = EntryOf(p1);
    if (!a || !b) return true;
    if (a->trigger || b->trigger) return false;
    if (a->attachedKey && a->attachedKey == b->attachedKey) return false;
    return a->dynamic() || b->dynamic();
  }
};

using TriggerPairs = std::set<std::pair<std::uint64_t, std::uint64_t>>;  // (trigger collider id, other entry key)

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

// Ray hits: the nearest, or every one.
struct RayCallback : btCollisionWorld::RayResultCallback {
  struct Found {
    Collider* collider;
    const Entry* entry;
    btScalar fraction;
    btVector3 normal;
  };

  RayCallback(LayerMask m, bool withTriggers, bool every) : mask(m), triggers(withTriggers), all(every) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* e = EntryOf(proxy);
    if (!e || e->children.empty()) return false;
    if (e->trigger && !triggers) return false;
    return (e->group() & mask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Entry* e = EntryOf(r.m_collisionObject);
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = e ? e->ChildCollider(index) : nullptr;
    if (!c || c->destroyRequested() || c->gameObject().destroyRequested()) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      hits.push_back({c, e, r.m_hitFraction, n});
      return m_closestHitFraction;  // stays at 1: every hit along the ray is wanted
    }
    if (hits.empty() || r.m_hitFraction < hits.front().fraction) hits.assign(1, {c, e, r.m_hitFraction, n});
    m_closestHitFraction = hits.front().fraction;
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }

  LayerMask mask;
  bool triggers;
  bool all;
  std::vector<Found> hits;
};

struct TriggerEntry {
  std::uint64_t triggerSeq, otherSeq;
  Ref<Collider> trigger, other;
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

int Depth(const GameObject& g) {
  int d = 0;
  for (const Transform* t = g.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

struct PhysicsWorld::Impl {
  // Bullet's parts, in the order they must be made (and the reverse of the order they go).
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<Entry>> entries;               // in creation order
  std::unordered_map<const Collider*, Entry*> colliders;     // every collider in the world -> its entry
  std::unordered_map<const Rigidbody*, Entry*> bodies;       // every body in the world -> its entry
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf;  // object -> the body on it that is in the world
  std::vector<std::unique_ptr<JointEntry>> joints;
  TriggerPairs touching;
  std::uint64_t nextSeq = 1;
  std::int64_t steps = 0;
  Vector3 gravity = kDefaultGravity;

  Impl() {
    world.setGravity(ToBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  std::uint64_t AttachedKey(const GameObject& g) const {
    for (const Transform* t = &g.transform(); t; t = t->parent())
      if (auto it = bodyOf.find(&t->gameObject()); it != bodyOf.end()) return it->second->id();
    return 0;
  }

  Entry* BodyEntry(const Rigidbody& rb) const {
    auto it = bodies.find(&rb);
    return it == bodies.end() ? nullptr : it->second;
  }

  // The body's entry, rebuilt first when its fields changed since (a push must see the new mass).
  Entry* LiveBody(Rigidbody& rb) {
    Entry* e = BodyEntry(rb);
    if (e && BodySettings::Of(rb) != e->settings) {
      Refresh(*e->owner);
      e = BodyEntry(rb);
    }
    return e;
  }

  void DropPairs(std::uint64_t id) {
    std::erase_if(touching, [id](const auto& p) { return p.first == id || p.second == id; });
  }

  // ---- Entries ----

  void FillShape(Entry& e) {
    e.scale = AbsScale(e.owner->transform().lossyScale());
    e.layer = e.owner->layer();
    e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.parts.size()));
    for (Collider* p : e.parts) {
      e.partShapes.push_back(p->shape());
      e.partTriggers.push_back(p->isTrigger);
      if (e.storage.AddTo(*e.compound, *p, e.scale)) e.children.push_back(p);
    }
    const Transform& t = e.owner->transform();
    e.position = t.position();
    e.rotation = t.rotation();
  }

  Entry& Keep(std::unique_ptr<Entry> e) {
    e->seq = nextSeq++;
    e->object->setUserPointer(e.get());
    entries.push_back(std::move(e));
    return *entries.back();
  }

  void BuildCollider(Collider& c) {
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
    if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e->object->setCollisionFlags(flags);
    const btTransform pose = ToBt(e->position, e->rotation);
    e->object->setWorldTransform(pose);
    e->object->setInterpolationWorldTransform(pose);
    Entry& kept = Keep(std::move(e));
    world.addCollisionObject(kept.object.get(), kept.group(), kept.mask());
    colliders[&c] = &kept;
  }

  void BuildBody(Rigidbody& rb, std::vector<Collider*> parts) {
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
    if (!(e->mass >= kMinMass)) {
      Log::Warning("Rigidbody '{}': mass {} is taken as {} kg", e->owner->name(), e->mass, kMinMass);
      e->mass = kMinMass;
    }
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
      if (e->children.empty()) btSphereShape(0.5f).calculateLocalInertia(e->mass, inertia);
      else e->compound->calculateLocalInertia(e->mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : e->mass, nullptr, e->compound.get(), inertia);
    info.m_linearDamping = Damping(e->settings.drag);
    info.m_angularDamping = Damping(e->settings.angularDrag);
    info.m_startWorldTransform = ToBt(e->position, e->rotation);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    } else if (!e->settings.useGravity) {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    e->rigid = body.get();
    e->object = std::move(body);
    Entry& kept = Keep(std::move(e));
    world.addRigidBody(kept.rigid, kept.group(), kept.mask());
    if (!kinematic) {
      kept.rigid->setGravity(kept.settings.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      kept.rigid->setLinearVelocity(ToBt(rb.velocity_));
      kept.rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
      kept.rigid->applyCentralForce(ToBt(rb.force_));
      kept.rigid->applyTorque(ToBt(rb.torque_));
    }
    rb.force_ = rb.torque_ = Vector3{};
    bodies[&rb] = &kept;
  }

  void DropJoints(const btRigidBody* r) {
    for (auto& j : joints) {
      if (j->constraint && (j->a == r || j->b == r)) {
        world.removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
      }
    }
  }

  // Takes an entry out of the world. A body keeps its motion in its component for the rebuild.
  void Remove(Entry* e) {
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
      DropJoints(e->rigid);
      world.removeRigidBody(e->rigid);
    } else {
      world.removeCollisionObject(e->object.get());
    }
    for (Collider* p : e->parts)
      if (auto it = colliders.find(p); it != colliders.end() && it->second == e) it->second = nullptr;
    if (e->body)
      if (auto it = bodies.find(e->body); it != bodies.end() && it->second == e) it->second = nullptr;
    std::erase_if(entries, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
  }

  // Rebuilds the entries of every collider and the body of `g` that are in the world.
  void Refresh(GameObject& g) {
    std::vector<Collider*> cols;
    for (auto& c : g.components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && colliders.contains(col)) cols.push_back(col);
    Rigidbody* rb = nullptr;
    if (auto it = bodyOf.find(&g); it != bodyOf.end()) rb = it->second;

    std::vector<Entry*> old;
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

  // ---- Joints ----

  void ConnectJoints() {
    for (auto& je : joints) {
      CharacterJoint& j = *je->joint;
      if (je->framed && je->toBody && !je->framedWith && !j.connectedBody) {
        if (!je->broken) {
          je->broken = true;
          Log::Info("CharacterJoint '{}' broke: its connected body is gone", j.gameObject().name());
        }
        continue;
      }
      if (je->framed && JointSettings::Of(j) != je->settings) {
        // Set up anew (a builder fills the fields after AddComponent): frame it again.
        if (je->constraint) world.removeConstraint(je->constraint.get());
        je->constraint.reset();
        je->a = je->b = nullptr;
        je->framed = je->broken = false;
        je->toBody = false;
      }
      if (je->constraint || je->broken) continue;
      auto own = bodyOf.find(&j.gameObject());
      if (own == bodyOf.end()) continue;
      Entry* ea = BodyEntry(*own->second);
      if (!ea) continue;
      Rigidbody* other = j.connectedBody.get();
      if (other == own->second) {
        // Said once; a new connectedBody counts as a change of settings and tries again.
        je->broken = je->framed = true;
        je->settings = JointSettings::Of(j);
        Log::Error("CharacterJoint '{}' is connected to its own body", j.gameObject().name());
        continue;
      }
      Entry* eb = nullptr;
      if (other) {
        eb = BodyEntry(*other);
        if (!eb) continue;  // waits until the connected body is in the world
      }
      if (!je->framed) Frame(*je, *ea, eb);
      btRigidBody& b = eb ? *eb->rigid : btTypedConstraint::getFixedBody();
      auto c = std::make_unique<btConeTwistConstraint>(*ea->rigid, b, je->frameA, je->frameB);
      auto rad = [](float deg) { return (std::isfinite(deg) ? std::clamp(deg, 0.0f, 180.0f) : 0.0f) * kDeg2Rad; };
      // Bullet's first swing span turns about the frame's z axis, its second about y (our swing1).
      c->setLimit(rad(j.swing2Limit), rad(j.swing1Limit), rad((j.highTwistLimit - j.lowTwistLimit) * 0.5f));
      world.addConstraint(c.get(), true);
      je->a = ea->rigid;
      je->b = eb ? eb->rigid : nullptr;
      je->constraint = std::move(c);
    }
  }

  // Takes the joint's frames from where the bodies stand now.
  static void Frame(JointEntry& je, const Entry& ea, const Entry* eb) {
    const CharacterJoint& j = *je.joint;
    Vector3 x = j.axis.normalized();
    if (x.sqrMagnitude() == 0) x = Vector3::right();
    Vector3 y = (j.swingAxis - x * Vector3::Dot(j.swingAxis, x)).normalized();
    if (y.sqrMagnitude() == 0) {
      y = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // Bullet's twist range is symmetric: turn the frame to the middle of ours.
    const float low = std::isfinite(j.lowTwistLimit) ? j.lowTwistLimit : 0;
    const float high = std::isfinite(j.highTwistLimit) ? j.highTwistLimit : 0;
    basis = basis * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f * kDeg2Rad));
    const btTransform& aWorld = ea.rigid->getWorldTransform();
    const btVector3 anchor = ToBt(j.gameObject().transform().TransformPoint(j.anchor));
    je.frameA = btTransform(basis, aWorld.inverse() * anchor);
    const btTransform world = aWorld * je.frameA;
    je.frameB = eb ? eb->rigid->getWorldTransform().inverse() * world : world;
    je.framed = true;
    je.toBody = eb != nullptr;
    je.framedWith = eb ? eb->body : nullptr;
    je.settings = JointSettings::Of(j);
  }

  // ---- Keeping up with the game ----

  void SyncShapes() {
    std::vector<GameObject*> stale;
    for (auto& e : entries) {
      bool changed = e->owner->layer() != e->layer || AbsScale(e->owner->transform().lossyScale()) != e->scale;
      for (std::size_t i = 0; i < e->parts.size() && !changed; ++i)
        changed = e->parts[i]->shape() != e->partShapes[i] || e->parts[i]->isTrigger != e->partTriggers[i];
      if (e->body && !changed) changed = BodySettings::Of(*e->body) != e->settings;
      if (changed && std::find(stale.begin(), stale.end(), e->owner) == stale.end()) stale.push_back(e->owner);
    }
    for (GameObject* g : stale) Refresh(*g);
    ConnectJoints();
  }

  void SyncPoses() {
    for (auto& e : entries) {
      if (!e->body) {
        if (const std::uint64_t key = AttachedKey(*e->owner); key != e->attachedKey) {
          // Pairs are filtered when they are made: put the object in again under its new body.
          e->attachedKey = key;
          e->settled = false;
          world.removeCollisionObject(e->object.get());
          world.addCollisionObject(e->object.get(), e->group(), e->mask());
        }
      }
      const Transform& t = e->owner->transform();
      const Vector3 p = t.position();
      const Quaternion q = t.rotation();
      if (p == e->position && q == e->rotation) continue;
      e->position = p;
      e->rotation = q;
      e->settled = false;
      const btTransform pose = ToBt(p, q);
      if (e->dynamic()) {
        // The game set the transform of a dynamic body: teleport it, keep its velocity.
        e->rigid->setWorldTransform(pose);
        e->rigid->setInterpolationWorldTransform(pose);
        e->rigid->activate(true);
      } else if (e->rigid) {
        e->rigid->setWorldTransform(pose);  // kinematic: Bullet derives its velocity from the move
      } else {
        e->object->setWorldTransform(pose);
        e->object->setInterpolationWorldTransform(pose);
      }
      world.updateSingleAabb(e->object.get());
    }
  }

  void WriteBack() {
    // Parents first, so that a body nested under another lands where Bullet put it.
    std::vector<std::pair<int, Entry*>> moving;
    for (auto& e : entries)
      if (e->dynamic()) moving.emplace_back(Depth(*e->owner), e.get());
    std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, e] : moving) {
      const btTransform& x = e->rigid->getWorldTransform();
      Transform& t = e->owner->transform();
      t.SetPosition(FromBt(x.getOrigin()));
      t.SetRotation(FromBt(x.getRotation()));
      e->body->velocity_ = FromBt(e->rigid->getLinearVelocity());
      e->body->angularVelocity_ = FromBt(e->rigid->getAngularVelocity());
    }
    for (auto& [depth, e] : moving) {
      e->position = e->owner->transform().position();
      e->rotation = e->owner->transform().rotation();
    }
  }

  std::vector<TriggerEntry> FindTriggerEntries() {
    TriggerPairs now;
    std::vector<TriggerEntry> fresh;
    for (auto& e : entries) {
      if (!e->trigger || e->children.empty()) continue;
      TriggerContact contact(*e, touching, now);
      world.contactTest(e->object.get(), contact);
      for (auto& [other, index] : contact.found) {
        const std::pair<std::uint64_t, std::uint64_t> key{e->key, other->key};
        if (!now.insert(key).second) continue;
        if (!touching.contains(key)) fresh.push_back({e->seq, other->seq, e->children.front(), other->ChildCollider(index)});
      }
    }
    touching = std::move(now);
    for (auto& e : entries) e->settled = true;
    std::sort(fresh.begin(), fresh.end(), [](const TriggerEntry& a, const TriggerEntry& b) {
      return std::pair(a.triggerSeq, a.otherSeq) < std::pair(b.triggerSeq, b.otherSeq);
    });
    return fresh;
  }

  static void Fire(const std::vector<TriggerEntry>& fresh) {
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

  // ---- Rays ----

  bool RaySetUp(Vector3 origin, Vector3 direction, float& maxDistance, btVector3& from, btVector3& to) const {
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
    const Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    from = ToBt(origin);
    to = ToBt(origin + d * maxDistance);
    return true;
  }

  static RaycastHit MakeHit(const RayCallback::Found& f, const btVector3& from, const btVector3& to, float length) {
    RaycastHit hit;
    hit.collider = f.collider;
    hit.gameObject = &f.collider->gameObject();
    hit.rigidbody = f.collider->attachedRigidbody();
    hit.point = FromBt(from.lerp(to, f.fraction));
    hit.normal = FromBt(f.normal).normalized();
    hit.distance = static_cast<float>(f.fraction) * length;
    return hit;
  }
};

// ---- The world of each engine ----

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.Use<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.Find<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  Impl& w = *impl_;
  for (auto& j : w.joints) {
    if (j->constraint) w.world.removeConstraint(j->constraint.get());
    j->joint->world_ = nullptr;
  }
  for (auto& e : w.entries) {
    if (e->rigid) w.world.removeRigidBody(e->rigid);
    else w.world.removeCollisionObject(e->object.get());
  }
  for (auto& [c, e] : w.colliders) const_cast<Collider*>(c)->world_ = nullptr;
  for (auto& [rb, e] : w.bodies) const_cast<Rigidbody*>(rb)->world_ = nullptr;
  w.joints.clear();
  w.entries.clear();
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0)) return;
  Impl& w = *impl_;
  w.SyncShapes();
  w.SyncPoses();
  w.world.stepSimulation(seconds, 0);  // exactly one step of `seconds`
  ++w.steps;
  w.WriteBack();
  w.SyncPoses();  // colliders on children of bodies follow them
  Impl::Fire(w.FindTriggerEntries());
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncShapes();
  impl_->SyncPoses();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  btVector3 from, to;
  if (!impl_->RaySetUp(origin, direction, maxDistance, from, to)) return std::nullopt;
  SyncTransforms();
  RayCallback cb(mask, triggers == QueryTriggers::Collide, false);
  impl_->world.rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return Impl::MakeHit(cb.hits.front(), from, to, maxDistance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  btVector3 from, to;
  if (!impl_->RaySetUp(origin, direction, maxDistance, from, to)) return {};
  SyncTransforms();
  RayCallback cb(mask, triggers == QueryTriggers::Collide, true);
  impl_->world.rayTest(from, to, cb);
  // One hit per collider (the nearest), nearest first; ties in creation order.
  std::vector<RayCallback::Found> best;
  for (const auto& f : cb.hits) {
    auto it = std::find_if(best.begin(), best.end(), [&f](const auto& b) { return b.collider == f.collider; });
    if (it == best.end()) best.push_back(f);
    else if (f.fraction < it->fraction) *it = f;
  }
  std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->seq < b.entry->seq;
  });
  std::vector<RaycastHit> out;
  out.reserve(best.size());
  for (const auto& f : best) out.push_back(Impl::MakeHit(f, from, to, maxDistance));
  return out;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 g) {
  Impl& w = *impl_;
  w.gravity = g;
  // Bullet only hands the new gravity to awake bodies: wake them all first.
  for (auto& e : w.entries)
    if (e->dynamic()) e->rigid->activate(true);
  w.world.setGravity(ToBt(g));
  for (auto& e : w.entries)
    if (e->dynamic()) e->rigid->setGravity(e->settings.useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

std::size_t PhysicsWorld::objectCount() const {
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

std::size_t PhysicsWorld::connectedJointCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                                [](const auto& j) { return j->constraint != nullptr; }));
}

// ---- Components coming and going ----

void PhysicsWorld::AddCollider(Collider& c) {
  c.world_ = this;
  impl_->colliders[&c] = nullptr;
  impl_->Refresh(c.gameObject());
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Impl& w = *impl_;
  w.DropPairs(c.id());
  auto it = w.colliders.find(&c);
  Entry* e = it == w.colliders.end() ? nullptr : it->second;
  if (it != w.colliders.end()) w.colliders.erase(it);
  c.world_ = nullptr;
  if (e) w.Remove(e);
  w.Refresh(c.gameObject());
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  Impl& w = *impl_;
  GameObject& g = rb.gameObject();
  if (auto it = w.bodyOf.find(&g); it != w.bodyOf.end() && it->second != &rb) {
    Log::Error("'{}' already has a Rigidbody in the physics world; the second one is left out", g.name());
    return;
  }
  rb.world_ = this;
  w.bodyOf[&g] = &rb;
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
  rb.world_ = nullptr;
  w.Refresh(rb.gameObject());
}

// The destructor path (a component freed without its OnDisable): take its entry out, and with it
// every component that entry stood for, without touching the object, which may be half gone.
void PhysicsWorld::Forget(Collider& c) {
  Impl& w = *impl_;
  w.DropPairs(c.id());
  auto it = w.colliders.find(&c);
  Entry* e = it == w.colliders.end() ? nullptr : it->second;
  if (it != w.colliders.end()) w.colliders.erase(it);
  c.world_ = nullptr;
  if (!e) return;
  for (Collider* p : e->parts) {
    if (w.colliders.erase(p)) p->world_ = nullptr;
  }
  if (Rigidbody* rb = e->body) {
    w.bodies.erase(rb);
    w.bodyOf.erase(e->owner);
    rb->world_ = nullptr;
  }
  w.Remove(e);
}

void PhysicsWorld::Forget(Rigidbody& rb) {
  Impl& w = *impl_;
  w.DropPairs(rb.id());
  Entry* e = w.BodyEntry(rb);
  w.bodies.erase(&rb);
  for (auto it = w.bodyOf.begin(); it != w.bodyOf.end();) {
    if (it->second == &rb) it = w.bodyOf.erase(it);
    else ++it;
  }
  rb.world_ = nullptr;
  if (!e) return;
  for (Collider* p : e->parts) {
    if (w.colliders.erase(p)) p->world_ = nullptr;
  }
  e->body = nullptr;  // nothing to keep: the body is going
  w.Remove(e);
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  j.world_ = this;
  auto je = std::make_unique<JointEntry>();
  je->joint = &j;
  impl_->joints.push_back(std::move(je));  // connects at the next step, once its fields are set
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  Impl& w = *impl_;
  for (auto& je : w.joints)
    if (je->joint == &j && je->constraint) w.world.removeConstraint(je->constraint.get());
  std::erase_if(w.joints, [&j](const auto& je) { return je->joint == &j; });
  j.world_ = nullptr;
}

void PhysicsWorld::Forget(CharacterJoint& j) { RemoveJoint(j); }

// ---- A body's live state ----

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb, bool angular) const {
  const Entry* e = impl_->BodyEntry(rb);
  if (!e || !e->rigid) return angular ? rb.angularVelocity_ : rb.velocity_;
  return FromBt(angular ? e->rigid->getAngularVelocity() : e->rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v, bool angular) {
  Entry* e = impl_->LiveBody(rb);
  if (!e || !e->dynamic()) return;
  if (angular) e->rigid->setAngularVelocity(ToBt(v));
  else e->rigid->setLinearVelocity(ToBt(v));
  e->rigid->activate(true);
}

void PhysicsWorld::Push(Rigidbody& rb, Vector3 force, const Vector3* worldPoint, ForceMode mode) {
  Entry* e = impl_->LiveBody(rb);
  if (!e || !e->dynamic()) return;
  auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!finite(force) || (worldPoint && !finite(*worldPoint))) {
    Log::Warning("Rigidbody '{}': a force or point that is not a finite number was ignored", e->owner->name());
    return;
  }
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= e->mass;
  const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  btRigidBody& body = *e->rigid;
  if (worldPoint) {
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
  return e && e->dynamic() && !e->rigid->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
  if (Entry* e = impl_->BodyEntry(rb); e && e->dynamic()) e->rigid->activate(true);
}

bool PhysicsWorld::IsConnected(const CharacterJoint& j) const {
  for (const auto& je : impl_->joints)
    if (je->joint == &j) return je->constraint != nullptr;
  return false;
}

}  // namespace hunt
