#include "frontend/WorldModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/models/AnimalModels.h"
#include "frontend/models/GunModels.h"
#include "frontend/models/Palette.h"
#include "frontend/models/SceneryModels.h"
#include "frontend/models/TerrainModel.h"
#include "hunt/AI_Controller.h"
#include "hunt/BirdControls.h"
#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/MyCustomBullet.h"
#include "hunt/NonTargetAI_Controller.h"
#include "hunt/SpawnAnimal.h"
#include "menus/Menu_Manager.h"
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
#include "platform/media/Camera.h"
#include "platform/physics/TerrainCollider.h"
#include "scenes/GameplayGround.h"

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
// The nearest any part of the rifle that can be in view comes to the eye, at its own size [m ahead].
constexpr float kGunNearest = 0.12f;
constexpr float kGunTurnIn = 3;
constexpr float kRecoilBack = 0.07f, kRecoilPitch = 7, kRecoilFall = 0.14f;
constexpr float kBoltCycle = 0.6f;
// An animal whose shoulder height covers fewer pixels than this on a 720-line screen is drawn with its
// lighter model, whose round shapes have this share of the bands.
constexpr float kDistantPixels = 40, kDistantDetail = 0.5f;
// The gun selection's display turns this fast about the rifle's middle [degrees/s, m from the grip].
constexpr double kDisplayTurn = 20;
const Vector3 kGunMiddle{0, 0, 0.2f};

// Moves `value` towards `target` at `rate` per second over `dt`, never past it.
float Approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// A kick: all at once, then an exponential fall over `fall` [t: s since the shot was seen; 0..1].
float Kick(float t, float fall) { return t < 0 ? 0.0f : std::exp(-t / fall); }

// The shortest turn that brings direction `from` onto `to` [identity when either is zero or they agree].
Quaternion FromTo(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  const Vector3 axis = Vector3::Cross(a, b);
  const float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  if (axis.sqrMagnitude() < 1e-12f) return Quaternion::identity();
  return Quaternion::AngleAxis(std::acos(d) * kRad2Deg, axis);
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

struct WorldModels::State {
  struct TerrainMesh {
    std::uint64_t revision = 0;
    std::uint64_t seen = 0;
    std::unique_ptr<MeshData> mesh;
    std::vector<models::SceneryPlace> scenery;  // in the ground's local space
    // The ground's and its woods' draw items, for the ground's pose they were placed at.
    std::vector<DrawItem> items;
    Vector3 position, scale;
    Quaternion rotation;
  };
  // What is remembered of one animal between frames.
  struct Track {
    Vector3 last;
    double lastTime = 0;
    float phase = 0, speed = 0, stride = 0, run = 0, graze = 0, attack = 0;
    float cycleOffset = 0;  // where in its graze cycle the animal started [s]
    float poseTime = 0;     // the time its idle motions were last posed at [s]
    std::uint64_t seen = 0;
    bool started = false;
  };
  struct GunTrack {
    int shots = 0;
    double shotTime = -1e9;
    float reload = 0;
    std::uint64_t seen = 0;
  };

  // What an object of the scene is to the world pass, worked out once (looking components up is most of
  // the cost of a frame otherwise) and again when its components change.
  enum class Kind { kNone, kTerrain, kAnimal, kDead, kBird, kHands, kBullet };
  struct Seen {
    Kind kind = Kind::kNone;
    std::size_t components = 0;  // how many it had when classified
    // What the kind reads: the collider, AI controller, Ragdoll, BirdControls, GunHandler or bullet.
    Ref<Component> component;
    const models::AnimalRig* rig = nullptr;
    const models::AnimalRig* distant = nullptr;  // the animal's model for when it is small on the screen
    std::uint64_t seen = 0;
    Ref<Animator> animator;  // an animal's, when it has one
  };
  std::unordered_map<std::uint64_t, Seen> objects;  // by object id

  std::unordered_map<std::uint64_t, TerrainMesh> terrains;  // by the collider's object id
  // Grounds that changed or went, emptied but kept: a mesh pointer is never handed out for another mesh
  // while the WorldModels lives (the renderer keys its buffers by it), and a level played leaves no heights
  // behind.
  std::vector<std::unique_ptr<MeshData>> retired;

  void Retire(std::unique_ptr<MeshData> mesh) {
    if (!mesh) return;
    mesh->vertices = {};
    mesh->indices = {};
    mesh->patches = {};
    retired.push_back(std::move(mesh));
  }
  std::map<std::string, std::unique_ptr<models::AnimalRig>, std::less<>> animals;         // by species (+ "/antlers")
  std::map<std::string, std::unique_ptr<models::AnimalRig>, std::less<>> distantAnimals;  // the same, lighter
  // The view this Collect poses for: where the main camera is and how many pixels of a 720-line screen a
  // metre covers one metre away [none: every animal at full detail].
  std::optional<Vector3> eye;
  float pixelsAtOneMetre = 0;
  std::unique_ptr<models::BirdRig> bird;
  std::array<std::unique_ptr<MeshData>, models::kSceneryKinds> scenery, distantScenery;
  std::array<float, models::kSceneryKinds> sceneryHeight{};  // of each kind's model [m]
  std::unique_ptr<MeshData> bullet;
  std::map<int, std::unique_ptr<models::GunRig>> guns;  // by gun index
  std::unordered_map<std::uint64_t, Track> tracks;      // by animal object id
  std::unordered_map<std::uint64_t, GunTrack> gunTracks;
  std::uint64_t collects = 0;
  std::optional<Vector3> muzzle;          // the rifle's, as last drawn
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

  // The ground of `object` and the woods around it, into `out`.
  void Terrain(const Scene& scene, const GameObject& object, const TerrainCollider& collider,
               std::vector<DrawItem>& out) {
    TerrainMesh& entry = terrains[object.id()];
    entry.seen = collects;
    const std::uint64_t revision = collider.shape().revision;
    const Transform& t = object.transform();
    if (!entry.mesh || entry.revision != revision) {
      Retire(std::move(entry.mesh));
      entry.mesh = std::make_unique<MeshData>(
          models::BuildTerrain(collider.rows(), collider.cols(), collider.cellSize(), collider.heights()));
      entry.revision = revision;
      entry.items.clear();
      const GameplayGround* level = object.GetComponent<GameplayGround>();
      const models::Heightfield field{collider.rows(), collider.cols(), collider.cellSize(), &collider.heights()};
      entry.scenery = models::ScatterScenery(field, level ? level->terrain.seed : 1, KeptClear(scene, t));
    }
    const Vector3 position = t.position(), scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    if (entry.items.empty() || !(entry.position == position) || !(entry.rotation == rotation) ||
        !(entry.scale == scale)) {
      entry.items.clear();
      entry.items.push_back({entry.mesh.get(), position, rotation, scale});
      for (const models::SceneryPlace& place : entry.scenery) {
        const auto kind = static_cast<std::size_t>(place.kind);
        auto& mesh = scenery[kind];
        if (!mesh) {
          mesh = std::make_unique<MeshData>(models::BuildScenery(place.kind));
          distantScenery[kind] = std::make_unique<MeshData>(models::BuildScenery(place.kind, kDistantDetail));
          for (const MeshVertex& v : mesh->vertices) sceneryHeight[kind] = std::max(sceneryHeight[kind], v.position.y);
        }
        entry.items.push_back({mesh.get(), t.TransformPoint(place.position),
                               rotation * Quaternion::AngleAxis(place.yaw, Vector3::up()), scale * place.scale});
      }
      entry.position = position;
      entry.rotation = rotation;
      entry.scale = scale;
    }
    const std::size_t first = out.size();
    out.insert(out.end(), entry.items.begin(), entry.items.end());
    // A tree, rock or bush small on the screen is drawn with its lighter model, as a distant animal is.
    if (!eye) return;
    for (std::size_t i = 1; i < entry.items.size() && i <= entry.scenery.size(); ++i) {
      DrawItem& item = out[first + i];
      const auto kind = static_cast<std::size_t>(entry.scenery[i - 1].kind);
      const float height = sceneryHeight[kind] * std::fabs(item.scale.y);
      if (height * pixelsAtOneMetre < kDistantPixels * Vector3::Distance(item.position, *eye))
        item.mesh = distantScenery[kind].get();
    }
  }

  // Every place the game uses on the ground, in the ground's space: where the player stands and steps,
  // the animals, their waypoints, spawners, escapes and exits.
  static std::vector<Vector3> KeptClear(const Scene& scene, const Transform& ground) {
    std::vector<Vector3> points;
    for (const auto& owned : scene.objects()) {
      const GameObject& g = *owned;
      const std::string& tag = g.tag();
      const bool marker = tag == "PlayerPos" || tag == "StartingCam" || tag == "LeftPos" || tag == "RightPos" ||
                          tag == "RunAway" || tag == "RunAwayNonAttack" ||
                          (g.transform().parent() && g.transform().parent()->gameObject().CompareTag("WayPoint"));
      if (marker || g.GetComponent<AI_Controller>() || g.GetComponent<NonTargetAI_Controller>() ||
          g.GetComponent<SpawnAnimal>())
        points.push_back(ground.InverseTransformPoint(g.transform().position()));
    }
    return points;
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

  const models::AnimalRig& Animal(const std::string& species, bool male, bool distant = false) {
    const bool antlers = male && (species == "deer" || species == "moose");
    const std::string key = antlers ? species + "/antlers" : species;
    auto& rig = (distant ? distantAnimals : animals)[key];
    if (!rig) {
      const LevelCatalogue* c = Content();
      rig = std::make_unique<models::AnimalRig>(
          models::BuildAnimal(species, c ? c->Species(species) : nullptr, antlers, distant ? kDistantDetail : 1.0f));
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

  // What `object` is to the world pass, classified on first sight and whenever its components change.
  Seen& Classify(const GameObject& object);
  void Animal(const GameObject& object, const models::AnimalRig& rig, const models::AnimalRig& distant,
              const Animator* animator, std::vector<DrawItem>& out);
  // Moves an animal's gait, graze and charge on by what it did since the last frame.
  static void Step(Track& track, const models::AnimalRig& rig, const Animator* animator, float distance, float dt,
                   double now, bool first);
  void Dead(const GameObject& object, const models::AnimalRig& rig, const Ragdoll& ragdoll, std::vector<DrawItem>& out);
  void Bird(const GameObject& object, const BirdControls& controls, std::vector<DrawItem>& out);
  void FirstPersonGun(const GunHandler& hands, std::vector<DrawItem>& out);
  void GunDisplays(const Scene& scene, std::vector<DrawItem>& out);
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

WorldModels::State::Seen& WorldModels::State::Classify(const GameObject& object) {
  Seen& entry = objects[object.id()];
  entry.seen = collects;
  if (entry.components == object.components().size() && (entry.kind == Kind::kNone || entry.component)) return entry;
  entry = Seen{};
  entry.seen = collects;
  entry.components = object.components().size();
  auto is = [&](Kind kind, Component* component, const models::AnimalRig* rig = nullptr) {
    entry.kind = kind;
    entry.component = component;
    entry.rig = rig;
  };
  if (TerrainCollider* ground = object.GetComponent<TerrainCollider>()) {
    is(Kind::kTerrain, ground);
  } else if (Component* target = object.GetComponent<AI_Controller>()) {
    // The game's targets are its stags.
    const std::string species = SpeciesOf(object.name());
    is(Kind::kAnimal, target, &Animal(species, true));
    entry.distant = &Animal(species, true, true);
    entry.animator = object.GetComponent<Animator>();
  } else if (Component* other = object.GetComponent<NonTargetAI_Controller>()) {
    // The does and the young, not to be shot.
    const std::string species = SpeciesOf(object.name());
    is(Kind::kAnimal, other, &Animal(species, false));
    entry.distant = &Animal(species, false, true);
    entry.animator = object.GetComponent<Animator>();
  } else if (Ragdoll* ragdoll = object.GetComponent<Ragdoll>()) {
    // A dead body is named after its species ("deerDead", "deerGroupDead"); the game's kills are its stags.
    is(Kind::kDead, ragdoll, &Animal(SpeciesOf(object.name()), true));
  } else if (BirdControls* bird = object.GetComponent<BirdControls>()) {
    is(Kind::kBird, bird);
  } else if (GunHandler* hands = object.GetComponent<GunHandler>()) {
    is(Kind::kHands, hands);
  } else if (MyCustomBullet* bullet = object.GetComponent<MyCustomBullet>()) {
    is(Kind::kBullet, bullet);
  }
  return entry;
}

void WorldModels::State::Step(Track& track, const models::AnimalRig& rig, const Animator* animator, float distance,
                              float dt, double now, bool first) {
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

  track.poseTime = static_cast<float>(now) + track.cycleOffset;
}

void WorldModels::State::Animal(const GameObject& object, const models::AnimalRig& rig,
                                const models::AnimalRig& distant, const Animator* animator,
                                std::vector<DrawItem>& out) {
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

  // A switched-off Animator holds the animal in its pose (the bullet camera freezes its target).
  if (!animator || animator->enabled()) Step(track, rig, animator, distance, dt, now, first);

  models::AnimalMotion motion;
  motion.stridePhase = track.phase;
  motion.stride = track.stride;
  motion.run = track.run;
  motion.graze = track.graze;
  motion.attack = track.attack;
  motion.time = track.poseTime;
  // Small on the screen (far away, and not magnified by the scope), the lighter model in the same pose.
  bool small = false;
  if (eye) {
    const float d = Vector3::Distance(position, *eye);
    small = rig.shoulderHeight * pixelsAtOneMetre < kDistantPixels * d;
  }
  Compose(small ? distant.model : rig.model, models::PoseAnimal(rig, motion), position, t.rotation(), t.lossyScale(),
          out);
}

void WorldModels::State::Dead(const GameObject& object, const models::AnimalRig& rig, const Ragdoll& ragdoll,
                              std::vector<DrawItem>& out) {
  const Transform& root = object.transform();
  const Vector3 scale = root.lossyScale();
  auto bone = [&](const std::string& name) -> const Transform* {
    for (const Ref<GameObject>& b : ragdoll.bones)
      if (const GameObject* g = b.get(); g && g->name() == name) return &g->transform();
    return nullptr;
  };
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < rig.model.parts.size(); ++i) {
    const models::AnimalRig::DeadPlace& place = rig.dead[i];
    const MeshData* mesh = &rig.model.parts[i].mesh;
    if (const Transform* bt = bone(place.bone)) {
      out.push_back({mesh, bt->position() + bt->rotation() * Vector3::Scale(place.offset, scale),
                     (bt->rotation() * place.rotation).normalized(), scale});
    } else {
      // A bone the body lacks: the part stays where it stands on the body's own place.
      out.push_back({mesh, root.TransformPoint(rig.restPositions[i]), root.rotation(), scale});
    }
  }
  // The neck reaches from the chest to wherever the head's bone lies.
  if (rig.neck >= 0 && rig.head >= 0) {
    DrawItem& neck = out[first + static_cast<std::size_t>(rig.neck)];
    const Vector3 reach = rig.model.parts[static_cast<std::size_t>(rig.head)].pivot;
    const Vector3 towards = out[first + static_cast<std::size_t>(rig.head)].position - neck.position;
    neck.rotation = (FromTo(neck.rotation * reach, towards) * neck.rotation).normalized();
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
  // Through the raised scope the overlay shows the view, and with its camera switched off (the bullet
  // camera has the view) the rifle is out of sight.
  if (gun->zooming()) return;
  if (const Camera* view = gun->camera.get(); view && !view->enabled()) return;

  const models::GunRig& rig = GunModel(hands.currentIndex());
  const Transform& t = gun->gameObject().transform();
  const float since = static_cast<float>(now - track.shotTime);
  const float kick = Kick(since, kRecoilFall);
  const float reload = Smooth(track.reload);
  // Turned in a little, so the muzzle points towards the middle of the view.
  const Quaternion aim = t.rotation() * Quaternion::AngleAxis(-kGunTurnIn, Vector3::up()) *
                         Quaternion::AngleAxis(-kRecoilPitch * kick + 25 * reload, Vector3::right()) *
                         Quaternion::AngleAxis(-30 * reload, Vector3::forward());
  // Seen from the eye the rifle is drawn as it would look at its own size, only larger and farther in the
  // same proportion, so that none of what shows of it comes nearer than the camera's near plane.
  const Camera* eye = gun->camera.get() ? gun->camera.get() : Camera::main();
  const float grow = std::max(1.0f, (eye ? eye->nearClipPlane : 0.0f) / kGunNearest);
  const Vector3 place = t.TransformPoint((kGunInView + Vector3{0, -0.06f * reload, -kRecoilBack * kick}) * grow);
  const Vector3 scale = t.lossyScale() * grow;
  out.push_back({&rig.body, place, aim, scale});
  muzzle = place + aim * Vector3::Scale(rig.muzzle, scale);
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

void WorldModels::State::GunDisplays(const Scene& scene, std::vector<DrawItem>& out) {
  const Menu_Manager* menu = Menu_Manager::instance;
  if (!menu || menu->gameObject().scene() != &scene) return;
  // The gun selection's displays, one per gun: the one shown turns slowly about its middle.
  const Quaternion turn =
      Quaternion::AngleAxis(static_cast<float>(std::fmod(Time::unscaledTime() * kDisplayTurn, 360.0)), Vector3::up());
  for (std::size_t g = 0; g < menu->StoreObject.size(); ++g) {
    const GameObject* display = menu->StoreObject[g].get();
    if (!display || !display->activeInHierarchy()) continue;
    const models::GunRig& rig = GunModel(static_cast<int>(g));
    const Transform& t = display->transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = (t.rotation() * turn).normalized();
    const Vector3 origin = t.TransformPoint(turn * -kGunMiddle);
    out.push_back({&rig.body, origin, rotation, scale});
    out.push_back({&rig.bolt, origin + rotation * Vector3::Scale(rig.boltPivot, scale), rotation, scale});
  }
}

WorldModels::WorldModels() : state_(std::make_unique<State>()) {}
WorldModels::~WorldModels() = default;

const Model& WorldModels::AnimalModel(const std::string& species, bool antlers, bool distant) {
  return state_->Animal(species, antlers, distant).model;
}

std::optional<Vector3> WorldModels::RifleMuzzle() const { return state_->muzzle; }

std::size_t WorldModels::cachedMeshes() const {
  std::size_t n = state_->terrains.size() + (state_->bird ? state_->bird->model.parts.size() : 0);
  for (const auto& mesh : state_->scenery) n += mesh ? 1 : 0;
  n += state_->bullet ? 1 : 0;
  for (const auto& [key, rig] : state_->animals) n += rig->model.parts.size();
  for (const auto& [key, rig] : state_->distantAnimals) n += rig->model.parts.size();
  return n + 2 * state_->guns.size();
}

void WorldModels::Collect(const Scene& scene, std::vector<DrawItem>& out) {
  out.clear();
  State& s = *state_;
  ++s.collects;
  s.muzzle.reset();
  s.eye.reset();
  if (const Camera* view = Camera::main()) {
    s.eye = view->transform().position();
    s.pixelsAtOneMetre = 720 / (2 * std::tan(view->fieldOfView() * kDeg2Rad / 2));
  }
  const GunHandler* hands = nullptr;
  for (const auto& owned : scene.objects()) {
    const GameObject& object = *owned;
    if (object.destroyRequested()) continue;
    State::Seen& seen = s.Classify(object);
    if (seen.kind == State::Kind::kNone || !object.activeInHierarchy()) continue;
    Component* c = seen.component.get();
    if (!c->enabled()) continue;
    switch (seen.kind) {
      case State::Kind::kTerrain:
        if (const auto* ground = static_cast<const TerrainCollider*>(c); ground->isHeightfield())
          s.Terrain(scene, object, *ground, out);
        break;
      case State::Kind::kAnimal:
        s.Animal(object, *seen.rig, *seen.distant, seen.animator.get(), out);
        break;
      case State::Kind::kDead:
        s.Dead(object, *seen.rig, *static_cast<const Ragdoll*>(c), out);
        break;
      case State::Kind::kBird:
        s.Bird(object, *static_cast<const BirdControls*>(c), out);
        break;
      case State::Kind::kHands:
        if (!hands) hands = static_cast<const GunHandler*>(c);
        break;
      case State::Kind::kBullet:
        if (!s.bullet) s.bullet = std::make_unique<MeshData>(models::BuildBullet());
        out.push_back({s.bullet.get(), object.transform().position(), object.transform().rotation(),
                       object.transform().lossyScale()});
        break;
      case State::Kind::kNone:
        break;
    }
  }
  if (hands) s.FirstPersonGun(*hands, out);
  s.GunDisplays(scene, out);
  // Forget the objects, animals and guns that are gone.
  std::erase_if(s.objects, [&](const auto& entry) { return entry.second.seen != s.collects; });
  for (auto it = s.terrains.begin(); it != s.terrains.end();) {
    if (it->second.seen == s.collects) {
      ++it;
      continue;
    }
    s.Retire(std::move(it->second.mesh));
    it = s.terrains.erase(it);
  }
  std::erase_if(s.tracks, [&](const auto& entry) { return entry.second.seen != s.collects; });
  std::erase_if(s.gunTracks, [&](const auto& entry) { return entry.second.seen != s.collects; });
}

WorldLook WorldModels::Look(const Scene& scene) const {
  bool night = false;
  if (GameManger* gm = GameManger::instance; gm && gm->gameObject().scene() == &scene)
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
