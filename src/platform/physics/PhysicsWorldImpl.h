#pragma once
// Inside the physics folder only: the Bullet world behind PhysicsWorld and what it keeps for each
// collider, body and joint. PhysicsWorld.cpp runs the step; PhysicsWorldEntries.cpp builds the
// entries of colliders and bodies, keeps them up with the game and takes them out,
// PhysicsWorldJoints.cpp connects the joints,
// PhysicsWorldTriggers.cpp finds and reports trigger entries, PhysicsWorldQueries.cpp casts rays.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

class GameObject;

namespace physics_detail {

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

// One Bullet collision object: a Rigidbody with the colliders of its object, or one other collider.
// What the checks before every step read of a moving entry comes first, side by side.
struct Entry {
  // Destroyed bottom up: the object before its compound, the compound before the shapes it holds (these
  // come first, so they go after everything else).
  BulletShapes storage;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;   // `object`, when this is a body entry
  GameObject* owner = nullptr;    // whose transform it follows
  Rigidbody* body = nullptr;      // set for a body entry
  std::uint64_t seq = 0;          // creation order, for a stable order of callbacks
  std::uint64_t attachedKey = 0;  // id of the Rigidbody it moves with; entries of one body never touch
  Vector3 position;               // pose last given to Bullet or written back to the transform
  Quaternion rotation;
  BodySettings settings;
  int layer = 0;
  bool trigger = false;
  bool settled = false;           // neither made nor moved since the last trigger pass
  // Kinematic bodies: Bullet's velocity of a kinematic body comes from where it stood a step before,
  // so it must be brought up to date at the two steps after the body was made or moved; after those
  // nothing changes until it moves again.
  std::uint8_t kinematicSaves = 0;
  std::uint32_t ownerSlot = 0;    // its object's place in the world's watched objects

  std::uint64_t key = 0;          // id of the Rigidbody, or of the collider: names the entry in trigger pairs
  std::vector<Collider*> parts;   // the colliders it stands for
  // Each part with what it was built from; the world's flat list of checks is remade from these.
  struct BuiltPart {
    Collider* collider;
    ColliderShape shape;
    bool trigger;
  };
  std::vector<BuiltPart> built;
  std::vector<Collider*> children;  // the collider of each compound child, in child order
  float mass = 0;
  Vector3 scale;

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

inline Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }
inline Entry* EntryOf(const btBroadphaseProxy* p) {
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

// Bullet's world with two of its passes over every object narrowed to what can have changed: the
// velocity of kinematic bodies (only those moved within the last two steps) and the bounding boxes
// (only bodies Bullet moves itself; the world updates a static or kinematic object's box whenever it
// moves it). The bookkeeping of both lives in PhysicsWorld::Impl.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Kinematic bodies that may need their velocity brought up to date; those done with are dropped.
  std::vector<Entry*>* kinematicPending = nullptr;
  // Every kinematic body, for a step of another length than the one before.
  const std::vector<Entry*>* kinematic = nullptr;
  btScalar lastKinematicStep = 0;
  // The bodies Bullet moves itself, whose boxes it updates before each step.
  const std::vector<Entry*>* dynamic = nullptr;
  std::vector<Entry*> moving;  // scratch

  void saveKinematicState(btScalar timeStep) override;
  void updateAabbs() override;
};

using TriggerPairs = std::set<std::pair<std::uint64_t, std::uint64_t>>;  // (trigger collider id, other entry key)

// A trigger entry found in one pass, reported after the pass.
struct TriggerEntry {
  std::uint64_t triggerSeq, otherSeq;
  Ref<Collider> trigger, other;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl final : TransformWatcher {
  using Entry = physics_detail::Entry;
  using JointEntry = physics_detail::JointEntry;
  using TriggerEntry = physics_detail::TriggerEntry;

  // Bullet's parts, in the order they must be made (and the reverse of the order they go). Its pools of
  // contact manifolds and collision algorithms are made for 512 each, not Bullet's 4096 (4 MB written
  // through at start-up; the whole campaign never holds 50 manifolds at once); past a pool's end Bullet
  // allocates them one by one.
  static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration config{Pools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics_detail::PairFilter filter;

  std::vector<std::unique_ptr<Entry>> entries;               // in creation order
  // What the checks before each step walk, side by side and in creation order, remade after entries
  // come or go: every part's shape as it was built, every body's settings, the triggers, the dynamic
  // and the kinematic bodies.
  // One line each: the collider, its shape as built, its entry (its place in `entries`), and whether its
  // class is one of the folder's own, whose shape is read straight from the fields (no look at its class
  // through the collider).
  struct PartCheck {
    Collider* collider;
    ColliderShape shape;
    std::uint32_t entry;
    bool trigger;
    bool ownClass;
  };
  static_assert(sizeof(PartCheck) <= 64);
  struct BodyCheck {
    Rigidbody* body;
    physics_detail::BodySettings settings;
    Entry* entry;
  };
  struct Lists {
    bool stale = true;
    std::vector<PartCheck> parts;
    std::vector<BodyCheck> bodies;
    std::vector<Entry*> triggers, dynamic, kinematic;
  } lists;
  // The objects whose transforms the world watches (Transform::Watch, by slot), each with its entries;
  // those whose pose, scale or layer may have changed since the last check; and whether every entry is
  // to be checked next time (a body came or went, which changes what the colliders move with).
  struct Owner {
    GameObject* object = nullptr;
    std::vector<Entry*> entries;
    bool changed = false;
  };
  std::vector<Owner> owners;
  std::vector<std::uint32_t> freeOwners;
  std::vector<std::uint32_t> changedOwners;
  bool checkAll = true;
  std::vector<Entry*> unsettled;          // entries whose `settled` is false
  std::vector<Entry*> kinematicPending;   // kinematic entries whose kinematicSaves is above 0
  std::unordered_map<const Collider*, Entry*> colliders;     // every collider in the world -> its entry
  std::unordered_map<const Rigidbody*, Entry*> bodies;       // every body in the world -> its entry
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf;  // object -> the body on it that is in the world
  std::vector<std::unique_ptr<JointEntry>> joints;
  physics_detail::TriggerPairs touching;
  std::uint64_t nextSeq = 1;
  std::int64_t steps = 0;
  Vector3 gravity = kDefaultGravity;

  Impl();

  void TransformChanged(std::uint32_t slot) override {
    Owner& o = owners[slot];
    if (o.changed) return;
    o.changed = true;
    changedOwners.push_back(slot);
  }
  // Remakes `lists` when entries came or went.
  const Lists& Checks();
  // The entry's object is watched, with the entry among its own.
  void Follow(Entry& e);
  void Unfollow(Entry& e);
  // Marks an entry moved for the next trigger pass and, kinematic, for the next two velocity updates.
  void Unsettle(Entry& e);

  Entry* BodyEntry(const Rigidbody& rb) const {
    auto it = bodies.find(&rb);
    return it == bodies.end() ? nullptr : it->second;
  }

  // ---- Entries (PhysicsWorldEntries.cpp) ----

  // Id of the Rigidbody that `g` moves with (its own or the nearest ancestor's in the world), else 0.
  std::uint64_t AttachedKey(const GameObject& g) const;
  // The body's entry, rebuilt first when its fields changed since (a push must see the new mass).
  Entry* LiveBody(Rigidbody& rb);
  void FillShape(Entry& e);
  // Numbers a new entry, points its Bullet object at it and keeps it.
  Entry& Keep(std::unique_ptr<Entry> e);
  // Gives a static or kinematic entry that has just joined Bullet's world its box with the contact margin.
  void Boxed(Entry& e);
  void BuildCollider(Collider& c);
  void BuildBody(Rigidbody& rb, std::vector<Collider*> parts);
  // Takes an entry out of the world. A body keeps its motion in its component for the rebuild.
  void Remove(Entry* e);
  // Rebuilds the entries of every collider and the body of `g` that are in the world.
  void Refresh(GameObject& g);
  // Takes `c` out of the world's books (its trigger pairs, its place in `colliders`) and returns the
  // entry it was built into, still in the world, or null.
  Entry* Release(Collider& c);

  // ---- Joints (PhysicsWorldJoints.cpp) ----

  // Takes out the constraints of every joint that holds `r`; they connect again once it is back.
  void DropJoints(const btRigidBody* r);
  void ConnectJoints();
  // Takes the joint's frames from where the bodies stand now.
  static void Frame(JointEntry& je, const Entry& ea, const Entry* eb);

  // ---- Triggers (PhysicsWorldTriggers.cpp) ----

  // Forgets every trigger overlap of the collider or body with id `id`.
  void DropPairs(std::uint64_t id);
  // Tests every trigger volume and returns the entries new since the last pass, in creation order.
  std::vector<TriggerEntry> FindTriggerEntries();
  // Sends OnTriggerEnter for each entry whose colliders are still in the world.
  static void Fire(const std::vector<TriggerEntry>& fresh);

  // ---- Keeping up with the game (PhysicsWorldEntries.cpp) ----

  // Rebuilds the entries whose colliders, layer, scale or body fields changed, then connects joints.
  // Fields are compared for every collider and body; layer and scale only where the object reported a
  // change.
  void SyncShapes();
  // Moves static and kinematic entries to their transforms, and dynamic ones the game has moved: those
  // whose objects reported a change (all of them after a body came or went).
  void SyncPoses();
  // Dynamic bodies write their pose to their transforms and their motion to their components.
  void WriteBack();
};

}  // namespace hunt
