/*
 * Drives one animal through grazing, flight or charge, and ends the level when it reaches the
 * player. Update first picks targets, depending on whether the first shot has fallen, and then
 * tests the distance to the player on its own, so an animal that never changes targets can still
 * attack. Movement is left to Steering: this code writes its target and reads RunCheck as the sign
 * of arrival. Delayed steps go through Invoke, and one-way flags keep a step from being started
 * again on the next frame.
 */
#include "hunt/AI_Controller.h"

#include "hunt/GameManger.h"
#include "hunt/Steering.h"
#include "hunt/UI_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hunt {

namespace {

// A null object or one without an AudioSource is passed over silently, so callers need not check.
void PlaySoundOf(GameObject* object) {
  if (!object) return;
  if (AudioSource* sound = object->GetComponent<AudioSource>()) sound->Play();
}

}  // namespace

void AI_Controller::Awake() {
  if (!AIAnimal) AIAnimal = gameObject().GetComponent<NavMeshAgent>();
  if (!AIAnimator) AIAnimator = gameObject().GetComponentInChildren<Animator>(true);
}

// Only WayPoint keeps a value set beforehand; the steering, flight length, escape point and player
// are replaced here whatever they held.
void AI_Controller::Start() {
  if (!WayPoint) WayPoint = GameObject::FindWithTag("WayPoint");
  Target = gameObject().GetComponent<Steering>();
  PicPointAfterAttack = Random::RangeInclusive(3, 6);
  RunAway = GameObject::FindWithTag("RunAway");
  Player = GameObject::FindWithTag("Player");
  // Required scene data: without them the animal cannot graze, flee or attack.
  if (!Target) Log::Error("AI_Controller '{}': no Steering on the animal", gameObject().Path());
  // Missing objects are only logged and the animal runs on: without a Player, for instance, Update
  // still picks targets but returns before the attack distances.
  if (!WayPoint) Log::Error("AI_Controller '{}': no object tagged \"WayPoint\"", gameObject().Path());
  if (!RunAway) Log::Error("AI_Controller '{}': no object tagged \"RunAway\"", gameObject().Path());
  if (!Player) Log::Error("AI_Controller '{}': no object tagged \"Player\"", gameObject().Path());
}

void AI_Controller::Update() {
  Steering* steering = Target.get();
  if (!AnimalDontMove) {
    if (FirstShotFired()) {
      if (!AnimalAttack) {
        if (!PlayerFirstShotOnetime) {
          PlayerFirstShotOnetime = true;
          if (AIAnimal) AIAnimal->speed = kRunSpeed;
          RunRun = true;
          RunRunAssintarget();
          // A grazing pause begun before the shot would otherwise end during the flight and swap
          // the flight target for another waypoint.
          CancelInvoke("waitforOnetime");
        }
        // Each arrival moves the flight on by one target. Clearing RunCheck afterwards keeps the
        // same arrival from being counted again on the next frame.
        if (steering && steering->RunCheck) {
          RunRunAssintarget();
          steering->RunCheck = false;
        }
      } else if (!AtackonetimeCheck && !onetimein) {
        PlayTenseMusic();
        onetimein = true;
        // The delay is a whole number of seconds. A grazing pause already running is left alone
        // until RunAftarWait cancels it, so the animal may still set off for one more waypoint
        // before it charges.
        Invoke("RunAftarWait", static_cast<float>(Random::RangeInclusive(0, 4)), [this] { RunAftarWait(); });
      }
    } else if (steering && steering->RunCheck && InstructionClosed() && !onetime) {
      // While onetime is set no second pause can start; waitforOnetime clears it when it picks the
      // next waypoint.
      Invoke("waitforOnetime", static_cast<float>(Random::RangeInclusive(5, 14)), [this] { waitforOnetime(); });
      onetime = true;
      steering->RunCheck = false;
    }
  }

  GameObject* player = Player.get();
  if (!player) return;
  const float d = Vector3::Distance(player->transform().position(), transform().position());
  if (d <= AttackDistance && !OnetimeHit) {
    // Undoes the slow motion that waitfortime may have started. ReportReachedPlayer then raises
    // GameOverTimeCheck, so a waitfortime still pending does not slow the game again after the
    // failure.
    Time::SetTimeScale(1);
    ReportReachedPlayer();
    PlaySoundOf(&gameObject());
    // Comes after ReportReachedPlayer so that the level rules' flags are already set when
    // MissionFailed runs.
    if (GameManger::instance) GameManger::instance->MissionFailed();
    Log::Info("GameOver");
    OnetimeHit = true;
  }
  // Tested after the hit, so an animal that is within both distances at once does both in one
  // frame. Nothing in this class clears GameOverCheck, so backing away and returning does not
  // trigger the attack again.
  if (d <= kAttackAnimationDistance && !GameOverCheck) {
    AttackStarts();
    Invoke("waitfortime", 0.5f, [this] { waitfortime(); });
    if (AIAnimator) AIAnimator->SetTrigger("Attack");
    GameOverCheck = true;
  }
}

void AI_Controller::OnTriggerEnter(GameObject& other) {
  // Once destroyed it hears of no further volume, so an escape counts once.
  if (!other.CompareTag("RunAway")) return;
  // No state is checked here: a grazing animal that wanders into the volume counts as an escape
  // just like a fleeing one.
  ReportEscape();
  GameObject::Destroy(&gameObject());
}

void AI_Controller::waitforOnetime() {
  if (!Alive()) return;
  SetTarget(RandomWayPoint());
  // Cleared even when no waypoint was found, so a later arrival can start a new pause.
  onetime = false;
}

void AI_Controller::RunAftarWait() {
  if (!Alive()) return;
  if (transform().childCount() > 0) PlaySoundOf(&transform().GetChild(0)->gameObject());
  // The charge sets the player as target below; a grazing pause still pending would later replace
  // it with a waypoint.
  CancelInvoke("waitforOnetime");
  if (AIAnimal) AIAnimal->speed = kRunSpeed;
  if (Target) Target->target = Player;
  AtackonetimeCheck = true;
}

void AI_Controller::waitfortime() {
  if (!Alive()) return;
  // The hit may have come during the half second since the attack began; the time scale is then
  // left at normal.
  if (!GameOverTimeCheck() && !onetimes) {
    Time::SetTimeScale(kAttackTimeScale);
    onetimes = true;
  }
}

void AI_Controller::RunRunAssintarget() {
  // The comparison includes equality: with 3 drawn and the counter starting at 0, the choices at
  // 0, 1, 2 and 3 go to waypoints and the fifth goes to the escape point. The counter only rises,
  // so later choices stay with the escape point. SpecialRunLevel skips the waypoints altogether.
  if (!SpecialRunLevel() && PicPointAfterAttack >= PicPointCounter) {
    if (Target) Target->target = RandomWayPoint();
    PicPointCounter += 1;
    return;
  }
  if (Target) Target->target = RunAway;
  RunAwayCheck = true;
  PicPointCounter += 1;
}

// Draws among the direct children only, with an index from 0 to count - 1, and may return the
// waypoint the animal is already at. The test for no children keeps the draw from an empty range.
GameObject* AI_Controller::RandomWayPoint() const {
  GameObject* parent = WayPoint.get();
  if (!parent || parent->transform().childCount() == 0) return nullptr;
  const int index = Random::RangeExclusive(0, parent->transform().childCount());
  return &parent->transform().GetChild(index)->gameObject();
}

// Used for grazing only; the flight and the charge write the steering's target themselves. A null
// point leaves the old target in place.
void AI_Controller::SetTarget(GameObject* point) {
  Steering* steering = Target.get();
  if (!steering) return;
  if (!point) {
    Log::Warning("AI_Controller '{}': no waypoint to walk to", gameObject().Path());
    return;
  }
  steering->target = point;
  // The animal has somewhere new to go: it is no longer standing at its destination, so the next pause
  // starts when it gets there, not at once.
  steering->RunCheck = false;
}

// Being active is not enough: an object whose destruction has been requested may still be active
// until it is removed.
bool AI_Controller::Alive() const { return gameObject().activeInHierarchy() && !gameObject().destroyRequested(); }

// Covers every Ref field of the class, including the unused DeathCam; a new Ref field needs its
// line here as well.
void AI_Controller::RemapRefs(const CloneMap& map) {
  AIAnimal.Remap(map);
  AIAnimator.Remap(map);
  WayPoint.Remap(map);
  Target.Remap(map);
  RunAway.Remap(map);
  Player.Remap(map);
  DeathCam.Remap(map);
}

// ---- The level rules and the HUD ----

bool AI_Controller::FirstShotFired() { return GameManger::instance && GameManger::instance->PlayerFirstShot; }

// Without a UI_Manager this is false, so the animal never starts a grazing pause.
bool AI_Controller::InstructionClosed() { return UI_Manager::instance && UI_Manager::instance->InstructionFreeze; }

bool AI_Controller::SpecialRunLevel() { return UI_Manager::instance && UI_Manager::instance->SpecialRunLevel; }

bool AI_Controller::GameOverTimeCheck() { return GameManger::instance && GameManger::instance->GameOverTimeCheck; }

// The count goes up before RunAwayAnimalFunc is called, so that function already sees this escape.
void AI_Controller::ReportEscape() {
  if (!GameManger::instance) return;
  GameManger::instance->RunAwayAnimal += 1;
  GameManger::instance->RunAwayAnimalFunc();
}

// Sets flags and shows the panel, each part on its own if the other manager is absent.
// MissionFailed is not called here but by Update, right after this returns.
void AI_Controller::ReportReachedPlayer() {
  if (GameManger::instance) GameManger::instance->GameOverTimeCheck = true;
  if (UI_Manager::instance && UI_Manager::instance->DeadPanel) UI_Manager::instance->DeadPanel->SetActive(true);
  if (GameManger::instance) GameManger::instance->AttackCheck = true;
}

void AI_Controller::AttackStarts() {
  if (GameManger::instance) GameManger::instance->Attackshoot = true;
  if (UI_Manager::instance) UI_Manager::instance->zoominout = false;
}

void AI_Controller::PlayTenseMusic() {
  if (UI_Manager::instance && UI_Manager::instance->BGTenseMusic) UI_Manager::instance->BGTenseMusic->Play();
}

// The strings are the names by which fields and steps are known outside the class, so they must
// stay as they are when a member is renamed. Progress flags are listed beside the settings.
HUNT_REFLECT(AI_Controller) {
  r.Field("AIAnimal", &AI_Controller::AIAnimal)
      .Field("AIAnimator", &AI_Controller::AIAnimator)
      .Field("WayPoint", &AI_Controller::WayPoint)
      .Field("Target", &AI_Controller::Target)
      .Field("AnimalAttack", &AI_Controller::AnimalAttack)
      .Field("RunRun", &AI_Controller::RunRun)
      .Field("PicPointAfterAttack", &AI_Controller::PicPointAfterAttack)
      .Field("RunAway", &AI_Controller::RunAway)
      .Field("Player", &AI_Controller::Player)
      .Field("DeathCam", &AI_Controller::DeathCam)
      .Field("AnimalDontMove", &AI_Controller::AnimalDontMove)
      .Field("AttackDistance", &AI_Controller::AttackDistance)
      .Field("PicPointCounter", &AI_Controller::PicPointCounter)
      .Field("onetime", &AI_Controller::onetime)
      .Field("PlayerFirstShotOnetime", &AI_Controller::PlayerFirstShotOnetime)
      .Field("RunAwayCheck", &AI_Controller::RunAwayCheck)
      .Field("AtackonetimeCheck", &AI_Controller::AtackonetimeCheck)
      .Field("GameOverCheck", &AI_Controller::GameOverCheck)
      .Field("OnetimeHit", &AI_Controller::OnetimeHit)
      .Field("onetimein", &AI_Controller::onetimein)
      .Field("onetimes", &AI_Controller::onetimes)
      .Op("waitforOnetime", &AI_Controller::waitforOnetime)
      .Op("RunAftarWait", &AI_Controller::RunAftarWait)
      .Op("waitfortime", &AI_Controller::waitfortime)
      .Op("RunRunAssintarget", &AI_Controller::RunRunAssintarget);
}

}  // namespace hunt
