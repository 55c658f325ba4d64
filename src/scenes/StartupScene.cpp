// The "Startup" scene: the first scene of the app. It creates the objects that live for the whole run,
// in the order they must start, and keeps them across every later scene load:
//
//   RemoteValues                 RemoteValues (RemoteValues::Instance): fetches the ad configuration
//     GoogleAdMobController      GoogleAdMobController, placed disabled (RemoteValues.AdmobManager)
//     MaxMediationController     MaxMediationController, placed disabled (RemoteValues.MAXManager)
//   FirebaseHandler              FirebaseHandler: the Firebase dependency check on its first frame
//   DeviceRamCheck               DeviceRamCheck: deviceMemNeeded from "startup.deviceMemNeededMB"
//   CurrencyManager              CurrencyManager: the coin display of the ad test helpers
//   NetCheckerUser               NetCheckerUser, the internet watchdog, with its own "NoInternet" panel
//   OnRewardedComplete           OnRewardedComplete, the reward router (no control triggers it)
//   CrossPromotion               CrossPromotion (CrossPromotion::instance), the publisher's other apps, from
//     FullscreenVideo            the settings "crossPromotion.*"; the scenes hand it their home and loading
//                                promotions (CrossPromotionSlot)
//   Canvas                       the first screen (this scene only):
//     PrivacyPannel              the privacy notice: its text, "AcceptBtn", "PrivacyLinkBtn"
//     SplashPnel                 the splash: the game's title
//   PrivacyWork                  PrivacyWork: consent on the first run, else the splash; then "MainMenu"
//
// The two controllers stay switched off until RemoteValues has applied the configuration and handed
// them their ad unit ids.
#include "ads/CurrencyManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "analytics/FirebaseHandler.h"
#include "ads/OnRewardedComplete.h"
#include "crosspromo/CrossPromotion.h"
#include "platform/core/Log.h"
#include "platform/media/Texture.h"
#include "platform/media/VideoPlayer.h"
#include "menus/DeviceRamCheck.h"
#include "menus/NetCheckerUser.h"
#include "menus/PrivacyWork.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

// The publisher's artwork for the cross promotion's fallback: the picture file a setting names, else one
// drawn here in the publisher's colours, so that a fresh install has a complete fallback [null, logged,
// when the named file is not a picture].
std::shared_ptr<const Texture> AccountPicture(const char* setting, int width, int height) {
  const std::string file = Settings::GetString(setting, "");
  if (file.empty()) return std::make_shared<const Texture>(GradientTexture(width, height, Color(0.96f, 0.65f, 0.14f), Color(0.36f, 0.55f, 0.23f)));
  TextureResult loaded = LoadTexture(file);
  if (!loaded.ok()) {
    Log::Error("The picture {} ({}) could not be read: {}", file, setting, loaded.error);
    return nullptr;
  }
  return std::make_shared<const Texture>(std::move(loaded.texture));
}

void MakeCrossPromotion(Scene& scene) {
  GameObject& holder = scene.CreateGameObject("CrossPromotion");
  CrossPromotion& promotion = holder.AddComponent<CrossPromotion>();
  promotion.configFileUrl = Settings::GetString("crossPromotion.url", "");
  promotion.AccountName = Settings::GetString("crossPromotion.account.name", "");
  promotion.PlayAccountUrl = Settings::GetString("crossPromotion.account.developerPage", "");
  promotion.AccountVideo = Settings::GetString("crossPromotion.account.videoFile", "");
  promotion.AccountIcon = AccountPicture("crossPromotion.account.iconFile", 128, 128);
  promotion.AccountPromoImage = AccountPicture("crossPromotion.account.promoFile", 640, 360);
  promotion.FullscreenVideoPlayer = &kit::Make(scene, "FullscreenVideo", &holder).AddComponent<VideoPlayer>();
  GameObject::DontDestroyOnLoad(&holder);
}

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

  // The watchdog acts for the whole run; its panel goes with it.
  GameObject& watchdog = scene.CreateGameObject("NetCheckerUser");
  NetCheckerUser& checker = watchdog.AddComponent<NetCheckerUser>();
  // Its panel is a banner across the top, over every scene's canvas.
  watchdog.AddComponent<Canvas>().sortingOrder = 100;
  RectTransform::Ensure(watchdog);
  GameObject& noInternet = kit::Make(scene, "NoInternet", &watchdog, false);
  kit::Place(noInternet, {0.5f, 1}, {0, -kit::look::kMargin}, {1300, 120});
  kit::PanelLook(noInternet);
  kit::MakeLabel(scene, "Message", noInternet, "No internet connection. The game goes on when you are back online.",
                 kit::look::kBody, false, TextAnchor::MiddleCenter, 24);
  checker.NoInternet = &noInternet;
  GameObject::DontDestroyOnLoad(&watchdog);

  GameObject& router = scene.CreateGameObject("OnRewardedComplete");
  router.AddComponent<OnRewardedComplete>();
  GameObject::DontDestroyOnLoad(&router);

  MakeCrossPromotion(scene);

  // The first screen: both panels start hidden; PrivacyWork shows the one this run needs.
  GameObject& canvas = kit::MakeCanvas(scene);
  GameObject& privacy = kit::Make(scene, "PrivacyPannel", &canvas, false);
  // As tall as its two lines and its buttons need: no empty band in the middle of the card.
  kit::Place(privacy, {0.5f, 0.5f}, {0, 0}, {1200, 520});
  kit::PanelLook(privacy);
  Text& title = kit::MakeText(scene, "Title", privacy, "Your privacy");
  kit::Place(title.gameObject(), {0.5f, 1}, {0, -56}, {1080, 90});
  kit::Style(title, kit::look::kHeading, true, TextAnchor::MiddleCenter);
  Text& notice = kit::MakeText(scene, "Notice", privacy,
                "We use your device's identifiers to show ads and to see how the game is played. "
                "Read our privacy policy to learn more.");
  kit::Place(notice.gameObject(), {0.5f, 1}, {0, -180}, {1040, 150});
  kit::Style(notice, 40, false, TextAnchor::UpperCenter);
  GameObject& splash = kit::Make(scene, "SplashPnel", &canvas, false);
  kit::Stretch(splash);
  kit::Fill(splash, {0.043f, 0.078f, 0.059f, 1});
  Text& name = kit::MakeText(scene, "Title", splash, "Deer Hunter");
  kit::Place(name.gameObject(), {0.5f, 0.5f}, {0, -60}, {1400, 160});
  kit::Style(name, 120, true, TextAnchor::MiddleCenter);
  kit::Place(kit::MakeIcon(scene, "Emblem", splash, "animal", 260, kit::look::kAmber).gameObject(), {0.5f, 0.5f},
             {0, 170}, {260, 260});
  GameObject& flow = kit::Make(scene, "PrivacyWork");
  PrivacyWork& work = flow.AddComponent<PrivacyWork>();
  work.PrivacyPannel = &privacy;
  work.SplashPnel = &splash;
  work.SelectedAccountName = Settings::GetInt("startup.privacyAccount", static_cast<int>(AccountName::Lum_Pod));
  Button& accept = kit::MakeButton(scene, "AcceptBtn", privacy, &work, "AcceptPrivacy");
  kit::Place(accept.gameObject(), {0.5f, 0}, {220, 64}, {400, 120});
  kit::PrimaryLook(accept, scene, "ACCEPT");
  kit::Pulse(accept);
  kit::FadeIn(privacy);
  kit::FadeIn(splash);
  Button& link = kit::MakeButton(scene, "PrivacyLinkBtn", privacy, &work, "VisitWeb");
  kit::Place(link.gameObject(), {0.5f, 0}, {-220, 64}, {400, 120});
  kit::SecondaryLook(link, scene, "PRIVACY POLICY");
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Startup", BuildStartup);
  return true;
}();

}  // namespace
}  // namespace hunt
