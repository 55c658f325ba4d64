#pragma once
// A small hunting ground for the animal tests: a flat 100 x 100 m navmesh, the player (tagged "Player")
// at the south edge, a "WayPoint" parent with four grazing points, an escape trigger tagged "RunAway"
// and an exit trigger tagged "RunAwayNonAttack", a HUD and a GameManger whose ten levels all have
// 3 target animals and 2 to kill (one escape is allowed). The GameManger's offer timer is stopped so it
// cannot pause the clock in the middle of a test.
#include <cmath>
#include <string>
#include <vector>

#include "hunt/AI_Controller.h"
#include "hunt/GameManger.h"
#include "hunt/NonTargetAI_Controller.h"
#include "hunt/Steering.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace hunt::test {

inline constexpr Vector3 kPlayerAt{0, 0, -40};
inline constexpr Vector3 kEscapeAt{40, 0, 40};
inline constexpr Vector3 kExitAt{-40, 0, 40};
inline const std::vector<Vector3> kWayPoints{{-10, 0, 0}, {10, 0, 0}, {-10, 0, 15}, {10, 0, 15}};

// Distance in the ground plane [m]: the navmesh lies a little above the ground.
inline float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class SteeringWorld : public TestWorld {
 protected:
  static constexpr std::size_t kLevels = 10;

  void SetUp() override {
    TestWorld::SetUp();
    NavMeshGeometry ground;
    ground.AddHeightfield({-50, 0, -50}, 101, 101, 1.0f, std::vector<float>(101 * 101, 0.0f));
    Navigation::Current().Build(ground);

    player = &GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition(kPlayerAt);

    wayPoints = &GameObject::Create("WayPoints");
    wayPoints->SetTag("WayPoint");
    for (std::size_t i = 0; i < kWayPoints.size(); ++i) {
      GameObject& p = GameObject::Create("Point" + std::to_string(i), &wayPoints->transform());
      p.transform().SetPosition(kWayPoints[i]);
    }
    escape = &Trigger("Escape", "RunAway", kEscapeAt);
    exit = &Trigger("Exit", "RunAwayNonAttack", kExitAt);

    GameObject& hud = GameObject::Create("HUD");
    deadPanel = &GameObject::Create("DeadPanel", &hud.transform());
    deadPanel->SetActive(false);
    tenseMusic = &GameObject::Create("TenseMusic", &hud.transform()).AddComponent<AudioSource>();
    tenseMusic->clip = "tense";
    ui = &hud.AddComponent<UI_Manager>();
    ui->DeadPanel = deadPanel;
    ui->BGTenseMusic = tenseMusic;

    // The GameManger copies the level template and arms gun 0 at wake; the template only holds the start point.
    GameObject& level = GameObject::Create("Level");
    GameObject::Create("Start", &level.transform()).SetTag("PlayerPos");
    level.SetActive(false);
    GameObject& gun = GameObject::Create("Gun");
    gun.SetActive(false);
    GameObject& rules = GameObject::Create("GameManger");
    rules.SetActive(false);  // woken once its tables are filled, as a loaded scene would be
    gm = &rules.AddComponent<GameManger>();
    gm->Levels.assign(kLevels, &level);
    gm->Sniper = {&gun};
    gm->SpecialShotHit.assign(kLevels, false);
    gm->AnimalKillNo.assign(kLevels, 2);
    gm->TotalAnimalInLevel.assign(kLevels, 3);
    gm->AnimalKillLungsNo.assign(kLevels, 0);
    gm->AnimalKillHeadNo.assign(kLevels, 0);
    gm->AnimalKillHeartNo.assign(kLevels, 0);
    gm->DeerinOtherLevelNo.assign(kLevels, -1);
    rules.SetActive(true);
    Frame();
    gm->CancelInvoke("ShowPanelAfterTime");
  }

  static GameObject& Trigger(const std::string& name, const std::string& tag, Vector3 at) {
    GameObject& g = GameObject::Create(name);
    g.SetTag(tag);
    g.transform().SetPosition(at);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    return g;
  }

  // A walking animal as the scene builder makes one: agent, legs, steering, body on the animal layer
  // (a kinematic body moved by its transform), an animator, its own call and a child with a second one.
  GameObject& Walker(const std::string& name, Vector3 at, float speed = 1.5f) {
    GameObject& go = GameObject::Create(name);
    go.SetLayer(layers::kAnimalBody);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.stoppingDistance = 0.5f;
    agent.acceleration = 50;
    go.AddComponent<CharacterLocomotion>();
    go.AddComponent<Steering>();
    go.AddComponent<Rigidbody>().isKinematic = true;
    go.AddComponent<CapsuleCollider>();
    go.AddComponent<Animator>();
    go.AddComponent<AudioSource>().clip = "call";
    GameObject& voice = GameObject::Create("Voice", &go.transform());
    voice.AddComponent<AudioSource>().clip = "snort";
    go.transform().SetPosition(at);
    return go;
  }
  // A target animal; `attacking` for a species that charges.
  AI_Controller& Animal(Vector3 at, bool attacking = false, float attackDistance = 1.5f) {
    GameObject& go = Walker(attacking ? "Boar" : "Deer", at);
    auto& ai = go.AddComponent<AI_Controller>();
    ai.AnimalAttack = attacking;
    ai.AttackDistance = attackDistance;
    return ai;
  }

  // Runs 60 fps frames until `done()` or `limit` s of real time passed [returns whether done].
  template <class Fn>
  bool RunUntil(Fn done, double limit) {
    for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  void FirstShot() { gm->PlayerFirstShot = true; }
  void CloseInstruction() { ui->InstructionFreeze = true; }

  static Steering& SteeringOf(const Component& c) { return *c.gameObject().GetComponent<Steering>(); }
  static NavMeshAgent& AgentOf(const Component& c) { return *c.gameObject().GetComponent<NavMeshAgent>(); }
  bool IsWayPoint(const GameObject* g) const { return g && g->transform().parent() == &wayPoints->transform(); }

  GameObject* player = nullptr;
  GameObject* wayPoints = nullptr;
  GameObject* escape = nullptr;
  GameObject* exit = nullptr;
  GameObject* deadPanel = nullptr;
  AudioSource* tenseMusic = nullptr;
  UI_Manager* ui = nullptr;
  GameManger* gm = nullptr;
};

}  // namespace hunt::test
