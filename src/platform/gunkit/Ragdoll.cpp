/*
 * Builds a set of jointed capsule bodies from a description and switches them from kinematic to
 * simulated. Quadruped makes a ready description scaled by length and mass; Build turns a
 * description into child objects, each joined to a bone listed before it. The bodies start
 * kinematic and hold still until Activate frees them. AddImpulseToSpine activates the ragdoll if
 * needed and pushes the middle spine's body.
 */
#include "platform/gunkit/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

namespace {

Vector3 AxisVector(int axis) {
  switch (axis) {
    case 0: return Vector3::right();
    case 1: return Vector3::up();
    default: return Vector3::forward();
  }
}

}  // namespace

HUNT_REFLECT(Ragdoll) {
  r.Field("bones", &Ragdoll::bones)
      .Field("middleSpine", &Ragdoll::middleSpine)
      .Field("activateOnAwake", &Ragdoll::activateOnAwake)
      .Property("active", [](Ragdoll& d) { return d.active(); })
      .Property("hasImpulseBody", [](Ragdoll& d) { return d.impulseBody() != nullptr; })
      .Op("Activate", &Ragdoll::Activate)
      .Op("AddImpulseToSpine", &Ragdoll::AddImpulseToSpine);
}

RagdollDescription RagdollDescription::Quadruped(float length, float mass) {
  const float L = std::isfinite(length) && length > 0 ? length : 1.5f;
  const float M = std::isfinite(mass) && mass > 0 ? mass : 60.0f;
  // The torso runs along z in three touching pieces; the head sits ahead of the chest; the legs stand
  // under the ends of the torso, below its underside, so bones that are not joined never overlap.
  RagdollDescription d;
  // Positions and sizes are given for a length of 1 and multiplied by L; share is a fraction of
  // the total mass M.
  auto bone = [&](const char* name, int parent, Vector3 p, float r, float h, int axis, float share, float swing,
                  float twist) {
    d.bones.push_back({name, parent, p * L, r * L, h * L, axis, share * M, swing, twist});
  };
  // The order matters, since parents are named by index: 0 is the spine, 1 the hips, 2 the chest.
  // The mass shares add up to 1 (3 x 0.25 + 5 x 0.05), so at 60 in total a torso piece gets 15 and
  // a leg 3.
  bone("MiddleSpine", -1, {0, 0, 0}, 0.12f, 0.5f, 2, 0.25f, 0, 0);
  bone("Hips", 0, {0, 0, -0.5f}, 0.12f, 0.5f, 2, 0.25f, 20, 15);
  bone("Chest", 0, {0, 0, 0.5f}, 0.12f, 0.5f, 2, 0.25f, 20, 15);
  bone("Head", 2, {0, 0.1f, 0.95f}, 0.08f, 0.25f, 2, 0.05f, 40, 30);
  // The leg's top lies at -0.36 + 0.45 / 2 = -0.135, just under the torso's underside at -0.12.
  bone("FrontLeftLeg", 2, {-0.08f, -0.36f, 0.5f}, 0.04f, 0.45f, 1, 0.05f, 35, 10);
  bone("FrontRightLeg", 2, {0.08f, -0.36f, 0.5f}, 0.04f, 0.45f, 1, 0.05f, 35, 10);
  bone("BackLeftLeg", 1, {-0.08f, -0.36f, -0.5f}, 0.04f, 0.45f, 1, 0.05f, 35, 10);
  bone("BackRightLeg", 1, {0.08f, -0.36f, -0.5f}, 0.04f, 0.45f, 1, 0.05f, 35, 10);
  d.middleSpine = 0;
  return d;
}

void Ragdoll::RemapRefs(const CloneMap& map) {
  for (auto& b : bones) b.Remap(map);
  middleSpine.Remap(map);
}

// Frees only the bones present at wake; a later Build makes kinematic bones again and needs its
// own Activate.
void Ragdoll::Awake() {
  if (activateOnAwake) Activate();
}

int Ragdoll::Build(const RagdollDescription& description) {
  for (auto& b : bones)
    if (GameObject* old = b.get()) {
      old->SetActive(false);  // out of the physics world now, freed at the end of the frame
      GameObject::Destroy(old);
    }
  bones.clear();
  middleSpine.Reset();
  active_ = false;

  // Runs parallel to description.bones, with null for a bone that was left out, so parent indices
  // can be used on it directly.
  std::vector<Rigidbody*> made(description.bones.size(), nullptr);
  int count = 0;
  for (std::size_t i = 0; i < description.bones.size(); ++i) {
    const RagdollBone& boneDesc = description.bones[i];
    const bool sized = std::isfinite(boneDesc.radius) && boneDesc.radius > 0 && std::isfinite(boneDesc.height) && boneDesc.height >= 0;
    const bool placed = std::isfinite(boneDesc.position.x) && std::isfinite(boneDesc.position.y) && std::isfinite(boneDesc.position.z);
    // A parent must come earlier and must have been built, so leaving out one bone also leaves out
    // those hanging from it. A negative parent marks a root, which gets no joint.
    const bool parentOk = boneDesc.parent < static_cast<int>(i) && (boneDesc.parent < 0 || made[static_cast<std::size_t>(boneDesc.parent)]);
    if (!sized || !placed || !parentOk) {
      Log::Error("Ragdoll on '{}': bone {} '{}' has {}; it was left out", gameObject().Path(), i, boneDesc.name,
                 !sized ? "a bad size" : !placed ? "a position that is not finite" : "no bone before it to hang from");
      // The empty entry keeps the indices of bones in step with the description.
      bones.emplace_back();
      continue;
    }
    GameObject& b = GameObject::Create(boneDesc.name.empty() ? "Bone" + std::to_string(i) : boneDesc.name, &transform());
    b.SetLayer(gameObject().layer());
    b.transform().SetLocalPosition(boneDesc.position);
    auto& capsule = b.AddComponent<CapsuleCollider>();
    capsule.radius = boneDesc.radius;
    // The height includes both round ends, so it cannot be less than the diameter: radius 0.12
    // with height 0.1 becomes 0.24, a sphere.
    capsule.height = std::max(boneDesc.height, 2 * boneDesc.radius);
    capsule.direction = std::clamp(boneDesc.axis, 0, 2);
    auto& body = b.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.mass = std::isfinite(boneDesc.mass) && boneDesc.mass > 0 ? boneDesc.mass : 1.0f;
    body.angularDrag = 0.5f;
    if (boneDesc.parent >= 0) {
      const RagdollBone& up = description.bones[static_cast<std::size_t>(boneDesc.parent)];
      auto& joint = b.AddComponent<CharacterJoint>();
      joint.connectedBody.Reset(made[static_cast<std::size_t>(boneDesc.parent)]);
      // Bones are unrotated siblings, so the difference of their positions already fits this
      // bone's local space, and half of it is the midpoint. For hips at z -0.5 and a spine at 0,
      // the anchor is z 0.25, the end where the two capsules touch.
      joint.anchor = (up.position - boneDesc.position) * 0.5f;
      joint.axis = AxisVector(capsule.direction);
      // The swing axis must not be parallel to the twist axis, so an upright capsule takes right
      // instead of up.
      joint.swingAxis = capsule.direction == 1 ? Vector3::right() : Vector3::up();
      const float swing = std::clamp(std::isfinite(boneDesc.swingLimit) ? boneDesc.swingLimit : 0.0f, 0.0f, 180.0f);
      const float twist = std::clamp(std::isfinite(boneDesc.twistLimit) ? boneDesc.twistLimit : 0.0f, 0.0f, 180.0f);
      joint.swing1Limit = swing;
      joint.swing2Limit = swing;
      // One limit gives a symmetric range: 15 allows twisting from -15 to 15 degrees.
      joint.lowTwistLimit = -twist;
      joint.highTwistLimit = twist;
    }
    made[i] = &body;
    bones.emplace_back(&b);
    ++count;
  }
  // If the spine's index is out of range or its bone was left out, middleSpine stays null and
  // AddImpulseToSpine returns false.
  const int spine = description.middleSpine;
  if (spine >= 0 && spine < static_cast<int>(made.size()) && made[static_cast<std::size_t>(spine)])
    middleSpine.Reset(&made[static_cast<std::size_t>(spine)]->gameObject());
  return count;
}

void Ragdoll::Activate() {
  for (auto& b : bones) {
    GameObject* g = b.get();
    if (!g) continue;
    for (Rigidbody* body : g->GetComponents<Rigidbody>()) body->isKinematic = false;
  }
  active_ = true;
  // A second pass, so that all the bones are simulated before the first is woken.
  for (auto& b : bones)
    if (GameObject* g = b.get())
      for (Rigidbody* body : g->GetComponents<Rigidbody>()) body->WakeUp();
}

Rigidbody* Ragdoll::impulseBody() const {
  GameObject* spine = middleSpine.get();
  return spine ? spine->GetComponent<Rigidbody>() : nullptr;
}

bool Ragdoll::AddImpulseToSpine(Vector3 force) {
  Rigidbody* body = impulseBody();
  // Returns before Activate, so without a spine body the ragdoll stays as it was.
  if (!body) return false;
  // Must come before the impulse, because a kinematic body does not react to one.
  if (!active_) Activate();
  body->AddImpulse(force);
  return true;
}

}  // namespace hunt
