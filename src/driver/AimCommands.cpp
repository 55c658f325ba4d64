// aim: turns the player's look, through the first-person controller, to the centre of a collider of
// an animal or any other object, as a player lining up a shot would.
//
// The part is the collider tagged Head, Heart, Lungs or Enemy on the object or below it (depth first,
// in creation order); without a part it is the body: the collider tagged Enemy, else the object's own
// collider. Only colliders in the physics world count (a ray could never meet the others). The centre
// is where the physics world puts the shape: the object's pose and the collider's centre offset,
// scaled (the middle of the ground's bounds for terrain). The player is the one active
// FPSController in the loaded scenes. Pitch stops at the controller's limits: a target beyond them is
// an error answer (the view still turns as far as it goes), never a success that misses.
//
// The answer also says what a shot along the new view would meet first, as the game's special-part
// ray sees it (through animal bodies to the parts inside, else the body or the scenery): "sees" is
// {"path","tag"} of that collider's object, or null when the line is clear. A heart behind the lungs
// from this angle shows as "sees" tagged Lungs, so a scripted hunter can wait for a better angle.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/ObjectResolver.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "platform/core/GameObject.h"
#include "platform/gunkit/FPSController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace hunt {
namespace {

constexpr std::array<std::string_view, 4> kParts = {"Head", "Heart", "Lungs", "Enemy"};
// How far the view's pitch may end up from the pitch that faces the target [degrees].
constexpr float kPitchTolerance = 0.05f;

// The first collider in the physics world on `g` or below it whose object has `tag`; `seen` is set
// when one with the tag exists at all, in the world or not.
Collider* TaggedCollider(const GameObject& g, std::string_view tag, bool& seen) {
  if (g.CompareTag(tag)) {
    for (Collider* c : g.GetComponents<Collider>()) {
      seen = true;
      if (c->inWorld()) return c;
    }
  }
  for (const Transform* child : g.transform().children())
    if (Collider* c = TaggedCollider(child->gameObject(), tag, seen)) return c;
  return nullptr;
}

// The middle of the shape in the collider's own object space [local units, before scale].
Vector3 LocalMiddle(const Collider& c) {
  Vector3 middle = c.center;
  if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
    Vector3 lo, hi;
    if (terrain->isHeightfield()) {
      const auto [minH, maxH] = std::minmax_element(terrain->heights().begin(), terrain->heights().end());
      lo = {0, *minH, 0};
      hi = {(terrain->cols() - 1) * terrain->cellSize(), *maxH, (terrain->rows() - 1) * terrain->cellSize()};
    } else if (!terrain->vertices().empty()) {
      lo = hi = terrain->vertices().front();
      for (const Vector3& v : terrain->vertices()) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
      }
    }
    middle = middle + (lo + hi) * 0.5f;
  }
  return middle;
}

// The world-space centre of the collider's shape, placed as the physics world places it.
Vector3 WorldCentre(const Collider& c) {
  const Transform& t = c.gameObject().transform();
  const Vector3 s = t.lossyScale();
  const Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  return t.position() + t.rotation() * Vector3::Scale(LocalMiddle(c), scale);
}

// The collider `part` names on `g` [null with an error sentence].
Collider* AimPoint(const GameObject& g, std::string_view part, std::string& error) {
  bool seen = false;
  if (!part.empty()) {
    if (Collider* c = TaggedCollider(g, part, seen)) return c;
    error = seen ? fmt::format("The collider tagged {} on {} is not in the physics world (inactive or disabled).", part, g.Path())
                 : fmt::format("{} has no collider tagged {}.", g.Path(), part);
    return nullptr;
  }
  if (Collider* c = TaggedCollider(g, "Enemy", seen)) return c;
  if (!seen) {
    const auto own = g.GetComponents<Collider>();
    for (Collider* c : own)
      if (c->inWorld()) return c;
    if (own.empty()) {
      error = fmt::format("{} has no collider to aim at (none tagged Enemy, none of its own).", g.Path());
      return nullptr;
    }
  }
  error = fmt::format("The body collider of {} is not in the physics world (inactive or disabled).", g.Path());
  return nullptr;
}

// The player's controller [null with an error sentence when there is none or several].
FPSController* Player(std::string& error) {
  std::vector<FPSController*> live;
  std::vector<FPSController*> idle;
  for (GameObject* g : ObjectResolver::AllObjects())
    for (FPSController* c : g->GetComponents<FPSController>()) (c->isActiveAndEnabled() ? live : idle).push_back(c);
  if (live.size() == 1) return live.front();
  if (live.empty()) {
    error = idle.empty() ? std::string("There is no FPSController in the loaded scenes: no player to aim with.")
                         : fmt::format("The FPSController on {} is inactive or disabled: no player to aim with.",
                                       idle.front()->gameObject().Path());
    return nullptr;
  }
  std::string paths;
  for (std::size_t i = 0; i < live.size(); ++i) paths += (i ? ", " : "") + live[i]->gameObject().Path();
  error = fmt::format("There are {} active FPSControllers ({}); aim needs exactly one player.", live.size(), paths);
  return nullptr;
}

// What the special-part ray from `view` meets first: {"path","tag"}, or null.
AnswerJson FirstOnTheLine(const Transform& view) {
  const Vector3 origin = view.position();
  const Vector3 forward = view.forward();
  const std::optional<RaycastHit> hit = RayCastForHitSpecialParts::LineOfSight(origin, forward, Physics::kMaxRayDistance);
  const GameObject* g = hit ? hit->gameObject.get() : nullptr;
  if (!g) return nullptr;
  return AnswerJson{{"path", g->Path()}, {"tag", g->tag()}};
}

Answer Aim(Driver&, const CommandArgs& a) {
  const std::string part = a.size() > 1 ? a[1] : std::string();
  if (!part.empty() && std::find(kParts.begin(), kParts.end(), part) == kParts.end())
    return Answer::Fail(fmt::format("\"{}\" is not a part to aim at; parts are Head, Heart, Lungs and Enemy.", part));
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  std::string error;
  const Collider* target = AimPoint(*found.object, part, error);
  if (!target) return Answer::Fail(error);
  FPSController* player = Player(error);
  if (!player) return Answer::Fail(error);

  const Vector3 centre = WorldCentre(*target);
  const float distance = player->LookAt(centre);
  // LookAt holds the pitch inside the controller's limits; say so rather than answer a miss as a hit.
  const Vector3 d = centre - player->view().position();
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat > 1e-6f || std::fabs(d.y) > 1e-6f) {
    const float wanted = std::atan2(d.y, flat) * kRad2Deg;
    if (std::fabs(wanted - player->pitch()) > kPitchTolerance)
      return Answer::Fail(fmt::format("{} is {:.1f} degrees {} the horizon, past the controller's pitch limit of {:.1f}.",
                                      target->gameObject().Path(), std::fabs(wanted), wanted > 0 ? "above" : "below",
                                      player->pitch()));
  }
  AnswerJson f;
  f["distance"] = Answer::Micro(distance);
  f["sees"] = FirstOnTheLine(player->view());
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddAimCommands(CommandTable& table) { table.Add("aim", "aim <object> [Head|Heart|Lungs|Enemy]", 1, 2, Aim); }

}  // namespace hunt
