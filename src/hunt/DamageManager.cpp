/*
 * Turns hits into lost health and swaps a dead animal for a ragdoll. A HitReceiver calls
 * OnReceiverHit, which passes the hit to ApplyDamage; that stores the push, part, distance and
 * suffix that the death step needs later. Update notices empty health and calls Dead, which may
 * wait for the bullet camera before it builds the body, reports the kill and gives the score.
 */
#include "hunt/DamageManager.h"

#include <functional>

#include "hunt/GameManger.h"
#include "hunt/RayCasthit.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/gunkit/HitInfo.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/gunkit/ScoreManager.h"
#include "platform/media/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

namespace {

// The first object named `name` under `root`, depth first, `root` itself left out; null when none.
GameObject* FindDescendant(const Transform& root, const std::string& name) {
  // A child's whole subtree is searched before its next sibling, so a deep match in the first
  // branch beats a shallow one in the second.
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = FindDescendant(*child, name)) return deeper;
  }
  return nullptr;
}

// Looks one level down only, since CopyTransformsRecurse walks both trees level by level.
Transform* DirectChild(const Transform& parent, const std::string& name) {
  for (Transform* child : parent.children())
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

}  // namespace

void DamageManager::RemapRefs(const CloneMap& map) {
  for (auto& body : deadbody) body.Remap(map);
  hitobject.Remap(map);
  RagdolSpawnPoint.Remap(map);
  ragdoll.Remap(map);
}

void DamageManager::Start() {
  // All receivers feed the same health, whichever part of the animal they sit on.
  for (HitReceiver* receiver : gameObject().GetComponentsInChildren<HitReceiver>(true))
    receiver->AddListener(*this, [this](const HitInfo& hit) { OnReceiverHit(hit); });
}

void DamageManager::Update() {
  // Death is decided here, not in ApplyDamage. While the bullet camera holds it back, this asks
  // again every frame.
  if (hp <= 0) Dead(deadsuffix);
}

void DamageManager::OnReceiverHit(const HitInfo& hit) {
  ApplyDamage(hit.damage, hit.force, hit.receiver.get(), hit.distance, static_cast<int>(hit.suffix));
}

bool DamageManager::ApplyDamage(int damage, Vector3 velocity, GameObject* hit, float distance) {
  // Hits on a dead animal change nothing, so the stored push and part stay those of the killing
  // hit.
  if (hp <= 0) return true;
  hitvelocity = velocity;
  hitobject.Reset(hit);
  // Handlers run before the health drops, so they still see the old `hp`.
  SendOnHit();
  Log::Info("applyDamage");
  distancedamage = distance;
  hp -= damage;
  if (GethitAnim)
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("GetHit");
  // Health may fall below zero: 10 less 25 gives -15, which counts as dead.
  return hp <= 0;
}

// Works like the overload above but also records the suffix that Update later passes to Dead. The
// shorter form leaves the suffix of an earlier hit in place.
bool DamageManager::ApplyDamage(int damage, Vector3 velocity, GameObject* hit, float distance, int suffix) {
  if (hp <= 0) return true;
  hitvelocity = velocity;
  hitobject.Reset(hit);
  deadsuffix = suffix;
  SendOnHit();
  distancedamage = distance;
  hp -= damage;
  if (GethitAnim)
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("GetHit");
  return hp <= 0;
}

// "OnHit" goes to every component of the animal that has such an operation; none need have one.
void DamageManager::SendOnHit() {
  // The calls are collected first and run afterwards, so a handler that adds or removes components
  // does not disturb the loop over them.
  std::vector<std::function<void()>> calls;
  for (const auto& c : gameObject().components())
    if (!c->destroyRequested())
      if (auto call = Reflection::BindOperation(*c, "OnHit")) calls.push_back(std::move(call));
  for (auto& call : calls) call();
}

void DamageManager::Dead(int suffix) {
  if (RayCasthit::instance) RayCasthit::instance->DamageSuffix = suffix;
  // The death step runs once: a second request (the health and the bullet camera in one frame) only
  // records its suffix, so the kill is never reported twice.
  if (!BulletCameraOnItsWay() && !died_) {
    died_ = true;
    MakeRagdoll();
    // Removal is delayed, but the object is switched off at once, so body and animal are not shown
    // together.
    GameObject::Destroy(&gameObject(), kRemoveDelay);
    gameObject().SetActive(false);
    // Runs even when no ragdoll could be made; the kill report, by contrast, sits at the end of
    // MakeRagdoll.
    if (!IsPlayer) AfterDead(suffix);
  }
  // Runs on waiting calls as well: once `ActionCamOnOff` is false this lowers the flag, and the
  // next call can go through.
  if (RayCasthit* rc = RayCasthit::instance) rc->ActionCamBulletHitCheck = rc->ActionCamOnOff;
}

void DamageManager::MakeRagdoll() {
  GameObject* spawn = RagdolSpawnPoint.get();
  // The excluded upper bound keeps the pick inside the list, and an empty list is caught before
  // the draw.
  GameObject* tmpl = deadbody.empty()
                         ? nullptr
                         : deadbody[static_cast<std::size_t>(Random::RangeExclusive(0, static_cast<int>(deadbody.size())))].get();
  if (!spawn || !tmpl) {
    Log::Warning("DamageManager on '{}': no dead body or ragdoll spawn point; the animal goes without a ragdoll{}",
                 gameObject().Path(), TargetAnimal ? " and without a kill report" : "");
    return;
  }
  // The pose given here is provisional for the copy's root, as CopyTransformsRecurse sets it to
  // the animal's own below.
  GameObject& copy =
      GameObject::Instantiate(*tmpl, spawn->transform().localPosition(), spawn->transform().localRotation());
  copy.SetActive(true);
  Ragdoll* limp = copy.GetComponentInChildren<Ragdoll>(true);
  // The spawn point names the bone that takes the push; the copy's own bone of that name is used, as the
  // spawn point itself goes with the animal.
  if (limp)
    if (GameObject* spine = FindDescendant(copy.transform(), spawn->name())) limp->SetMiddleSpine(spine);
  ragdoll = &copy;
  // CameraFollowObject reads this in its Start, so the body has to be set before that camera
  // starts.
  if (RayCasthit::instance) RayCasthit::instance->ActionCamFollow = &copy;
  // The pose comes before the push, so the body starts from the animal's last stance.
  CopyTransformsRecurse(transform(), copy.transform());
  if (limp && limp->impulseBody()) {
    Log::Info("force");
    limp->AddImpulseToSpine(hitvelocity * kRagdollPush);
  }
  GameObject::Destroy(&copy, DeadBodyLifeTime);
  // Only target animals count towards the level; others still leave a body.
  if (TargetAnimal) ReportKill();
}

void DamageManager::AfterDead(int suffix) {
  // The distance is the one stored by the last hit that counted.
  if (ScoreManager* score = ScoreManager::instance)
    score->AddScore(GiveScore, distancedamage, static_cast<HitSuffix>(suffix));
}

// Gives the current body the same push again on request. Once the body is gone, or if it has no
// part to push, nothing happens.
void DamageManager::RagdollForceAdd() {
  GameObject* body = ragdoll.get();
  Ragdoll* limp = body ? body->GetComponentInChildren<Ragdoll>(true) : nullptr;
  if (!limp || !limp->impulseBody()) return;
  Log::Info("force");
  limp->AddImpulseToSpine(hitvelocity * kRagdollPush);
}

// Poses the copy like the source, pairing parts by name at each level. Parents are set before
// their children because moving a parent carries its children along; the reverse order would spoil
// poses already set. After its children, a part with the name of the struck one gets the hit's
// push if it has a rigid body.
void DamageManager::CopyTransformsRecurse(Transform& source, Transform& copy) {
  copy.SetRotation(source.rotation());
  copy.SetPosition(source.position());
  const std::vector<Transform*> children = copy.children();  // effects may join the copy below
  for (Transform* child : children) {
    Transform* match = DirectChild(source, child->gameObject().name());
    // A part without a partner keeps its own pose relative to its parent, and its subtree is
    // skipped.
    if (!match) continue;
    // Effects move over to the body, since they would otherwise vanish with the animal. This
    // happens once per matched child, so several "FX" children move one at a time.
    if (Transform* fx = source.Find("FX")) fx->SetParent(&copy);
    CopyTransformsRecurse(*match, *child);
  }
  // The part that took the last hit is pushed along it (there is no separate action camera to aim).
  if (GameObject* struck = hitobject.get(); struck && copy.gameObject().name() == struck->name())
    if (auto* body = copy.gameObject().GetComponent<Rigidbody>()) body->AddImpulse(hitvelocity);
}

// ---------------------------------------------------------------- the level rules and the bullet camera

bool DamageManager::BulletCameraOnItsWay() {
  // Without a RayCasthit there is no bullet camera to wait for, so death goes ahead at once.
  return RayCasthit::instance && RayCasthit::instance->ActionCamBulletHitCheck;
}

void DamageManager::ReportKill() {
  if (GameManger::instance) GameManger::instance->AnimalKill();
}

HUNT_REFLECT(DamageManager) {
  using Apply4 = bool (DamageManager::*)(int, Vector3, GameObject*, float);
  using Apply5 = bool (DamageManager::*)(int, Vector3, GameObject*, float, int);
  // The two aliases pick the overloads by signature, as the bare name would be ambiguous; both are
  // registered under one operation name.
  r.Field("deadbody", &DamageManager::deadbody)
      .Field("DeadBodyLifeTime", &DamageManager::DeadBodyLifeTime)
      .Field("hitsound", &DamageManager::hitsound)
      .Field("hp", &DamageManager::hp)
      .Field("GiveScore", &DamageManager::GiveScore)
      .Field("distancedamage", &DamageManager::distancedamage)
      .Field("IsPlayer", &DamageManager::IsPlayer)
      .Field("deadsuffix", &DamageManager::deadsuffix)
      .Field("hitvelocity", &DamageManager::hitvelocity)
      .Field("hitobject", &DamageManager::hitobject)
      .Field("hitpoint", &DamageManager::hitpoint)
      .Field("RagdolSpawnPoint", &DamageManager::RagdolSpawnPoint)
      .Field("GethitAnim", &DamageManager::GethitAnim)
      .Field("ragdoll", &DamageManager::ragdoll)
      .Field("TargetAnimal", &DamageManager::TargetAnimal)
      .Property("died", [](DamageManager& d) { return d.died(); })
      .Op("ApplyDamage", static_cast<Apply4>(&DamageManager::ApplyDamage))
      .Op("ApplyDamage", static_cast<Apply5>(&DamageManager::ApplyDamage))
      .Op("Dead", &DamageManager::Dead)
      .Op("AfterDead", &DamageManager::AfterDead)
      .Op("RagdollForceAdd", &DamageManager::RagdollForceAdd);
}

}  // namespace hunt
