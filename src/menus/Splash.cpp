/*
 * Schedules a single delayed call, by method name, that swaps the splash scene for the main menu.
 */
#include "menus/Splash.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"

namespace hunt {

namespace {
constexpr float kSplashSeconds = 3;
}  // namespace

void Splash::Start() { Invoke("LoadMainMenu", kSplashSeconds); }

void Splash::LoadMainMenu() { SceneManager::LoadScene("MainMenu"); }

HUNT_REFLECT(Splash) { r.Op("LoadMainMenu", &Splash::LoadMainMenu); }

}  // namespace hunt
