/*
 * Keeps a shared list of enabled cameras, answers queries from it, and runs a camera's image
 * effects as a chain over a frame. OnEnable adds a camera, while OnDisable and the destructor take
 * it out. The list follows the order of enabling, so main and allCameras go by id instead, after
 * checking each camera's state again. RenderImageEffects hands each effect's output to the next
 * and keeps a bounded record of the runs.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/media/ImageEffect.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {
namespace {

// Cameras between their OnEnable and OnDisable (or destruction), in no particular order.
std::vector<Camera*>& Enabled() {
  // Built on first use, so it exists however early a camera registers. The pointers do not own
  // their cameras.
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  auto& all = Enabled();
  // Does nothing when the camera is not listed, so repeated calls are harmless.
  all.erase(std::remove(all.begin(), all.end(), camera), all.end());
}

}  // namespace

HUNT_REFLECT(Camera) {
  r.Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("depthTextureMode", &Camera::depthTextureMode);
  FieldAccessor::Add<Camera, float>(
      "Camera", "fieldOfView", [](const Camera& c) { return c.fieldOfView(); },
      [](Camera& c, float v) { c.SetFieldOfView(v); });
}

// A copy is registered by its own OnEnable, and starts with no recorded passes.
Camera::Camera(const Camera& other)
    : Component(other),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      depth(other.depth),
      depthTextureMode(other.depthTextureMode),
      fieldOfView_(other.fieldOfView_) {}

// Covers a camera destroyed while still listed, which would otherwise leave a dangling pointer for
// main and allCameras.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // Removing first keeps the camera listed once even if OnEnable runs twice.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled()) {
    // A listed camera may already be marked for destruction, so being in the list is not enough.
    if (!c->isActiveAndEnabled() || c->destroyRequested() || !c->gameObject().CompareTag("MainCamera")) continue;
    if (!best || c->id() < best->id()) best = c;
  }
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && !c->destroyRequested()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->id() < b->id(); });
  return out;
}

void Camera::SetFieldOfView(float degrees) {
  // Tested before the clamp, which would let NaN through; the old angle stays.
  if (std::isnan(degrees)) {
    Log::Warning("Camera {}: field of view NaN refused", gameObject().Path());
    return;
  }
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

std::vector<ImageEffect*> Camera::imageEffects() const {
  std::vector<ImageEffect*> out;
  for (ImageEffect* e : gameObject().GetComponents<ImageEffect>())
    if (e->enabled()) out.push_back(e);
  return out;
}

void Camera::RenderImageEffects(const RenderTarget& source, RenderTarget& destination) {
  const std::vector<ImageEffect*> effects = imageEffects();
  const RenderTarget* in = &source;
  // With three effects, the first writes steps[0], the second reads it and writes steps[1], and
  // the third reads that and writes the destination. A fourth would let the third replace
  // steps[0], which nobody reads by then.
  std::unique_ptr<RenderTarget> steps[2];  // step targets alternate, so an effect never reads what it writes
  for (std::size_t i = 0; i < effects.size(); ++i) {
    RenderTarget* out = &destination;
    if (i + 1 < effects.size()) {
      steps[i % 2] = destination.CreateTemporary();
      if (!steps[i % 2]) {
        Log::Error("Camera {}: no step target for image effect {}; {} effect(s) skipped", gameObject().Path(),
                   effects[i]->TypeName(), effects.size() - i);
        // `in` still points at the last finished picture, so the copy after the loop delivers it.
        break;
      }
      out = steps[i % 2].get();
    }
    // An exception ends only this effect: the run is still recorded and the loop goes on.
    try {
      effects[i]->OnRenderImage(*in, *out);
    } catch (const std::exception& e) {
      Log::Error("Camera {}: image effect {} failed: {}", gameObject().Path(), effects[i]->TypeName(), e.what());
    } catch (...) {
      Log::Error("Camera {}: image effect {} failed", gameObject().Path(), effects[i]->TypeName());
    }
    effectHistory_.push_back({Time::frameCount(), std::string(effects[i]->TypeName())});
    if (effectHistory_.size() > kEffectHistoryLimit) effectHistory_.pop_front();
    in = out;
  }
  // True when there were no effects or the chain broke off early; otherwise the last effect has
  // already drawn into the destination.
  if (in != &destination) destination.Blit(*in, BlitPass{});
}

}  // namespace hunt
