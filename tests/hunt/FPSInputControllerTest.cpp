// FPSInputController: look and walk handed to the controller, hip fire on every held frame, one scoped
// shot with the scope dropping and coming back, the bullet camera keeping it down, the scope toggle and
// the keys for the gun.
#include "hunt/FPSInputController.h"

#include <gmock/gmock.h>

#include "hunt/GameManger.h"
#include "hunt/HudFixture.h"
#include "hunt/RayCasthit.h"
#include "platform/app/Application.h"

namespace hunt::test {
namespace {

class FPSInputControllerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Build(5);
    shot = &GameObject::Create("Shots").AddComponent<RayCasthit>();
  }
  // The closing frame runs with the button up, so a later Hold starts as a new press. It also
  // makes the call last one frame longer than `seconds`.
  void Hold(const char* button, double seconds) {
    Input::SetButton(button, true);
    Advance(seconds);
    Input::SetButton(button, false);
    Frame();
  }

  RayCasthit* shot = nullptr;
};

TEST_F(FPSInputControllerTest, StartTakesOverTheControllersInput) {
  EXPECT_EQ(input->FPSmotor.get(), motor);
  EXPECT_EQ(input->gunHandler.get(), hands);
  // Motor and hands stop reading input themselves, so each look, move or shot comes from this
  // controller alone.
  EXPECT_FALSE(motor->readInput);
  EXPECT_FALSE(hands->readInput);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(Input::cursorLocked()) << "the cursor is held for mouse look";

  Input::SetAxis("Mouse X", 0.5f);
  Input::SetAxis("Vertical", 1);
  Input::SetKey(KeyCode::LeftShift, true);
  Frame();
  EXPECT_EQ(motor->lookInput, Vector2(0.5f, 0));
  EXPECT_EQ(motor->moveInput, Vector2(0, 1));
  EXPECT_TRUE(motor->boosting);
  EXPECT_EQ(motor->breathTarget, 0) << "shift holds the breath";
  Input::SetKey(KeyCode::LeftShift, false);
  Frame();
  EXPECT_EQ(motor->breathTarget, 1);
}

TEST_F(FPSInputControllerTest, HipFireShootsAtTheGunsRateAndStartsTheHunt) {
  gun->fireRate = 10;
  GameManger& gm = GameObject::Create("GameManger").AddComponent<GameManger>();
  gm.Attackshoot = true;
  Time::SetTimeScale(0.1f);  // an attack's slow motion
  Input::SetButton("Fire1", true);
  Frame();
  EXPECT_EQ(Time::timeScale(), 1) << "the shot ends the slow motion";
  EXPECT_FALSE(gm.Attackshoot);
  EXPECT_TRUE(gm.PlayerFirstShot);
  Advance(1);
  // The first shot falls in the frame before this second, and ten more are due at 10 per second;
  // the last may land just past the end, hence 10 or 11.
  EXPECT_GE(gun->shotsFired, 10);
  EXPECT_LE(gun->shotsFired, 11);
  EXPECT_FALSE(input->ShootCheck);
}

TEST_F(FPSInputControllerTest, ScopedShotFiresOnceThenTheScopeDropsAndComesBack) {
  hud->zoomingIn();
  Hold("Fire1", 0.5);
  EXPECT_EQ(gun->shotsFired, 1) << "held with the scope raised: one shot";
  EXPECT_TRUE(input->ShootCheck);
  EXPECT_TRUE(hud->zoominout);
  // Together with the 0.5 s of holding this passes the 1 s mark, counted from the shot and not
  // from the release.
  Advance(0.55);
  EXPECT_FALSE(hud->zoominout) << "1 s after the shot";
  EXPECT_FALSE(input->ShootCheck);
  EXPECT_FALSE(gun->zooming());
  Advance(1);
  EXPECT_TRUE(hud->zoominout) << "another second later";
  EXPECT_TRUE(gun->zooming());
  // ShootCheck was cleared when the scope dropped, so a new press can fire again.
  Hold("Fire1", 0.1);
  EXPECT_EQ(gun->shotsFired, 2);
}

TEST_F(FPSInputControllerTest, ScopedShotThatStartsABulletCameraLeavesTheScopeDown) {
  hud->zoomingIn();
  Input::SetButton("Fire1", true);
  Frame();
  Input::SetButton("Fire1", false);
  // Set after the shot but before the 1 s mark, when the scope step reads it.
  shot->ActionCamZoomOutAfterShot = true;  // what an armed shot that met an animal leaves behind
  // Long enough for both the drop at 1 s and the raise at 2 s that would follow without the flag.
  Advance(3);
  EXPECT_FALSE(hud->zoominout);
  EXPECT_FALSE(shot->ActionCamZoomOutAfterShot);
  EXPECT_FALSE(input->IsInvoking("waitforZoominAgain"));
}

TEST_F(FPSInputControllerTest, ScopeStepsWaitForTheGameClock) {
  hud->zoomingIn();
  Hold("Fire1", 0.1);
  Time::SetTimeScale(0);
  // With the time scale at 0 these five seconds add nothing to the game clock, so the drop stays
  // pending.
  Advance(5);
  EXPECT_TRUE(hud->zoominout);
  EXPECT_TRUE(input->ShootCheck);
  Time::SetTimeScale(1);
  // About 0.1 s had run before the stop, so one more second passes the mark.
  Advance(1);
  EXPECT_FALSE(hud->zoominout);
}

TEST_F(FPSInputControllerTest, Fire2TogglesTheScope) {
  Input::PressButton("Fire2");
  Frame();
  EXPECT_TRUE(hud->zoominout);
  Frame();
  Input::PressButton("Fire2");
  Frame();
  EXPECT_FALSE(hud->zoominout);
  EXPECT_FALSE(input->OneTimeTutroial) << "no scope tutorial outside levels 0 and 3";
}

TEST_F(FPSInputControllerTest, KeysAndScrollWheelWorkTheGun) {
  gun->magazineSize = 5;
  // Two rounds of five leave room in the magazine, so R has something to reload.
  gun->ammo = 2;
  hud->zoomingIn();
  Input::SetAxis("Mouse ScrollWheel", 1);
  Frame();
  Frame();
  // The axis keeps its value between frames, so each frame is one step. Half a unit down still
  // counts as a whole step: 1 + 1 - 1 = 1.
  Input::SetAxis("Mouse ScrollWheel", -0.5f);
  Frame();
  // Without this the wheel would go on stepping the zoom in the frames below.
  Input::SetAxis("Mouse ScrollWheel", 0);
  EXPECT_EQ(gun->zoomIndex(), 1) << "two steps up, one down";

  Input::PressKey(KeyCode::X);
  Frame();
  Input::PressKey(KeyCode::V);
  Frame();
  EXPECT_EQ(gun->aimOffset(), Vector2(1, 1));

  Input::PressKey(KeyCode::R);
  Frame();
  EXPECT_TRUE(gun->reloading());
}

}  // namespace
}  // namespace hunt::test
