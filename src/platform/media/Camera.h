#pragma once
// A camera: the projection the front end renders with, the depth texture it asks for, and the image
// effects on its object. Camera::main() is what the game aims and zooms with.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/RenderTarget.h"

namespace hunt {

class ImageEffect;

// Extra textures a camera asks the renderer for (bit flags).
enum class DepthTextureMode : unsigned { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(DepthTextureMode set, DepthTextureMode flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Camera : public Component {
  HUNT_COMPONENT(Camera)

 public:
  // One run of an image effect (recorded for tests and the headless run).
  struct EffectPass {
    std::int64_t frame;  // Time::frameCount() when it ran
    std::string effect;  // the effect's class name
  };
  // Passes kept in effectHistory(); older ones are dropped first.
  static constexpr std::size_t kEffectHistoryLimit = 256;

  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // The camera of the active object tagged "MainCamera" that is enabled (the first created when there
  // are several), or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();

  // Vertical field of view [degrees, Limit: 1..179; clamped, NaN refused with a warning].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);

  // The enabled image effects on this camera's object, in component order.
  std::vector<ImageEffect*> imageEffects() const;
  // Runs the image effects over a rendered frame: each draws into the next one's source, the last into
  // `destination`; with none, `source` is copied into `destination`. Called by the front end once a
  // frame. When a step target cannot be made, the effects left are skipped with an error and the frame
  // so far is copied into `destination`.
  void RenderImageEffects(const RenderTarget& source, RenderTarget& destination);
  // The last image-effect runs, oldest first [at most kEffectHistoryLimit].
  const std::deque<EffectPass>& effectHistory() const { return effectHistory_; }

  void OnEnable() override;
  void OnDisable() override;

  // Clip planes [world units; the front end needs 0 < near < far].
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Draw order among cameras [lower first].
  float depth = 0;
  // Textures besides colour this camera asks for (the scope's depth-of-field reads Depth).
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

 private:
  float fieldOfView_ = 60;
  std::deque<EffectPass> effectHistory_;
};

}  // namespace hunt
