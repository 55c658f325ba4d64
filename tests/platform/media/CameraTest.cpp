/*
 * Covers three parts of Camera: how the main camera is chosen, how image effects are chained
 * between render targets, and the limits of the field of view. Effects are checked without a
 * graphics device, since HeadlessRenderTarget only lists the blits it receives with their source
 * name and shader. The Tint effect below gives the chain something to run.
 */
#include "platform/media/Camera.h"

#include <gmock/gmock.h>

#include <string>

#include "platform/media/HeadlessRenderTarget.h"
#include "platform/media/ImageEffect.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class Tint : public ImageEffect {
  HUNT_COMPONENT(Tint)
 public:
  // Set per instance, so a recorded blit tells which of several Tint components made it.
  std::string shader = "Tint";
  void OnRenderImage(const RenderTarget& source, RenderTarget& destination) override {
    destination.Blit(source, BlitPass{shader, {{"strength", 0.5f}}, {}});
  }
};

using CameraTest = TestWorld;

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  GameObject& untagged = GameObject::Create("StartingCam");
  untagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);

  GameObject& first = GameObject::Create("PlayerCam");
  first.SetTag("MainCamera");
  Camera& firstCam = first.AddComponent<Camera>();
  GameObject& second = GameObject::Create("ScopeCam");
  second.SetTag("MainCamera");
  Camera& secondCam = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &firstCam);

  firstCam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &secondCam);
  firstCam.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &firstCam) << "creation order, not enable order";

  first.SetActive(false);
  EXPECT_EQ(Camera::main(), &secondCam);
  first.SetActive(true);
  first.SetTag("Untagged");
  EXPECT_EQ(Camera::main(), &secondCam) << "the tag is read when asked";

  GameObject::Destroy(&second);
  // The camera list is checked after a frame has run, so that the destruction has taken effect.
  Frame();
  EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is forgotten";
  // StartingCam and PlayerCam are left: a camera without the tag is listed although it can't be
  // main.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, ImageEffectsRunInComponentOrderEachIntoTheNextsSource) {
  GameObject& obj = GameObject::Create("PlayerCam");
  Camera& cam = obj.AddComponent<Camera>();
  HeadlessRenderTarget frame("frame", 640, 360), screen("screen", 640, 360);

  cam.RenderImageEffects(frame, screen);
  ASSERT_EQ(screen.blits().size(), 1u) << "no effects: a plain copy";
  EXPECT_EQ(screen.blits()[0].source, "frame");
  EXPECT_EQ(screen.blits()[0].pass.shader, "");
  // Drops the plain copy, so the count after the second render covers that render alone.
  screen.ClearBlits();

  obj.AddComponent<Tint>().shader = "NightVision";
  Tint& disabled = obj.AddComponent<Tint>();
  disabled.shader = "Off";
  disabled.SetEnabled(false);
  obj.AddComponent<Tint>().shader = "ScopeBlur";
  // The chain is frame, NightVision, "screen~1", ScopeBlur, screen. The disabled effect takes no
  // step target, and only the last enabled effect writes to the screen.
  cam.RenderImageEffects(frame, screen);

  ASSERT_EQ(screen.blits().size(), 1u);
  EXPECT_EQ(screen.blits()[0].pass.shader, "ScopeBlur");
  EXPECT_EQ(screen.blits()[0].source, "screen~1") << "the night-vision output, a step target";
  ASSERT_EQ(cam.effectHistory().size(), 2u);
  EXPECT_EQ(cam.effectHistory()[0].effect, "Tint");
}

TEST_F(CameraTest, FieldOfViewStaysInsideItsLimits) {
  Camera& cam = GameObject::Create("PlayerCam").AddComponent<Camera>();
  cam.SetFieldOfView(25);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 25);
  cam.SetFieldOfView(0);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 1);
  cam.SetFieldOfView(400);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 179);
  // NaN compares false with both limits, so a plain clamp could let it through. The field must
  // still read 179, as after the call before.
  cam.SetFieldOfView(std::nanf(""));
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 179);
}

}  // namespace
}  // namespace hunt::test
