/*
 * Press handlers only record a goal and a held flag; FixedUpdate reads both on each physics step
 * and does the moving. Pressing the other side while one is held replaces the goal, and releasing
 * either button stops the rig.
 */
#include "hunt/MovePlayer.h"

#include "hunt/UI_Manager.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

void MovePlayer::Start() {
  LeftTarget = GameObject::FindWithTag("LeftPos");
  RightTarget = GameObject::FindWithTag("RightPos");
}

void MovePlayer::LeftBtn() { Press(LeftTarget); }
void MovePlayer::RightBtn() { Press(RightTarget); }
void MovePlayer::LeftRightPointerUp() { MoveCheck = false; }

void MovePlayer::Press(const Ref<GameObject>& side) {
  target = side;
  MoveCheck = true;
  if (!onetime && PlayerPrefs::GetInt(keys::kLevelNo) == 0) {
    // Set even when no UI_Manager exists, so a later press does not retry the tutorial step.
    onetime = true;
    if (UI_Manager::instance) UI_Manager::instance->TutorialSideStep();
  }
}

void MovePlayer::FixedUpdate() {
  if (!MoveCheck) return;
  GameObject* goal = target.get();
  if (!goal) return;
  const Vector3 here = transform().position();
  const Vector3 to = goal->transform().position() - here;
  const float step = speed * Time::fixedDeltaTime();
  const float distance = to.magnitude();
  // Lands on the goal when one step would reach or pass it, so the rig cannot overshoot, and the
  // tiny-distance test keeps the division away from zero. At speed 2 with a 0.02 s step, a goal
  // 0.03 m away is reached at once, while one 1 m away gets 0.04 m closer.
  transform().SetPosition(distance <= step || distance < 1e-6f ? goal->transform().position() : here + to / distance * step);
}

HUNT_REFLECT(MovePlayer) {
  r.Field("speed", &MovePlayer::speed)
      .Field("LeftTarget", &MovePlayer::LeftTarget)
      .Field("RightTarget", &MovePlayer::RightTarget)
      .Field("target", &MovePlayer::target)
      .Field("MoveCheck", &MovePlayer::MoveCheck)
      .Field("onetime", &MovePlayer::onetime)
      .Op("LeftBtn", &MovePlayer::LeftBtn)
      .Op("RightBtn", &MovePlayer::RightBtn)
      .Op("LeftRightPointerUp", &MovePlayer::LeftRightPointerUp);
}

}  // namespace hunt
