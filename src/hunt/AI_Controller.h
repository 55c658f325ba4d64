#pragma once
// A target animal. Before the player's first shot it grazes: once the instruction panel has been closed,
// each time it stands at its destination it waits 5 to 14 s and walks to a random waypoint. After the
// first shot a fleeing species runs (agent speed 2) to a few more random waypoints and then for the
// escape point; an attacking species plays the tense music and charges the player 0 to 4 s later. Within
// 4.5 m of the player an animal fires its "Attack" trigger and, 0.5 s later, slows the game to 0.1;
// within AttackDistance it fails the level, once. Entering a trigger tagged "RunAway" counts one escape
// with the level rules and removes the animal. Levels with SpecialRunLevel send fleeing animals straight
// for the escape point.
//
// Reaches the level rules through GameManger::instance and the HUD through UI_Manager::instance, each
// tested for null. The timed steps run on the game clock and do nothing once the animal is no longer
// active (a dead animal is deactivated at once and destroyed a little later).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Animator;
class NavMeshAgent;
class Steering;

class AI_Controller : public Component {
  HUNT_COMPONENT(AI_Controller)

 public:
  // Agent speed while fleeing or charging [m/s].
  static constexpr float kRunSpeed = 2.0f;
  // Distance to the player at which the attack animation and the slow motion start [m].
  static constexpr float kAttackAnimationDistance = 4.5f;
  // Time scale of the slow motion before an attack.
  static constexpr float kAttackTimeScale = 0.1f;

  // ---- Lifecycle ----
  void Awake() override;   // agent and animator of this object, when not set
  void Start() override;   // waypoints, own steering, flight length, escape point, player
  void Update() override;  // grazing, the reaction to the first shot, the attack distances
  void OnTriggerEnter(GameObject& other) override;  // "RunAway": one escape, then gone
  void RemapRefs(const CloneMap& map) override;

  // ---- Timed steps and the flight choice ----
  void waitforOnetime();     // grazing: walk to a random waypoint
  void RunAftarWait();       // the charge: run at the player
  void waitfortime();        // the slow motion before an attack
  void RunRunAssintarget();  // next flight target: a random waypoint, or the escape point

  // ---- Fields, in the design's order ----
  Ref<NavMeshAgent> AIAnimal;
  Ref<Animator> AIAnimator;
  Ref<GameObject> WayPoint;         // parent of the waypoints; the object tagged "WayPoint" when not set
  Ref<Steering> Target;             // own steering
  bool AnimalAttack = false;        // an attacking species: charges instead of fleeing
  bool RunRun = false;              // fleeing
  int PicPointAfterAttack = 0;      // waypoints of the flight before the escape [3..6, drawn at start]
  Ref<GameObject> RunAway;          // the escape point, tagged "RunAway"
  Ref<GameObject> Player;           // tagged "Player"
  Ref<GameObject> DeathCam;         // not used
  bool AnimalDontMove = false;      // never changes targets (still attacks when the player is in reach)
  float AttackDistance = 0;         // distance to the player at which the attack fails the level [m]
  int PicPointCounter = 0;          // targets chosen since the flight began
  bool onetime = false;             // a grazing pause is running
  bool PlayerFirstShotOnetime = false;  // the reaction to the first shot has run
  bool RunAwayCheck = false;        // heading for the escape point
  bool AtackonetimeCheck = false;   // charging
  bool GameOverCheck = false;       // the close-range attack step has run
  bool OnetimeHit = false;          // reached the player
  bool onetimein = false;           // the charge has been scheduled
  bool onetimes = false;            // the slow motion has been started

 private:
  // A random child of WayPoint, or null when there is none.
  GameObject* RandomWayPoint() const;
  void SetTarget(GameObject* point);
  // The animal is still in the hunt (active): timed steps of a dead animal do nothing.
  bool Alive() const;

  // ---- The level rules and the HUD: the only places that reach them ----
  static bool FirstShotFired();
  static bool InstructionClosed();
  static bool SpecialRunLevel();
  static bool GameOverTimeCheck();
  static void ReportEscape();
  static void ReportReachedPlayer();  // GameOverTimeCheck, DeadPanel, AttackCheck, MissionFailed
  static void AttackStarts();         // Attackshoot, zoom flag cleared
  static void PlayTenseMusic();
};

}  // namespace hunt
