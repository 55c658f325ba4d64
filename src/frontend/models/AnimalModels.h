#pragma once
// The animals of the content as low-poly models in parts (body, neck, head, four legs, tail, antlers),
// sized by their shoulder height, with the head where the species' head hit zone is, and posed from a
// few motion values: ground speed and stride, grazing, running, attacking. A bird is a body with two
// flapping wings.
//
// Model space: the animal's own, origin on the ground under its body centre, +z forward, +y up.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt {
struct SpeciesRecord;
}

namespace hunt::models {

enum Leg { kFrontLeft, kFrontRight, kBackLeft, kBackRight };

struct AnimalRig {
  Model model;
  int body = -1, neck = -1, head = -1, tail = -1, antlers = -1;  // part indices [-1: none]
  std::array<int, 4> legs{-1, -1, -1, -1};                       // by Leg
  float shoulderHeight = 1;                                      // top of the back over the front legs [m]
  float legLength = 0.5f;                                        // from the leg's joint to the ground [m]
  float grazePitch = 60;  // neck pitch that brings the muzzle down to the grass [degrees]
  // Lying dead: the ragdoll bone each part lies on ("MiddleSpine", "Chest", "Hips", "Head"), where the
  // part sits from that bone in the standing model (bones are upright at rest), and how it is turned there.
  // The neck runs from its place on the chest towards the head's bone.
  struct DeadPlace {
    std::string bone;
    Vector3 offset;       // [m, model space]
    Quaternion rotation;  // the part's own turn on the bone (the legs lie stretched out)
  };
  std::vector<DeadPlace> dead;         // by part
  std::vector<Vector3> restPositions;  // every part's pivot in model space, standing, by part
};

// What moves an animal this frame.
struct AnimalMotion {
  float stridePhase = 0;  // [radians] leg cycle, advanced by the distance walked
  float stride = 0;       // 0 standing .. 1 legs swinging fully
  float run = 0;          // 0 walking gait .. 1 running gait
  float graze = 0;        // 0 head up .. 1 muzzle in the grass
  float attack = 0;       // 0 .. 1 head lowered for the charge
  float time = 0;         // [s of game time] for the small idle motions
};

// Names of the species with a model of their own; any other is built from its record's body box.
bool HasOwnModel(std::string_view species);
// The model of `species` [record: the content's entry for it, whose head hit zone places the head; null:
// the model's own place]. `antlers` adds the antlers of a male deer or moose. `detail` scales the round
// shapes' bands [0 < detail <= 1]: a lower one makes the model for animals far away, with the same parts
// in the same places, so the same poses serve both, and without the nose, eyes and hooves.
AnimalRig BuildAnimal(std::string_view species, const SpeciesRecord* record, bool antlers, float detail = 1);
// Distance the animal covers in one leg cycle, feet planted (no sliding) [m, > 0].
float StrideLength(const AnimalRig& rig, float run);
// The pose of every part for `motion`, by part.
std::vector<PartPose> PoseAnimal(const AnimalRig& rig, const AnimalMotion& motion);

struct BirdRig {
  Model model;
  int body = -1, wingLeft = -1, wingRight = -1;
};
BirdRig BuildBird();
// Flapping (`flap` true) or gliding, at `time` [s].
std::vector<PartPose> PoseBird(const BirdRig& rig, bool flap, float time);

// Rotation that turns +y onto `direction` (a part built along y laid along a bone) [direction: non-zero].
Quaternion AlongY(Vector3 direction);

}  // namespace hunt::models
