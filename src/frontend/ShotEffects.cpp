#include "frontend/ShotEffects.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Bullet.h"
#include "platform/gunkit/Gun.h"

namespace hunt {
namespace {

// The name Bullet gives the impact marker it leaves when it has no effect template.
constexpr const char* kImpactName = "BulletImpact";
// Where the first-person rifle's barrel ends, in the gun object's space: WorldModels holds the rifle at
// (0.15, -0.16, 0.3) before the eye, and its barrels reach about 0.7 m past the grip.
const Vector3 kBarrelEnd{0.15f, -0.15f, 1.0f};
// The flash fades out as the bullet flies this far [m]: a rifle bullet's first 1/12 s.
constexpr float kFlashReach = 25;

float Fade(double age, double span) { return static_cast<float>(std::clamp(1.0 - age / span, 0.0, 1.0)); }

// Pixels a world length covers at `distance` ahead.
float PixelsAt(const ViewCamera& camera, int height, float length, float distance) {
  const float focal = static_cast<float>(height) * 0.5f / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  return length * focal / std::max(distance, 0.05f);
}

BlitPass Glow(Vector2 at, float radius, Color color) {
  return {"Glow", {{"x", at.x}, {"y", at.y}, {"radius", radius}}, {{"color", color}}};
}

}  // namespace

void ShotEffects::Collect(const Scene& scene, const ViewCamera& camera, int width, int height, bool scoped, double now,
                          std::vector<BlitPass>& out) {
  std::unordered_set<std::uint64_t> seenImpacts, seenBullets;
  const Vector3 forward = camera.rotation * Vector3::forward();
  for (const auto& owned : scene.objects()) {
    const GameObject& object = *owned;
    if (!object.activeInHierarchy()) continue;
    if (const Gun* gun = object.GetComponent<Gun>()) {
      // The flash lasts while the gun's last bullet is still close to the muzzle: it follows the bullet's
      // own game-time flight, slow motion included.
      const Bullet* bullet = gun->currentBullet();
      const float flown = bullet ? Vector3::Distance(bullet->transform().position(), object.transform().position()) : kFlashReach;
      const float strength = 1 - flown / kFlashReach;
      Vector2 at;
      if (strength <= 0) {
      } else if (scoped || gun->zooming()) {
        out.push_back(Glow({width * 0.5f, height * 0.5f}, height * 0.6f, {1, 0.85f, 0.55f, 0.35f * strength}));
      } else if (ProjectToScreen(camera, width, height, object.transform().TransformPoint(kBarrelEnd), at)) {
        out.push_back(Glow(at, height * 0.07f, {1, 0.8f, 0.45f, strength}));
        out.push_back(Glow(at, height * 0.02f, {1, 1, 0.9f, strength}));
      }
    }
    if (object.name() == kImpactName) {
      seenImpacts.insert(object.id());
      const double first = impacts_.try_emplace(object.id(), now).first->second;
      const Vector3 point = object.transform().position();
      const float ahead = Vector3::Dot(point - camera.position, forward);
      Vector2 at;
      if (now - first < kImpactTime && ahead > camera.nearClip && ProjectToScreen(camera, width, height, point, at)) {
        const float radius = std::clamp(PixelsAt(camera, height, 0.3f, ahead), 3.0f, height * 0.2f);
        out.push_back(Glow(at, radius, {0.75f, 0.66f, 0.5f, 0.8f * Fade(now - first, kImpactTime)}));
      }
    }
    if (object.GetComponent<Bullet>()) {
      seenBullets.insert(object.id());
      std::deque<TrailPoint>& trail = trails_[object.id()];
      const Vector3 position = object.transform().position();
      if (trail.empty() || (trail.back().position - position).sqrMagnitude() > 1e-6f) trail.push_back({position, now});
      while (!trail.empty() && now - trail.front().time > kTrailTime) trail.pop_front();
      // From the oldest point still ahead of the camera to the bullet.
      Vector2 from, to;
      const TrailPoint* oldest = nullptr;
      for (const TrailPoint& p : trail)
        if (Vector3::Dot(p.position - camera.position, forward) > camera.nearClip) {
          oldest = &p;
          break;
        }
      if (oldest && ProjectToScreen(camera, width, height, oldest->position, from) &&
          ProjectToScreen(camera, width, height, position, to) && (to - from).x * (to - from).x + (to - from).y * (to - from).y > 4) {
        out.push_back({"Streak",
                       {{"x0", from.x}, {"y0", from.y}, {"x1", to.x}, {"y1", to.y}, {"width", std::max(2.0f, height / 240.0f)}},
                       {{"color", {1, 0.95f, 0.8f, 0.7f}}}});
      }
    }
  }
  // Forget what has gone from the scene.
  std::erase_if(impacts_, [&](const auto& entry) { return !seenImpacts.contains(entry.first); });
  std::erase_if(trails_, [&](const auto& entry) { return !seenBullets.contains(entry.first); });
}

}  // namespace hunt
