#include "frontend/models/AnimalModels.h"

#include <algorithm>
#include <cmath>

#include "frontend/models/Palette.h"
#include "hunt/LevelCatalogue.h"
#include "platform/render/MeshBuilder.h"

namespace hunt::models {

namespace {

enum Feature : unsigned {
  kWhiteRump = 1,    // deer: the white patch under the tail
  kTusks = 2,        // boar
  kHeavyFront = 4,   // boar: deep chest and shoulders
  kHump = 8,         // bear: the rounded back over the shoulders
  kBushyTail = 16,   // wolf, fox
  kTailTip = 32,     // fox: the white tip
  kLongEars = 64,    // rabbit
  kRoundEars = 128,  // bear
  kPalmate = 256,    // moose antlers: broad palms, not tines
};

// How a species looks. Lengths in metres; the torso is an ellipsoid whose top is the shoulder height.
struct Style {
  const char* name;
  // The art direction's: deer 1.0, boar 0.8, wolf 0.8, bear 1.2; the deer stands 5 cm taller and deeper in
  // the chest so that the content's lungs, set high, lie inside the chest that is seen.
  float shoulder;
  float length, depth, width;  // torso
  Vector3 head;                // head centre when the content gives no head hit zone
  float headSize;              // skull and snout, nose to back of the head
  float legRadius, neckRadius;
  float tailLength, tailRadius, tailDroop;  // droop: degrees below the horizontal
  float earLength;
  std::uint32_t coat, belly, legs, dark, accent;  // accent: rump, tusks, antlers, tail tip
  unsigned features;
};

// One row a species, in the fields' order (a table reads better than one value a line).
// clang-format off
constexpr Style kStyles[] = {
    {"deer", 1.05f, 1.25f, 0.46f, 0.36f, {0, 1.55f, 1.0f}, 0.34f, 0.032f, 0.085f, 0.16f, 0.04f, 55, 0.15f,
     0xA0703F, 0xC9A27A, 0x7A5430, 0x2B211A, 0xF2EEE6, kWhiteRump},
    {"boar", 0.8f, 1.2f, 0.56f, 0.48f, {0, 0.6f, 0.8f}, 0.46f, 0.05f, 0.2f, 0.2f, 0.02f, 70, 0.11f, 0x3A2E26,
     0x2E241E, 0x2A211C, 0x151210, 0xEDE6D2, kTusks | kHeavyFront},
    {"wolf", 0.8f, 1.0f, 0.36f, 0.3f, {0, 0.8f, 0.75f}, 0.32f, 0.035f, 0.1f, 0.5f, 0.06f, 35, 0.12f, 0x8A8A88,
     0xB9B7B0, 0x77777A, 0x2A2A2A, 0xD8D6D0, kBushyTail},
    {"bear", 1.2f, 1.7f, 0.78f, 0.72f, {0, 1.15f, 1.05f}, 0.46f, 0.11f, 0.24f, 0.1f, 0.05f, 30, 0.09f, 0x6B4A2E,
     0x5A3D25, 0x4E3420, 0x1E1510, 0x8A6A4A, kHump | kRoundEars},
    {"moose", 1.9f, 2.0f, 0.8f, 0.6f, {0, 2.0f, 1.5f}, 0.62f, 0.06f, 0.17f, 0.1f, 0.04f, 60, 0.18f, 0x4B3624,
     0x3B2A1C, 0x8C7A66, 0x1E1510, 0xCDBB92, kPalmate},
    {"fox", 0.4f, 0.6f, 0.2f, 0.17f, {0, 0.42f, 0.5f}, 0.19f, 0.018f, 0.05f, 0.4f, 0.05f, 30, 0.08f, 0xC8692A,
     0xF0EDE6, 0x3A2A20, 0x1E1510, 0xF0EDE6, kBushyTail | kTailTip},
    {"rabbit", 0.22f, 0.3f, 0.2f, 0.17f, {0, 0.26f, 0.18f}, 0.12f, 0.02f, 0.05f, 0.06f, 0.03f, -20, 0.12f,
     0x8C7B68, 0xB8AA98, 0x7A6A58, 0x2A211C, 0xF2EEE6, kLongEars},
};
// clang-format on

const Style* FindStyle(std::string_view species) {
  for (const Style& s : kStyles)
    if (species == s.name) return &s;
  return nullptr;
}

// A species the models do not know, from its record's body box (width, height with the head, length).
Style StyleFromRecord(const SpeciesRecord* record) {
  Style s = kStyles[0];
  s.name = "animal";
  s.features = 0;
  s.coat = 0x7D6450;
  s.belly = 0x9C8470;
  s.legs = 0x5E4A3A;
  if (!record) return s;
  const Vector3 box = record->body;
  const float k = std::clamp(box.y / 1.7f, 0.1f, 5.0f);  // against a deer's box height
  s.shoulder = box.y * 0.6f;
  s.length = box.z * 0.55f;
  s.depth = 0.42f * k;
  s.width = std::max(box.x * 0.8f, 0.05f);
  s.headSize *= k;
  s.legRadius *= k;
  s.neckRadius *= k;
  s.tailLength *= k;
  s.tailRadius *= k;
  s.earLength *= k;
  return s;
}

MeshPlacement At(Vector3 position, Vector3 size, Quaternion rotation = Quaternion::identity()) {
  return {position, rotation, size};
}

void BuildAntlers(MeshBuilder& b, const Style& s, Color color) {
  const float h = s.headSize;
  for (float side : {-1.0f, 1.0f}) {
    if (s.features & kPalmate) {
      // Moose: a short beam out to the side, then a broad flat palm.
      const Vector3 beam{side * h * 0.32f, h * 0.2f, -h * 0.05f};
      b.Capsule(color, h * 0.07f, beam.magnitude() + h * 0.1f, At(beam * 0.5f, Vector3::one(), AlongY(beam)), 6, 1);
      b.Ellipsoid(color,
                  At(beam + Vector3{side * h * 0.3f, h * 0.06f, -h * 0.02f}, {h * 0.75f, h * 0.12f, h * 0.5f},
                     Quaternion::Euler(0, 0, side * 15)),
                  7, 3);
      continue;
    }
    // Deer: a main beam out and back, then up and forward, with tines rising from it.
    const Vector3 knee{side * h * 0.4f, h * 0.55f, -h * 0.3f};
    const Vector3 tip{side * h * 0.6f, h * 1.25f, -h * 0.05f};
    b.Capsule(color, h * 0.05f, knee.magnitude() + h * 0.05f, At(knee * 0.5f, Vector3::one(), AlongY(knee)), 5, 1);
    b.Capsule(color, h * 0.04f, (tip - knee).magnitude() + h * 0.04f,
              At((knee + tip) * 0.5f, Vector3::one(), AlongY(tip - knee)), 5, 1);
    const Vector3 tines[] = {knee * 0.45f, knee, Vector3::LerpUnclamped(knee, tip, 0.6f)};
    for (const Vector3& root : tines) {
      const Vector3 tine{side * h * 0.04f, h * 0.3f, h * 0.3f};
      b.Cone(color, At(root + tine * 0.5f, {h * 0.07f, tine.magnitude(), h * 0.07f}, AlongY(tine)), 4);
    }
  }
}

// `details`: the nose and the eyes, left out of a model for the distance (a pixel or two there).
void BuildHead(MeshBuilder& b, const Style& s, bool details) {
  const float h = s.headSize;
  const Color coat = Srgb(s.coat), dark = Srgb(s.dark), belly = Srgb(s.belly);
  b.Ellipsoid(coat, At({0, 0, -h * 0.05f}, {h * 0.55f, h * 0.55f, h * 0.62f}), 7, 5);
  // The muzzle, narrower and a little lower, with the nose at its tip.
  b.Ellipsoid(s.features & kTusks ? coat : belly, At({0, -h * 0.1f, h * 0.28f}, {h * 0.34f, h * 0.32f, h * 0.55f}), 6,
              4);
  if (details) b.Box(dark, At({0, -h * 0.06f, h * 0.55f}, {h * 0.2f, h * 0.16f, h * 0.06f}));
  for (float side : {-1.0f, 1.0f}) {
    if (details) b.Box(dark, At({side * h * 0.24f, h * 0.08f, h * 0.06f}, {h * 0.05f, h * 0.07f, h * 0.07f}));  // eye
    const Vector3 earRoot{side * h * 0.18f, h * 0.24f, -h * 0.2f};
    if (s.features & kRoundEars) {
      b.Ellipsoid(
          coat,
          At(earRoot + Vector3{side * 0.02f, s.earLength * 0.3f, 0}, {s.earLength, s.earLength, s.earLength * 0.5f}), 5,
          3);
    } else {
      const float lean = s.features & kLongEars ? 10 : 30;
      const Vector3 ear{side * std::sin(lean * kDeg2Rad), std::cos(lean * kDeg2Rad), -0.2f};
      b.Cone(coat,
             At(earRoot + ear * (s.earLength * 0.5f), {s.earLength * 0.45f, s.earLength, s.earLength * 0.25f},
                AlongY(ear)),
             4);
    }
    if (s.features & kTusks) {
      const Vector3 tusk{side * 0.3f, 1, 0.5f};
      b.Cone(Srgb(s.accent),
             At({side * h * 0.14f, -h * 0.12f, h * 0.45f}, {h * 0.05f, h * 0.2f, h * 0.05f}, AlongY(tusk)), 4);
    }
  }
}

}  // namespace

bool HasOwnModel(std::string_view species) { return FindStyle(species) != nullptr; }

Quaternion AlongY(Vector3 direction) {
  // LookRotation turns +z onto the direction; a quarter turn about x first brings +y onto +z.
  return Quaternion::LookRotation(direction) * Quaternion::AngleAxis(90, Vector3::right());
}

AnimalRig BuildAnimal(std::string_view species, const SpeciesRecord* record, bool antlers, float detail) {
  const Style* own = FindStyle(species);
  const Style s = own ? *own : StyleFromRecord(record);
  AnimalRig rig;
  rig.model.name = std::string(species);
  auto addPart = [&](const char* name, int parent, Vector3 pivot) {
    rig.model.parts.push_back({name, parent, pivot, {}});
    const Vector3 rest = (parent >= 0 ? rig.restPositions[static_cast<std::size_t>(parent)] : Vector3{}) + pivot;
    rig.restPositions.push_back(rest);
    return static_cast<int>(rig.model.parts.size()) - 1;
  };
  auto meshOf = [&](int part) {
    MeshBuilder b(rig.model.parts[static_cast<std::size_t>(part)].mesh);
    b.SetDetail(detail);
    return b;
  };
  const Color coat = Srgb(s.coat), belly = Srgb(s.belly), legs = Srgb(s.legs), dark = Srgb(s.dark);
  const float L = s.length, D = s.depth, W = s.width;
  // A model for the distance leaves out the nose, the eyes and the hooves: at the size it is drawn they
  // would cover a pixel or two, and cost a box each.
  const bool details = !(detail > 0 && detail < 1);

  // The torso, its top at the shoulder height.
  const Vector3 torso{0, s.shoulder - D / 2, 0};
  rig.body = addPart("Body", -1, torso);
  rig.shoulderHeight = s.shoulder;
  {
    MeshBuilder b = meshOf(rig.body);
    b.Ellipsoid(coat, At({}, {W, D, L}), 9, 5);
    b.Ellipsoid(belly, At({0, -D * 0.16f, 0}, {W * 0.88f, D * 0.7f, L * 0.82f}), 7, 3);
    b.Ellipsoid(coat, At({0, D * 0.02f, L * 0.24f}, {W * 0.96f, D * 0.94f, L * 0.5f}), 8, 5);  // the chest
    if (s.features & kHeavyFront)
      b.Ellipsoid(coat, At({0, D * 0.04f, L * 0.22f}, {W * 1.08f, D * 1.06f, L * 0.56f}), 8, 5);
    if (s.features & kHump) b.Ellipsoid(coat, At({0, D * 0.3f, L * 0.2f}, {W * 0.8f, D * 0.4f, L * 0.42f}), 8, 4);
    if (s.features & kWhiteRump)
      b.Ellipsoid(Srgb(s.accent), At({0, D * 0.05f, -L * 0.47f}, {W * 0.6f, D * 0.55f, L * 0.1f}), 6, 4);
  }

  // Neck from the top of the chest to the head, whose centre is the content's head hit zone.
  const Vector3 head = record ? record->head.center : s.head;
  const Vector3 neckBase{0, D * 0.26f, L * 0.4f};
  rig.neck = addPart("Neck", rig.body, neckBase);
  const Vector3 reach = head - (torso + neckBase);
  {
    // Thick where it leaves the chest, reaching into the back of the skull.
    MeshBuilder b = meshOf(rig.neck);
    b.Capsule(coat, s.neckRadius, reach.magnitude() + s.neckRadius, At(reach * 0.5f, Vector3::one(), AlongY(reach)), 7,
              2);
    b.Ellipsoid(coat, At(reach * 0.15f, {s.neckRadius * 3, s.neckRadius * 3.2f, s.neckRadius * 3.4f}, AlongY(reach)), 7,
                4);
  }
  rig.head = addPart("Head", rig.neck, reach);
  {
    MeshBuilder b = meshOf(rig.head);
    BuildHead(b, s, details);
  }
  if (antlers) {
    rig.antlers = addPart("Antlers", rig.head, {0, s.headSize * 0.26f, -s.headSize * 0.12f});
    MeshBuilder b = meshOf(rig.antlers);
    BuildAntlers(b, s, Srgb(s.accent));
  }
  // Grazing: the pitch that brings the muzzle from its height down to the grass.
  {
    const float length = reach.magnitude();
    const float rest = std::atan2(reach.y, std::max(reach.z, 1e-3f));
    const float drop = (torso + neckBase).y - s.headSize * 0.35f;  // neck base over the grass
    const float down = std::asin(std::clamp(drop / std::max(length, 1e-3f), 0.0f, 1.0f));
    rig.grazePitch = std::clamp((rest + down) * kRad2Deg, 20.0f, 110.0f);
  }

  // Legs hang from joints under the torso and reach the ground.
  const float jointY = -D * 0.15f;
  rig.legLength = torso.y + jointY;
  const char* legNames[] = {"LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight"};
  for (int leg = 0; leg < 4; ++leg) {
    const float side = leg % 2 == 0 ? -1.0f : 1.0f;  // x is to the right: left legs at -x
    const float end = leg < 2 ? 1.0f : -1.0f;
    const Vector3 joint{side * W * 0.27f, jointY, end * L * 0.32f};
    const int part = addPart(legNames[leg], rig.body, joint);
    rig.legs[static_cast<std::size_t>(leg)] = part;
    MeshBuilder b = meshOf(part);
    const float len = rig.legLength, r = s.legRadius;
    // Thigh or shoulder in the coat, then the leg itself and a dark hoof or paw.
    b.Ellipsoid(
        coat, At({0, -len * 0.12f, 0}, {std::max(r * 3.2f, W * 0.3f), len * 0.5f, std::max(r * 4.5f, L * 0.2f)}), 5, 3);
    b.Capsule(legs, r, len, At({0, -len / 2, 0}, Vector3::one()), 5, 1);
    if (details) b.Box(dark, At({0, -len + r * 0.6f, r * 0.35f}, {r * 2.3f, r * 1.2f, r * 2.8f}));
  }

  rig.tail = addPart("Tail", rig.body, {0, D * 0.22f, -L * 0.47f});
  {
    MeshBuilder b = meshOf(rig.tail);
    const float droop = s.tailDroop * kDeg2Rad;
    const Vector3 dir{0, -std::sin(droop), -std::cos(droop)};
    const Vector3 tail = dir * s.tailLength;
    if (s.features & kBushyTail) {
      b.Ellipsoid(coat, At(tail * 0.5f, {s.tailRadius * 2, s.tailLength, s.tailRadius * 2}, AlongY(tail)), 6, 4);
      if (s.features & kTailTip)
        b.Ellipsoid(Srgb(s.accent), At(tail * 0.95f, Vector3::one() * (s.tailRadius * 1.6f)), 5, 3);
    } else {
      b.Capsule(s.features & kWhiteRump || s.features & kLongEars ? Srgb(s.accent) : coat, s.tailRadius, s.tailLength,
                At(tail * 0.5f, Vector3::one(), AlongY(tail)), 5, 1);
    }
  }

  // Where each part lies on the ragdoll (see RagdollDescription::Quadruped for the bones). The legs lie on
  // the torso bones they hang from, stretched out limp, so the body reads as one even when a leg's own
  // body has been thrown about.
  const Vector3 spine = torso, chest = spine + Vector3{0, 0, L * 0.35f}, hips = spine - Vector3{0, 0, L * 0.35f};
  rig.dead.resize(rig.model.parts.size());
  auto lay = [&](int part, const char* bone, Vector3 bonePlace, Quaternion turn = Quaternion::identity()) {
    if (part < 0) return;
    rig.dead[static_cast<std::size_t>(part)] = {bone, rig.restPositions[static_cast<std::size_t>(part)] - bonePlace,
                                                turn};
  };
  const Vector3 headPlace = rig.restPositions[static_cast<std::size_t>(rig.head)];
  lay(rig.body, "MiddleSpine", spine);
  lay(rig.neck, "Chest", chest);
  lay(rig.head, "Head", headPlace);
  lay(rig.antlers, "Head", headPlace);
  lay(rig.tail, "Hips", hips);
  for (int leg = 0; leg < 4; ++leg) {
    const bool front = leg == kFrontLeft || leg == kFrontRight;
    // A turn about +x swings a hanging leg backwards: the hind legs stretch back, the fore legs forward.
    lay(rig.legs[static_cast<std::size_t>(leg)], front ? "Chest" : "Hips", front ? chest : hips,
        Quaternion::AngleAxis(front ? -70.0f : 70.0f, Vector3::right()));
  }
  return rig;
}

namespace {

// Leg swing either way [degrees] by gait.
constexpr float kWalkSwing = 18, kRunSwing = 34;

float Swing(float run) { return mathf::Lerp(kWalkSwing, kRunSwing, run); }

}  // namespace

float StrideLength(const AnimalRig& rig, float run) {
  // A planted foot moves back by 2 x leg x sin(swing) while its leg swings through, which takes half a
  // cycle, so a whole cycle covers twice that.
  return std::max(4 * rig.legLength * std::sin(Swing(run) * kDeg2Rad), 0.05f);
}

std::vector<PartPose> PoseAnimal(const AnimalRig& rig, const AnimalMotion& m) {
  std::vector<PartPose> poses(rig.model.parts.size());
  auto pose = [&](int part) -> PartPose& { return poses[static_cast<std::size_t>(part)]; };
  const float swing = Swing(m.run) * m.stride;
  // Walking moves diagonal pairs together; running moves the front pair, then the back pair.
  static constexpr std::array<float, 4> kWalkPhase{0, kPi, kPi, 0}, kRunPhase{0, 0.35f, kPi, kPi + 0.35f};
  for (int leg = 0; leg < 4; ++leg) {
    const auto i = static_cast<std::size_t>(leg);
    const float phase = m.stridePhase + mathf::Lerp(kWalkPhase[i], kRunPhase[i], m.run);
    pose(rig.legs[i]).rotation = Quaternion::AngleAxis(swing * std::sin(phase), Vector3::right());
  }
  // The body rises and falls twice a cycle, more at a run; it leans into a charge.
  const float bob = rig.shoulderHeight * (0.012f + 0.03f * m.run) * m.stride * std::fabs(std::sin(m.stridePhase));
  pose(rig.body).offset = {0, bob, 0};
  pose(rig.body).rotation =
      Quaternion::AngleAxis(4 * m.attack + 3 * m.run * std::sin(m.stridePhase * 2), Vector3::right());
  // Neck and head: down to the grass, stretched out at a run, low for a charge; a slow look around at rest.
  const float look = (1 - m.stride) * (1 - m.graze) * 12 * std::sin(m.time * 0.7f);
  const float neckPitch = m.graze * rig.grazePitch + 15 * m.run * (1 - m.attack) + 35 * m.attack;
  pose(rig.neck).rotation =
      Quaternion::AngleAxis(look, Vector3::up()) * Quaternion::AngleAxis(neckPitch, Vector3::right());
  pose(rig.head).rotation = Quaternion::AngleAxis(20 * m.graze + 10 * m.attack, Vector3::right());
  if (rig.tail >= 0)
    pose(rig.tail).rotation =
        Quaternion::AngleAxis(8 * std::sin(m.time * 2.3f) + 10 * m.stride * std::sin(m.stridePhase), Vector3::up());
  return poses;
}

BirdRig BuildBird() {
  BirdRig rig;
  rig.model.name = "bird";
  const Color body = Srgb(0x2A2A2E), wing = Srgb(0x232327), beak = Srgb(0x8A7A50);
  rig.model.parts.push_back({"Body", -1, {}, {}});
  rig.body = 0;
  {
    MeshBuilder b(rig.model.parts[0].mesh);
    b.Ellipsoid(body, At({}, {0.14f, 0.13f, 0.38f}), 7, 4);
    b.Ellipsoid(body, At({0, 0.04f, 0.19f}, {0.1f, 0.1f, 0.11f}), 6, 4);  // head
    b.Cone(beak, At({0, 0.035f, 0.27f}, {0.03f, 0.07f, 0.03f}, AlongY({0, 0, 1})), 4);
    b.Box(wing, At({0, 0, -0.24f}, {0.14f, 0.015f, 0.12f}));  // tail feathers
  }
  for (float side : {-1.0f, 1.0f}) {
    rig.model.parts.push_back({side < 0 ? "WingLeft" : "WingRight", 0, {side * 0.05f, 0.02f, 0.02f}, {}});
    MeshBuilder b(rig.model.parts.back().mesh);
    b.Box(wing, At({side * 0.26f, 0, 0}, {0.5f, 0.015f, 0.16f}));
    b.Box(wing, At({side * 0.56f, 0, -0.02f}, {0.14f, 0.012f, 0.1f}));
    (side < 0 ? rig.wingLeft : rig.wingRight) = static_cast<int>(rig.model.parts.size()) - 1;
  }
  return rig;
}

std::vector<PartPose> PoseBird(const BirdRig& rig, bool flap, float time) {
  std::vector<PartPose> poses(rig.model.parts.size());
  // Wings beat about four times a second; a glide holds them out, slightly raised.
  const float angle = flap ? 40 * std::sin(time * 2 * kPi * 4) : 8;
  // A turn about +z raises the +x (right) wing tip; the left wing mirrors it.
  poses[static_cast<std::size_t>(rig.wingLeft)].rotation = Quaternion::AngleAxis(-angle, Vector3::forward());
  poses[static_cast<std::size_t>(rig.wingRight)].rotation = Quaternion::AngleAxis(angle, Vector3::forward());
  return poses;
}

}  // namespace hunt::models
