#include "frontend/WorldModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/models/AnimalModels.h"
#include "frontend/models/GunModels.h"
#include "frontend/models/Palette.h"
#include "frontend/models/TerrainModel.h"
#include "hunt/AI_Controller.h"
#include "hunt/BirdControls.h"
#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/NonTargetAI_Controller.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/physics/TerrainCollider.h"

namespace hunt {

namespace {

// Below this ground speed an animal stands (and grazes) [m/s].
constexpr float kStandSpeed = 0.15f;
// Above this ground speed an animal runs, whatever its Animator says [m/s]; the fleeing speed is 2.
constexpr float kRunSpeed = 1.6f;
// A move longer than this between two frames is a placement, not a walk [m].
constexpr float kTeleport = 3;
// A standing animal grazes, lifting its head to look around for this long every cycle [s].
constexpr float kGrazeCycle = 9, kLookUpTime = 2.5f;
// Where the rifle sits in front of the eye, and how it kicks [m, degrees, s].
const Vector3 kGunInView{0.15f, -0.16f, 0.3f};
constexpr float kRecoilBack = 0.07f, kRecoilPitch = 7, kRecoilFall = 0.14f;
constexpr float kBoltCycle = 0.6f;

// Moves `value` towards `target` at `rate` per second over `dt`, never past it.
float Approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// A kick: all at once, then an exponential fall over `fall` [t: s since the shot was seen; 0..1].
float Kick(float t, float fall) { return t < 0 ? 0.0f : std::exp(-t / fall); }

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

struct WorldModels::State {
  struct TerrainMesh {
    std::uint64_t revision = 0;
    std::unique_ptr<MeshData> mesh;
  };
  // What is remembered of one animal between frames.
  struct Track {
    Vector3 last;
    double lastTime = 0;
    float phase = 0, speed = 0, stride = 0, run = 0, graze = 0, attack = 0;
    float cycleOffset = 0;  // where in its graze cycle the animal started [s]
    std::uint64_t seen = 0;
    bool started = false;
  };
  struct GunTrack {
    int shots = 0;
    double shotTime = -1e9;
    float reload = 0;
    std::uint64_t seen = 0;
  };

  std::unordered_map<std::uint64_t, TerrainMesh> terrains;  // by the collider's object id
  std::map<std::string, std::unique_ptr<models::AnimalRig>, std::less<>> animals;  // by species (+ "/antlers")
  std::unique_ptr<models::BirdRig> bird;
  std::map<int, std::unique_ptr<models::GunRig>> guns;  // by gun index
  std::unordered_map<std::uint64_t, Track> tracks;      // by animal object id
  std::unordered_map<std::uint64_t, GunTrack> gunTracks;
  std::uint64_t collects = 0;
  std::optional<LevelCatalogue> content;  // loaded on first need; empty when it failed to load
  bool contentTried = false;

  const LevelCatalogue* Content() {
    if (!contentTried) {
      contentTried = true;
      const std::string folder = Settings::GetString("gameplay.contentFolder", "");
      LevelCatalogue catalogue;
      if (folder.empty() ? catalogue.Load() : catalogue.Load(folder)) content = std::move(catalogue);
    }
    return content ? &*content : nullptr;
  }

  const MeshData* Terrain(const GameObject& object, const TerrainCollider& collider) {
    TerrainMesh& entry = terrains[object.id()];
    const std::uint64_t revision = collider.shape().revision;
    if (!entry.mesh || entry.revision != revision) {
      entry.mesh = std::make_unique<MeshData>(
          models::BuildTerrain(collider.rows(), collider.cols(), collider.cellSize(), collider.heights()));
      entry.revision = revision;
    }
    return entry.mesh.get();
  }

  // The species an object's name starts with (the longest such name), from the models' own and the content's.
  std::string SpeciesOf(std::string_view name) {
    std::string best;
    auto consider = [&](std::string_view species) {
      if (species.size() > best.size() && name.substr(0, species.size()) == species) best = species;
    };
    for (const char* own : {"deer", "boar", "wolf", "bear", "moose", "fox", "rabbit"}) consider(own);
    if (const LevelCatalogue* c = Content())
      for (const SpeciesRecord& s : c->species()) consider(s.name);
    return best.empty() ? std::string("animal") : best;
  }

  const models::AnimalRig& Animal(const std::string& species, bool male) {
    const bool antlers = male && (species == "deer" || species == "moose");
    const std::string key = antlers ? species + "/antlers" : species;
    auto& rig = animals[key];
    if (!rig) {
      const LevelCatalogue* c = Content();
      rig = std::make_unique<models::AnimalRig>(models::BuildAnimal(species, c ? c->Species(species) : nullptr, antlers));
    }
    return *rig;
  }

  const models::GunRig& GunModel(int index) {
    auto& rig = guns[index];
    if (!rig) {
      const LevelCatalogue* c = Content();
      rig = std::make_unique<models::GunRig>(models::BuildGun(c ? c->Gun(index) : nullptr, index));
    }
    return *rig;
  }

  void Animal(const GameObject& object, bool male, std::vector<DrawItem>& out);
  void Dead(const GameObject& object, const Ragdoll& ragdoll, std::vector<DrawItem>& out);
  void Bird(const GameObject& object, const BirdControls& controls, std::vector<DrawItem>& out);
  void FirstPersonGun(const GunHandler& hands, std::vector<DrawItem>& out);
};

namespace {

// The parts of `model` posed by `poses` under a root at (position, rotation, scale), into `out`.
void Compose(const Model& model, const std::vector<PartPose>& poses, Vector3 position, Quaternion rotation,
             Vector3 scale, std::vector<DrawItem>& out) {
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const ModelPart& part = model.parts[i];
    Vector3 parentPos = position;
    Quaternion parentRot = rotation;
    if (part.parent >= 0) {
      const DrawItem& parent = out[first + static_cast<std::size_t>(part.parent)];
      parentPos = parent.position;
      parentRot = parent.rotation;
    }
    const PartPose& pose = poses[i];
    out.push_back({&part.mesh, parentPos + parentRot * Vector3::Scale(part.pivot + pose.offset, scale),
                   (parentRot * pose.rotation).normalized(), scale});
  }
}

}  // namespace

void WorldModels::State::Animal(const GameObject& object, bool male, std::vector<DrawItem>& out) {
  const models::AnimalRig& rig = Animal(SpeciesOf(object.name()), male);
  const Transform& t = object.transform();
  const Vector3 position = t.position();
  const double now = Time::time();
  Track& track = tracks[object.id()];
  const bool first = !track.started;
  if (first) {
    track.started = true;
    // Spread the herd over the graze cycle, the same way on every run.
    track.cycleOffset = static_cast<float>(object.id() % 97) * (kGrazeCycle / 97);
  }
  const float dt = first ? 0.0f : static_cast<float>(std::max(now - track.lastTime, 0.0));
  Vector3 moved = position - track.last;
  moved.y = 0;
  float distance = first ? 0.0f : moved.magnitude();
  if (distance > kTeleport) distance = 0;
  track.last = position;
  track.lastTime = now;
  track.seen = collects;

  const Animator* animator = object.GetComponent<Animator>();
  const bool attacking = animator && animator->IsTriggerSet("Attack");
  const bool toldToRun = animator && animator->GetBool("Run");
  if (dt > 0) {
    const float measured = distance / dt;
    track.speed = mathf::Lerp(track.speed, measured, 1 - std::exp(-dt * 10));
  }
  const bool standing = track.speed < kStandSpeed;
  const bool running = !standing && (toldToRun || track.speed > kRunSpeed);
  const float cycle = std::fmod(static_cast<float>(now) + track.cycleOffset, kGrazeCycle);
  const float grazeTarget = standing && !attacking && cycle > kLookUpTime ? 1.0f : 0.0f;
  if (first) {
    track.graze = grazeTarget;
    track.stride = standing ? 0.0f : 1.0f;
    track.run = running ? 1.0f : 0.0f;
    track.attack = attacking ? 1.0f : 0.0f;
  } else {
    track.graze = Approach(track.graze, grazeTarget, 1.5f, dt);
    track.stride = Approach(track.stride, standing ? 0.0f : 1.0f, 4, dt);
    track.run = Approach(track.run, running ? 1.0f : 0.0f, 3, dt);
    track.attack = Approach(track.attack, attacking ? 1.0f : 0.0f, 4, dt);
  }
  // The legs cycle once per stride walked, so the feet do not slide; a charge quickens them.
  track.phase += distance / models::StrideLength(rig, track.run) * 2 * kPi * (1 + 0.4f * track.attack);
  track.phase = std::fmod(track.phase, 2 * kPi);

  models::AnimalMotion motion;
  motion.stridePhase = track.phase;
  motion.stride = track.stride;
  motion.run = track.run;
  motion.graze = track.graze;
  motion.attack = track.attack;
  motion.time = static_cast<float>(now) + track.cycleOffset;
  Compose(rig.model, models::PoseAnimal(rig, motion), position, t.rotation(), t.lossyScale(), out);
}

void WorldModels::State::Dead(const GameObject& object, const Ragdoll& ragdoll, std::vector<DrawItem>& out) {
  // The body is named after its species ("deerDead", "deerGroupDead"); the game's kills are its stags.
  const models::AnimalRig& rig = Animal(SpeciesOf(object.name()), true);
  const Transform& root = object.transform();
  const Vector3 scale = root.lossyScale();
  for (std::size_t i = 0; i < rig.model.parts.size(); ++i) {
    const models::AnimalRig::DeadPlace& place = rig.dead[i];
    const GameObject* bone = nullptr;
    for (const Ref<GameObject>& b : ragdoll.bones)
      if (const GameObject* g = b.get(); g && g->name() == place.bone) bone = g;
    if (bone) {
      const Transform& bt = bone->transform();
      out.push_back({&rig.model.parts[i].mesh, bt.position() + bt.rotation() * Vector3::Scale(place.offset, scale),
                     bt.rotation(), scale});
    } else {
      // A bone the body lacks: the part stays where it stands on the body's own place.
      out.push_back({&rig.model.parts[i].mesh, root.TransformPoint(rig.restPositions[i]), root.rotation(), scale});
    }
  }
}

void WorldModels::State::Bird(const GameObject& object, const BirdControls& controls, std::vector<DrawItem>& out) {
  if (!bird) bird = std::make_unique<models::BirdRig>(models::BuildBird());
  const Animation* clips = controls.Bird.get();
  const bool gliding = clips && clips->IsPlaying("glide");
  const Transform& t = object.transform();
  const float time = static_cast<float>(Time::time()) + static_cast<float>(object.id() % 13) * 0.37f;
  Compose(bird->model, models::PoseBird(*bird, !gliding, time), t.position(), t.rotation(), t.lossyScale(), out);
}

void WorldModels::State::FirstPersonGun(const GunHandler& hands, std::vector<DrawItem>& out) {
  const Gun* gun = hands.currentGun();
  if (!gun || !gun->gameObject().activeInHierarchy() || !gun->enabled()) return;
  GunTrack& track = gunTracks[gun->gameObject().id()];
  const double now = Time::time();
  if (track.seen == 0) track.shots = gun->shotsFired;  // shots before the first frame drawn kick nothing
  if (gun->shotsFired != track.shots) {
    track.shots = gun->shotsFired;
    track.shotTime = now;
  }
  const float dt = track.seen == 0 ? 0.0f : Time::deltaTime();
  track.seen = collects;
  track.reload = Approach(track.reload, gun->reloading() ? 1.0f : 0.0f, 4, dt);
  // Through the raised scope the overlay shows the view; the rifle itself is out of sight.
  if (gun->zooming()) return;

  const models::GunRig& rig = GunModel(hands.currentIndex());
  const Transform& t = gun->gameObject().transform();
  const float since = static_cast<float>(now - track.shotTime);
  const float kick = Kick(since, kRecoilFall);
  const float reload = Smooth(track.reload);
  const Quaternion aim = t.rotation() * Quaternion::AngleAxis(-kRecoilPitch * kick + 25 * reload, Vector3::right()) *
                         Quaternion::AngleAxis(-30 * reload, Vector3::forward());
  const Vector3 place = t.TransformPoint(kGunInView + Vector3{0, -0.06f * reload, -kRecoilBack * kick});
  const Vector3 scale = t.lossyScale();
  out.push_back({&rig.body, place, aim, scale});
  // The bolt: up, back, forward, down, boltDelay after the shot; held open through a reload.
  const float b = (since - gun->boltDelay) / kBoltCycle;
  float lift = 0, draw = 0;
  if (b >= 0 && b < 1) {
    lift = Smooth(b / 0.25f) * (1 - Smooth((b - 0.75f) / 0.25f));
    draw = Smooth((b - 0.25f) / 0.25f) * (1 - Smooth((b - 0.5f) / 0.25f));
  }
  lift = std::max(lift, reload);
  draw = std::max(draw, reload);
  const Vector3 boltAt = place + aim * Vector3::Scale(rig.boltPivot + Vector3{0, 0, -rig.boltTravel * draw}, scale);
  out.push_back({&rig.bolt, boltAt, (aim * Quaternion::AngleAxis(60 * lift, Vector3::forward())).normalized(), scale});
}

WorldModels::WorldModels() : state_(std::make_unique<State>()) {}
WorldModels::~WorldModels() = default;

const Model& WorldModels::AnimalModel(const std::string& species, bool antlers) {
  return state_->Animal(species, antlers).model;
}

std::size_t WorldModels::cachedMeshes() const {
  std::size_t n = state_->terrains.size() + (state_->bird ? state_->bird->model.parts.size() : 0);
  for (const auto& [key, rig] : state_->animals) n += rig->model.parts.size();
  return n + 2 * state_->guns.size();
}

void WorldModels::Collect(const Scene& scene, std::vector<DrawItem>& out) {
  out.clear();
  State& s = *state_;
  ++s.collects;
  const GunHandler* hands = nullptr;
  for (const auto& owned : scene.objects()) {
    const GameObject& object = *owned;
    if (!object.activeInHierarchy() || object.destroyRequested()) continue;
    const Transform& t = object.transform();
    if (const TerrainCollider* ground = object.GetComponent<TerrainCollider>();
        ground && ground->enabled() && ground->isHeightfield()) {
      out.push_back({s.Terrain(object, *ground), t.position(), t.rotation(), t.lossyScale()});
    } else if (object.GetComponent<AI_Controller>()) {
      s.Animal(object, true, out);
    } else if (object.GetComponent<NonTargetAI_Controller>()) {
      s.Animal(object, false, out);  // the does and the young that are not to be shot
    } else if (const Ragdoll* ragdoll = object.GetComponent<Ragdoll>(); ragdoll && ragdoll->enabled()) {
      s.Dead(object, *ragdoll, out);
    } else if (const BirdControls* bird = object.GetComponent<BirdControls>()) {
      s.Bird(object, *bird, out);
    } else if (const GunHandler* h = object.GetComponent<GunHandler>(); h && h->enabled() && !hands) {
      hands = h;
    }
  }
  if (hands) s.FirstPersonGun(*hands, out);
  // Forget the animals and guns that are gone.
  std::erase_if(s.tracks, [&](const auto& entry) { return entry.second.seen != s.collects; });
  std::erase_if(s.gunTracks, [&](const auto& entry) { return entry.second.seen != s.collects; });
}

WorldLook WorldModels::Look(const Scene&) const {
  bool night = false;
  if (GameManger* gm = GameManger::instance)
    if (const LevelCatalogue* content = state_->Content())
      if (const LevelRecord* level = content->Level(gm->CurrentLevel())) night = level->night;
  WorldLook look;
  look.night = night;
  const Color dayAmbient{0.36f, 0.4f, 0.46f};
  if (!night) {
    look.skyTop = models::Srgb(0x6FA8DC);
    look.skyHorizon = models::Srgb(0xDCEAF5);
    look.sunColor = {1.0f, 0.95f, 0.86f};
    look.ambient = dayAmbient;
    // High in the south-west, so slopes facing the player's usual way read in light and shade.
    look.sunDirection = Vector3{-0.45f, 0.78f, -0.43f}.normalized();
    look.fogStart = 160;
    look.fogEnd = 750;
  } else {
    look.skyTop = models::Srgb(0x0B1426);
    look.skyHorizon = models::Srgb(0x1D2B45);
    look.sunColor = models::Srgb(0xA9B8D9);
    look.ambient = {dayAmbient.r / 5, dayAmbient.g / 5, dayAmbient.b / 5};
    look.sunDirection = Vector3{0.55f, 0.34f, 0.76f}.normalized();  // a low moon
    // Close enough that the far side of a level fades, far enough that a deer at 150 m still shows.
    look.fogStart = 70;
    look.fogEnd = 380;
  }
  return look;
}

}  // namespace hunt
