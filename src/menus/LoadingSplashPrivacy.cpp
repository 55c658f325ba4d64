/*
 * Schedules LoadMainMenu by its registered name, then loads the scene directly, without
 * LoadingManager and so without its panel or progress bar.
 */
#include "menus/LoadingSplashPrivacy.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"

namespace hunt {

namespace {
constexpr float kSplashSeconds = 3;
}  // namespace

void LoadingSplashPrivacy::Start() { Invoke("LoadMainMenu", kSplashSeconds); }

void LoadingSplashPrivacy::LoadMainMenu() { SceneManager::LoadSceneAsync("MainMenu"); }

HUNT_REFLECT(LoadingSplashPrivacy) { r.Op("LoadMainMenu", &LoadingSplashPrivacy::LoadMainMenu); }

}  // namespace hunt
