/*
 * Builds a level's objects from its catalogue record when the component wakes. Awake checks the
 * level index, switches its own object off, lets LayOut hang everything beneath it, switches it on
 * again and removes the component. LayOut goes from ground and markers to animals, spawners and
 * birds, through small helpers that create the child objects. Dead bodies come from two places: a
 * list passed in, in the order of the catalogue's species, and bodies made here for grouped
 * animals.
 */
#include "scenes/GameplayLevel.h"

#include <string>

#include "hunt/AI_Controller.h"
#include "hunt/BirdControls.h"
#include "hunt/DamageManager.h"
#include "hunt/DeerOtherLevelHelp.h"
#include "hunt/NonTargetAI_Controller.h"
#include "hunt/SpawnAnimal.h"
#include "hunt/Steering.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "scenes/GameplayGround.h"

namespace hunt {
namespace {

constexpr float kTriggerSize = 4;  // side of an escape trigger box [m]

GameObject& Make(const std::string& name, GameObject& parent, bool active = true) {
  GameObject& g = parent.scene()->CreateGameObject(name, &parent.transform());
  g.SetActive(active);
  return g;
}

// Takes a world position, so the point lands where the record says wherever the parent stands; an
// empty tag leaves the new object's tag untouched.
GameObject& Marker(const std::string& name, const std::string& tag, GameObject& parent, Vector3 at) {
  GameObject& g = Make(name, parent);
  if (!tag.empty()) g.SetTag(tag);
  g.transform().SetPosition(at);
  return g;
}

GameObject& Trigger(const std::string& name, const std::string& tag, GameObject& parent, Vector3 at) {
  GameObject& g = Marker(name, tag, parent, at);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = {kTriggerSize, kTriggerSize, kTriggerSize};
  box.isTrigger = true;
  return g;
}

// The tag doubles as the object's name. The centre is a local position, so the part turns and
// travels with the animal.
void Part(GameObject& animal, const char* tag, const BodyPart& part) {
  GameObject& g = Make(tag, animal);
  g.SetTag(tag);
  g.SetLayer(layers::kSpecialParts);
  g.transform().SetLocalPosition(part.center);
  g.AddComponent<SphereCollider>().radius = part.radius;
  g.AddComponent<HitReceiver>();
}

// Components are created before those that point at them: agent and locomotion, then Steering,
// then the AI. The attacking and dontMove arguments reach only a target's AI; for other animals
// they have no effect.
GameObject& Animal(GameObject& parent, const SpeciesRecord& species, const std::string& name, Vector3 at, float yaw,
                   bool target, bool attacking, bool dontMove, GameObject* deadBody) {
  GameObject& root = Make(name, parent);
  root.SetTag("Enemy");
  root.SetLayer(layers::kAnimalBody);
  root.transform().SetPosition(at);
  root.transform().SetEulerAngles({0, yaw, 0});
  auto& capsule = root.AddComponent<CapsuleCollider>();
  // With a body 1 high and 2 long, the radius is 0.5 and the height 3: a straight stretch of 2
  // plus two round ends of 0.5. The centre is raised by 0.5, so the underside lies at the root's
  // own height.
  capsule.radius = species.body.y / 2;
  // Along the body, with the round ends past its front and back, so the head and every other part
  // lies inside the capsule and a bullet meets the body first.
  capsule.height = species.body.z + species.body.y;
  capsule.direction = 2;
  capsule.center = {0, species.body.y / 2, 0};
  root.AddComponent<Rigidbody>().isKinematic = true;
  root.AddComponent<HitReceiver>();
  Animator& animator = root.AddComponent<Animator>();
  AudioSource& call = root.AddComponent<AudioSource>();
  call.clip = species.sound;
  call.spatialBlend = 1;  // heard from where the animal stands
  call.minDistance = 10;
  Part(root, "Lungs", species.lungs);
  Part(root, "Head", species.head);
  Part(root, "Heart", species.heart);
  GameObject& spine = Make("MiddleSpine", root);
  spine.transform().SetLocalPosition({0, species.body.y / 2, 0});

  auto& agent = root.AddComponent<NavMeshAgent>();
  agent.speed = species.grazeSpeed;
  agent.radius = species.agentRadius;
  agent.stoppingDistance = species.stoppingDistance;
  auto& legs = root.AddComponent<CharacterLocomotion>();
  auto& steering = root.AddComponent<Steering>();
  steering.agent = &agent;
  steering.character = &legs;

  auto& damage = root.AddComponent<DamageManager>();
  if (deadBody) damage.deadbody = {deadBody};
  damage.RagdolSpawnPoint = &spine;
  damage.TargetAnimal = target;

  if (target) {
    auto& ai = root.AddComponent<AI_Controller>();
    ai.AIAnimal = &agent;
    ai.AIAnimator = &animator;
    ai.Target = &steering;
    ai.AnimalAttack = attacking;
    ai.AnimalDontMove = dontMove;
    ai.AttackDistance = species.attackDistance;
  } else {
    auto& ai = root.AddComponent<NonTargetAI_Controller>();
    ai.AIAnimal = &agent;
    ai.AIAnimator = &animator;
    ai.Target = &steering;
  }
  return root;
}

}  // namespace

// The ragdoll activates when the body wakes, so a body kept as a model has to be inactive or sit
// under an inactive holder; groupBodyOf below does both.
GameObject& GameplayLevel::MakeDeadBody(const SpeciesRecord& species, GameObject& holder) {
  GameObject& body = Make(species.name + "Dead", holder);
  Ragdoll& ragdoll = body.AddComponent<Ragdoll>();
  ragdoll.Build(RagdollDescription::Quadruped(species.body.z, 60));
  ragdoll.activateOnAwake = true;
  return body;
}

void GameplayLevel::LayOut(GameObject& root, const LevelCatalogue& content, const LevelRecord& level,
                           const std::vector<Ref<GameObject>>& deadBodies) {
  GameObject& ground = Make("Terrain", root);
  ground.SetLayer(layers::kTerrain);
  ground.transform().SetPosition(level.terrain.Origin());
  // The heights themselves are raised when the level's copy wakes: GameplayGround comes first, so
  // the collider already has them when it joins the physics world.
  ground.AddComponent<GameplayGround>().terrain = level.terrain;
  ground.AddComponent<TerrainCollider>();

  GameObject& start = Marker("PlayerPos", "PlayerPos", root, level.playerStart);
  start.transform().SetEulerAngles({0, level.playerYaw, 0});
  GameObject& intro = Marker("StartingCam", "StartingCam", root, level.introCamera.position);
  intro.transform().LookAt(level.introCamera.lookAt);
  Marker("LeftPos", "LeftPos", root, level.leftPos);
  Marker("RightPos", "RightPos", root, level.rightPos);
  GameObject& wayPoints = Make("WayPoint", root);
  wayPoints.SetTag("WayPoint");
  // Only the parent carries the WayPoint tag; the points are untagged children in the record's
  // order.
  for (std::size_t i = 0; i < level.waypoints.size(); ++i)
    Marker("Point" + std::to_string(i), "", wayPoints, level.waypoints[i]);
  for (std::size_t i = 0; i < level.escapePoints.size(); ++i)
    Trigger("RunAway" + std::to_string(i), "RunAway", root, level.escapePoints[i]);
  if (level.exitPoint) Trigger("RunAwayNonAttack", "RunAwayNonAttack", root, *level.exitPoint);

  // The two lists are matched by index: the species at position 2 gets deadBodies[2]. The loop
  // ends with the shorter list, and an unmatched name gives null, for which Animal leaves the
  // DamageManager's list alone.
  auto deadBodyOf = [&](const std::string& name) -> GameObject* {
    for (std::size_t s = 0; s < content.species().size() && s < deadBodies.size(); ++s)
      if (content.species()[s].name == name) return deadBodies[s].get();
    return nullptr;
  };
  // Deer of the level's group leave a dead body of their own that counts them for the group.
  GameObject* groupBodies = nullptr;
  auto groupBodyOf = [&](const SpeciesRecord& species) -> GameObject* {
    // The holder is made on the first request, so a level with no grouped animal has none. It is
    // inactive so that nothing beneath it wakes with the level.
    if (!groupBodies) groupBodies = &Make("GroupDeadBodies", root, false);
    const std::string name = species.name + "GroupDead";
    // One body serves the whole species: the first grouped animal makes it, the second finds it by
    // name. This relies on SetName below, since MakeDeadBody gives the body a different name from
    // the one searched for.
    for (Transform* child : groupBodies->transform().children())
      if (child->gameObject().name() == name) return &child->gameObject();
    GameObject& body = MakeDeadBody(species, *groupBodies);
    body.SetName(name);
    body.AddComponent<DeerOtherLevelHelp>();
    body.SetActive(false);
    return &body;
  };
  for (std::size_t i = 0; i < level.animals.size(); ++i) {
    const AnimalRecord& a = level.animals[i];
    const SpeciesRecord* species = content.Species(a.species);
    if (!species) continue;  // the catalogue refuses unknown species
    Animal(root, *species, a.species + std::to_string(i), a.position, a.yaw, a.target, a.attacking, a.dontMove,
           a.deerGroup ? groupBodyOf(*species) : deadBodyOf(a.species));
  }
  for (std::size_t i = 0; i < level.spawners.size(); ++i) {
    const SpawnerRecord& s = level.spawners[i];
    const SpeciesRecord* species = content.Species(s.species);
    if (!species) continue;
    GameObject& spawner = Marker("Spawner" + std::to_string(i), "", root, s.position);
    spawner.transform().SetEulerAngles({0, s.yaw, 0});
    GameObject& animal = Animal(spawner, *species, s.species + "Spawned", s.position, s.yaw, s.target, s.attacking,
                                false, deadBodyOf(s.species));
    // Its own active flag is off, so it stays asleep when the level is switched on; SpawnAnimal
    // receives it with the quantity and the spawner as its spawn point.
    animal.SetActive(false);
    auto& spawn = spawner.AddComponent<SpawnAnimal>();
    spawn.Animal = &animal;
    spawn.SpawnQuantity = s.quantity;
    spawn.SpawnPoint = &spawner;
  }
  for (std::size_t i = 0; i < level.birds.size(); ++i) {
    const BirdRecord& b = level.birds[i];
    GameObject& bird = Make("Bird" + std::to_string(i), root);
    if (!b.points.empty()) bird.transform().SetPosition(b.points.front());
    auto& controls = bird.AddComponent<BirdControls>();
    controls.speed = b.speed;
    Animation& clips = bird.AddComponent<Animation>();
    clips.AddClip("fly", 1, true);
    clips.AddClip("glide", 1, true);
    controls.Bird = &clips;
    // The points hang under the root, not under the bird, so they stay put while it moves.
    // Numbering restarts at 0 for each bird, so names repeat between birds and the references in
    // movePoints tell them apart.
    for (std::size_t p = 0; p < b.points.size(); ++p)
      controls.movePoints.emplace_back(&Marker("BirdPoint" + std::to_string(p), "", root, b.points[p]));
  }
}

void GameplayLevel::Awake() {
  if (laidOut) return;
  // Null content counts as zero levels, so every index is refused below; with three levels, 0 to 2
  // pass. A refusal leaves laidOut false and the component in place.
  const int count = content ? static_cast<int>(content->levels().size()) : 0;
  if (level < 0 || level >= count) {
    Log::Error("GameplayLevel: {} has no level {} to lay out", gameObject().name(), level);
    return;
  }
  // Set before the object is switched off and on, so that an Awake run again returns at once
  // instead of building a second set of children.
  laidOut = true;
  // Laid out asleep, as the template of a level is; switched on again, it all wakes as a copy of that
  // template would: this object first, then its children depth first.
  GameObject& root = gameObject();
  root.SetActive(false);
  LayOut(root, *content, content->levels()[static_cast<std::size_t>(level)], deadBodies);
  root.SetActive(true);
  GameObject::Destroy(this);  // the copy now holds what the copy of a full template holds, and no more
}

HUNT_REFLECT(GameplayLevel) {
  r.Field("level", &GameplayLevel::level).Field("laidOut", &GameplayLevel::laidOut);
}

}  // namespace hunt
