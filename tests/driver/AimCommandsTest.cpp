// aim on the DriverTest scene's range: the player at the origin, the deer 10 m ahead, the crate to the
// right (see src/driver/DriverTestScene.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "driver/DriverSession.h"
#include "platform/core/GameObject.h"
#include "platform/gunkit/FPSController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"

namespace hunt {
namespace {

class AimCommandsTest : public test::DriverSession {
 protected:
  static GameObject& At(const char* path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return *g;
  }
  static FPSController& Player() { return *At("Player").GetComponent<FPSController>(); }
  static Vector3 Eye() { return Player().view().position(); }
  // Degrees between where the view looks and the way to `point`.
  static float Miss(Vector3 point) {
    const Vector3 to = point - Eye();
    const Vector3 forward = Player().view().forward();
    return std::atan2(Vector3::Cross(forward, to).magnitude(), Vector3::Dot(forward, to)) * kRad2Deg;
  }
  // Aims, checks the view then faces `centre` and that the distance is the eye's distance to it.
  void ExpectAimedAt(const std::string& line, Vector3 centre) {
    const Json a = Ok(line);
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "distance", "sees"})) << line;
    EXPECT_NEAR(a.value("distance", 0.0), Vector3::Distance(Eye(), centre), 1e-4) << line;
    EXPECT_LT(Miss(centre), 0.01f) << line;
  }
};

TEST_F(AimCommandsTest, TurnsTheViewToTheCentreOfThePartOrTheBody) {
  struct Case {
    const char* line;
    const char* part;  // the object whose collider is the aim point
  };
  const std::vector<Case> cases = {
      {"aim Deer Head", "Deer/Body/Head"}, {"aim Deer Heart", "Deer/Body/Heart"}, {"aim Deer Lungs", "Deer/Body/Lungs"},
      {"aim Deer", "Deer/Body"},           {"aim Deer Enemy", "Deer/Body"},       {"aim Body", "Deer/Body"},
      {"aim Deer Head", "Deer/Body/Head"},  // and back, from a turned view
  };
  for (const Case& c : cases) ExpectAimedAt(c.line, At(c.part).transform().position());
  // Known answer from the scene's layout: the eye at (0, 1.6, 0), the head at (0, 1.35, 10.8).
  EXPECT_NEAR(Ok("aim Deer Head")["distance"].get<double>(), std::sqrt(0.25 * 0.25 + 10.8 * 10.8), 1e-4);
  EXPECT_NEAR(Player().yaw(), 0, 1e-4);
  EXPECT_NEAR(Player().pitch(), std::atan2(-0.25, 10.8) * kRad2Deg, 1e-3);
  // The look holds in the frames after: nothing turns it back.
  Ok("frames 10");
  EXPECT_LT(Miss(At("Deer/Body/Head").transform().position()), 0.01f);
}

TEST_F(AimCommandsTest, TheLineOfSightMeetsThePartTheAimNamed) {
  // The answer names what a shot along the view meets first: through the body to the part inside.
  EXPECT_EQ(Ok("aim Deer Heart")["sees"], Json::parse(R"({"path":"Deer/Body/Heart","tag":"Heart"})"));
  EXPECT_EQ(Ok("aim Deer Head")["sees"]["tag"], "Head");
  EXPECT_EQ(Ok("aim Crate")["sees"]["path"], "Crate");
  Ok("aim Deer Heart");
  Ok("frames 1");  // colliders follow their transforms at the next step
  const Vector3 eye = Eye();
  const auto hit = Physics::Raycast(eye, Player().view().forward(), 50, layers::Bit(layers::kSpecialParts));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Path(), "Deer/Body/Heart");
}

TEST_F(AimCommandsTest, TheCentreIsTheColliderOffsetScaledAndTurnedWithItsObject) {
  // The crate stands at (4, 0, 6) at scale 2 with its box centred 0.5 up: the centre is 1 m up.
  ExpectAimedAt("aim Crate", {4, 1, 6});
  At("Crate").transform().SetEulerAngles({180, 0, 0});  // upside down: the centre hangs 1 m below
  ExpectAimedAt("aim Crate", {4, -1, 6});
  // The player walks: the distance is from where the eye now is.
  At("Player").transform().SetPosition({4, 0, 0});
  ExpectAimedAt("aim Crate", {4, -1, 6});
  EXPECT_NEAR(Ok("aim Crate")["distance"].get<double>(), std::sqrt(2.6 * 2.6 + 36), 1e-4);
}

TEST_F(AimCommandsTest, NamesWhyThereIsNothingToAimAt) {
  At("Deer/Body/Head").SetActive(false);
  At("Deer/Body").GetComponent<BoxCollider>()->SetEnabled(false);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"aim Deer Tail", "\"Tail\" is not a part to aim at; parts are Head, Heart, Lungs and Enemy."},
      {"aim Deer head", "\"head\" is not a part"},
      {"aim Probe", "Probe has no collider to aim at (none tagged Enemy, none of its own)."},
      {"aim Crate Head", "Crate has no collider tagged Head."},
      {"aim Deer Head", "The collider tagged Head on Deer is not in the physics world (inactive or disabled)."},
      {"aim Deer", "The body collider of Deer is not in the physics world"},
      {"aim Deer Enemy", "The collider tagged Enemy on Deer is not in the physics world"},
      {"aim Nobody", "No object named \"Nobody\""},
      {"aim", "aim takes 1 to 2 arguments"},
  };
  for (const auto& [line, fragment] : cases) Error(line, fragment);
  // The parts still inside the switched-off body can be aimed at.
  ExpectAimedAt("aim Deer Lungs", At("Deer/Body/Lungs").transform().position());
}

TEST_F(AimCommandsTest, NeedsExactlyOnePlayer) {
  FPSController& second = At("Crate").AddComponent<FPSController>();
  Error("aim Deer", "There are 2 active FPSControllers (Player, Crate); aim needs exactly one player.");
  second.SetEnabled(false);
  Ok("aim Deer");
  Player().SetEnabled(false);
  Error("aim Deer", "The FPSController on Player is inactive or disabled: no player to aim with.");
  GameObject::Destroy(&At("Player"));
  GameObject::Destroy(&At("Crate"));
  Ok("frames 1");
  Error("aim Deer", "There is no FPSController in the loaded scenes: no player to aim with.");
}

TEST_F(AimCommandsTest, ATargetBeyondThePitchLimitIsAnErrorNotAMiss) {
  At("Crate").transform().SetPosition({0, 50, 1});
  Error("aim Crate", "Crate is 88.");
  EXPECT_NEAR(Player().pitch(), Player().maxPitch, 1e-4);  // it turned as far as it goes
  Error("aim Crate", "above the horizon, past the controller's pitch limit of 80.0.");
  At("Crate").transform().SetPosition({0, -50, 1});
  Error("aim Crate", "below the horizon");
  Player().minPitch = -90;
  ExpectAimedAt("aim Crate", {0, -49, 1});
}

}  // namespace
}  // namespace hunt
