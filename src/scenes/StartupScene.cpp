// The "Startup" scene: the first scene of the app. It creates the objects that live for the whole run,
// in the order they must start, and keeps them across every later scene load:
//
//   RemoteValues                 RemoteValues (RemoteValues::Instance): fetches the ad configuration
//     GoogleAdMobController      GoogleAdMobController, placed disabled (RemoteValues.AdmobManager)
//     MaxMediationController     MaxMediationController, placed disabled (RemoteValues.MAXManager)
//   FirebaseHandler              FirebaseHandler: the Firebase dependency check on its first frame
//   DeviceRamCheck               DeviceRamCheck: deviceMemNeeded from "startup.deviceMemNeededMB"
//   CurrencyManager              CurrencyManager: the coin display of the ad test helpers
//
// The two controllers stay switched off until RemoteValues has applied the configuration and handed
// them their ad unit ids. The privacy consent and splash screen join this scene later.
#include "ads/CurrencyManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "analytics/FirebaseHandler.h"
#include "menus/DeviceRamCheck.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {
namespace {

void BuildStartup(SceneBuild& build) {
  Scene& scene = build.scene();

  GameObject& remote = scene.CreateGameObject("RemoteValues");
  RemoteValues& remoteValues = remote.AddComponent<RemoteValues>();
  remoteValues.TestAds = Settings::GetBool("startup.testAds", false);
  GameObject& admobObject = scene.CreateGameObject("GoogleAdMobController", &remote.transform());
  GoogleAdMobController& admob = admobObject.AddComponent<GoogleAdMobController>();
  admob.SetEnabled(false);
  GameObject& maxObject = scene.CreateGameObject("MaxMediationController", &remote.transform());
  MaxMediationController& max = maxObject.AddComponent<MaxMediationController>();
  max.SetEnabled(false);
  remoteValues.AdmobManager = &admob;
  remoteValues.MAXManager = &max;  // RemoteValues keeps itself (and the controllers) across loads

  GameObject& firebase = scene.CreateGameObject("FirebaseHandler");
  firebase.AddComponent<FirebaseHandler>();
  GameObject::DontDestroyOnLoad(&firebase);

  GameObject& ramCheck = scene.CreateGameObject("DeviceRamCheck");
  ramCheck.AddComponent<DeviceRamCheck>().deviceMemNeeded = Settings::GetInt("startup.deviceMemNeededMB", 3072);
  GameObject::DontDestroyOnLoad(&ramCheck);

  GameObject& currency = scene.CreateGameObject("CurrencyManager");
  currency.AddComponent<CurrencyManager>();
  GameObject::DontDestroyOnLoad(&currency);
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Startup", BuildStartup);
  return true;
}();

}  // namespace
}  // namespace hunt
