#pragma once
// What a ragdoll is made of: its bones (one capsule body each) and how they hang together. A bone
// hangs from an earlier bone by a joint at the point halfway between the two; the first bone without
// a parent hangs from nothing. Positions are in the ragdoll object's own space, with every bone
// upright (no rotation of its own), so the layout must keep bones that are not joined apart.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

struct RagdollBone {
  std::string name;       // the bone object's name ("Hips", "MiddleSpine", ...)
  int parent = -1;        // index of the bone it hangs from, earlier in the list; -1: none
  Vector3 position;       // centre [ragdoll-local units]
  float radius = 0.1f;    // capsule radius [local units, Limit: > 0]
  float height = 0.5f;    // capsule length, caps included [local units, Limit: >= 2 x radius]
  int axis = 2;           // capsule axis and the joint's twist axis: 0 x, 1 y, 2 z
  float mass = 1;         // [kg, Limit: > 0]
  float swingLimit = 30;  // joint swing either way [degrees, 0..180]
  float twistLimit = 20;  // joint twist either way [degrees, 0..180]
};

struct RagdollDescription {
  std::vector<RagdollBone> bones;
  int middleSpine = -1;  // index of the bone that takes the killing shot's impulse; -1: none

  // A four-legged body `length` long from hips to chest [m, Limit: > 0] facing +z, weighing `mass`
  // [kg, Limit: > 0]: Hips, MiddleSpine (the root and impulse bone), Chest, Head, and four legs
  // (FrontLeftLeg, FrontRightLeg hang from the chest; BackLeftLeg, BackRightLeg from the hips).
  static RagdollDescription Quadruped(float length = 1.5f, float mass = 60);
};

}  // namespace hunt
