#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/Driver.h"
#include "frontend/AdCards.h"
#include "frontend/WindowInput.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/media/Camera.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/MaxSandbox.h"
#include "platform/services/SandboxServices.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Level 0 in a 1280x720 window, played by a scripted stream of SDL events.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 1, 60});
    for (const char* line : {"load Gameplay", "step 6", "click InstructionClose", "step 1"}) Ok(line);
    input.SetWindowSize(1280, 720);
  }
  void TearDown() override { driver.reset(); }

  void Ok(const std::string& line) {
    out.str("");
    driver->Execute(line);
    EXPECT_EQ(nlohmann::json::parse(out.str(), nullptr, false).value("ok", false), true) << line << " -> " << out.str();
  }
  // Hands the events to the input, then runs frames as the window loop does.
  void Send(std::initializer_list<SDL_Event> events, int frames = 1) {
    for (const SDL_Event& e : events) input.Handle(e);
    for (int i = 0; i < frames; ++i) {
      input.BeginFrame(1.0 / 60);
      driver->RunFrame(60);
    }
  }
  static SDL_Event Button(bool down, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
  }
  static Transform& Player() { return GameObject::Find("Player")->transform(); }
  static Gun* ArmedGun() {
    GunHandler* hands = GameObject::Find("Player")->GetComponent<GunHandler>();
    return hands ? hands->currentGun() : nullptr;
  }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
  WindowInput input;
};

// A drag on the track pad turns the view by the pixels dragged; a tap there fires.
TEST_F(WindowInputTest, ADragOnTheTrackPadLooksAroundAndATapFires) {
  const float yaw = Player().eulerAngles().y;
  Send({Button(true, 900, 400), Motion(950, 400), Motion(1000, 400)});
  Send({Button(false, 1000, 400)}, 2);
  float turned = Player().eulerAngles().y - yaw;
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(turned, 100 * WindowInput::kDegreesPerPixel, 3) << "100 px to the right turns right";
  Gun* gun = ArmedGun();
  ASSERT_TRUE(gun);
  const int shots = gun->shotsFired;
  Send({Button(true, 900, 300), Button(false, 902, 301)}, 3);
  EXPECT_EQ(gun->shotsFired, shots + 1);
}

// The side-step arrow held by the mouse moves the player sideways until the button lifts.
TEST_F(WindowInputTest, HoldingTheLeftArrowSideStepsUntilReleased) {
  // Bottom left, 48 px from the edges of the 1920x1080 layout: (32, 32) px in from the corner here.
  const int x = 32 + 50, y = 720 - 32 - 50;
  GameObject* hit = UiHitTest(SceneManager::GetActiveScene(), 1280, 720, {static_cast<float>(x), static_cast<float>(y)});
  ASSERT_TRUE(hit);
  const Vector3 start = Player().position();
  Send({Button(true, x, y)}, 60);
  const Vector3 held = Player().position();
  EXPECT_GT(Vector3::Distance(start, held), 0.3f) << "moved while held (hit " << hit->Path() << ")";
  Send({Button(false, x, y)}, 5);
  const Vector3 released = Player().position();
  Send({}, 30);
  EXPECT_LT(Vector3::Distance(released, Player().position()), 0.05f) << "stops once lifted";
}

// Right click raises the scope; the wheel then zooms in, as the scroll axis does.
TEST_F(WindowInputTest, RightClickRaisesTheScopeAndTheWheelZooms) {
  Gun* gun = ArmedGun();
  ASSERT_TRUE(gun);
  Send({Button(true, 640, 360, SDL_BUTTON_RIGHT), Button(false, 640, 360, SDL_BUTTON_RIGHT)}, 30);
  EXPECT_TRUE(gun->zooming());
  const int zoom = gun->zoomIndex();
  Send({Wheel(3)}, 3);
  EXPECT_GT(gun->zoomIndex(), zoom);
}

// The scope button is the touch kit's "Fire2": a tap raises the scope as a right click does, and the
// first one moves the first level's tutorial on to the zoom; a second tap lowers it.
TEST_F(WindowInputTest, TheScopeButtonRaisesAndLowersTheScopeAndMovesTheTutorialOn) {
  Gun* gun = ArmedGun();
  UI_Manager* hud = UI_Manager::instance;
  ASSERT_TRUE(gun && hud);
  const auto at = UiRectOf(*GameObject::Find("ScopeIn"), 1280, 720);
  ASSERT_TRUE(at);
  const int x = static_cast<int>(at->x + at->width / 2), y = static_cast<int>(at->y + at->height / 2);
  Send({Button(true, x, y), Button(false, x, y)}, 5);
  EXPECT_TRUE(gun->zooming());
  EXPECT_TRUE(hud->zoominout);
  ASSERT_GE(hud->TutorialImg.size(), 4u);
  EXPECT_TRUE(hud->TutorialImg[3]->activeSelf()) << "the pointer at the zoom slider";
  Send({Button(true, x, y), Button(false, x, y)}, 5);
  EXPECT_FALSE(gun->zooming());
  EXPECT_FALSE(hud->zoominout);
}

// Through the scope on the first level the zoom slider runs from 1X up to 5X: dragged up it zooms in (the
// camera's field of view narrows), its readout says so, and the tutorial moves on to the shot.
TEST_F(WindowInputTest, TheZoomSliderDraggedUpZoomsInAndMovesTheTutorialOn) {
  Gun* gun = ArmedGun();
  UI_Manager* hud = UI_Manager::instance;
  ASSERT_TRUE(gun && hud);
  Send({Button(true, 640, 360, SDL_BUTTON_RIGHT), Button(false, 640, 360, SDL_BUTTON_RIGHT)}, 30);
  ASSERT_TRUE(hud->zoominout);
  Slider* zoom = hud->Zominout.get();
  ASSERT_TRUE(zoom && zoom->gameObject().activeInHierarchy());
  EXPECT_LT(zoom->minValue(), zoom->maxValue()) << "room to slide";
  const float fov = Camera::main()->fieldOfView();
  const auto at = UiRectOf(zoom->gameObject(), 1280, 720);
  ASSERT_TRUE(at);
  const int x = static_cast<int>(at->x + at->width / 2), bottom = static_cast<int>(at->y + at->height - 4);
  Send({Button(true, x, bottom), Motion(x, bottom - 100), Motion(x, static_cast<int>(at->y) - 20), Button(false, x, 0)}, 10);
  EXPECT_FLOAT_EQ(zoom->value(), zoom->maxValue());
  EXPECT_EQ(gun->zoomIndex(), static_cast<int>(zoom->maxValue()));
  EXPECT_LT(Camera::main()->fieldOfView(), fov / 2) << "zoomed in";
  EXPECT_EQ(hud->ScopeValue->text, "5X");
  EXPECT_TRUE(hud->TutorialImg.at(4)->activeSelf()) << "the tutorial's pointer at fire";
}

// A banner over the track pad takes the taps that land on it, as a phone's ad view does: no shot; beside
// it the same tap fires.
TEST_F(WindowInputTest, ATapOnABannerCardIsTheAdsNotTheHunts) {
  AdCards cards;
  input.SetAdCards(&cards, &driver->services());
  MaxSandbox& max = *driver->services().max();
  max.CreateBanner("0123456789abcdef", MaxAdViewPosition::BottomCenter);  // 640 x 100 px at the bottom
  max.ShowBanner("0123456789abcdef");
  Gun* gun = ArmedGun();
  ASSERT_TRUE(gun);
  const int shots = gun->shotsFired;
  Send({Button(true, 900, 680), Button(false, 900, 680)}, 3);
  EXPECT_EQ(gun->shotsFired, shots) << "on the banner";
  Send({Button(true, 900, 560), Button(false, 900, 560)}, 3);
  EXPECT_EQ(gun->shotsFired, shots + 1) << "above it, on the track pad";
  input.SetAdCards(nullptr, nullptr);
}

}  // namespace
}  // namespace hunt::test
