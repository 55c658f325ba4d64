#pragma once
// The first screen of the app: the privacy consent on the first run, the splash on every later one; either
// way "MainMenu" follows. Consent is asked once per installation ("PrivacyPanel" is never cleared).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class GameObject;

// The publisher accounts whose privacy notice a build may show, in the order the scene stores them.
enum class AccountName { None = 0, Lum_Pod, Quill_Moss, RK, The_Tornlight_Studio, Corvel_Games };

class PrivacyWork : public Component {
  HUNT_COMPONENT(PrivacyWork)

 public:
  // The accept button.
  void AcceptPrivacy();
  // The link button: opens PrivacyURL.
  void VisitWeb();
  // Starts loading "MainMenu" in the background; it takes over when built.
  void LoadNow();
  // Shows the privacy banner.
  void awi();

  Ref<GameObject> PrivacyPannel;
  Ref<GameObject> SplashPnel;
  // Which account's notice applies [0..5 as AccountName]; a scene value.
  int SelectedAccountName = 0;
  std::string PrivacyURL;

  // The privacy address of an account: the setting "startup.privacyUrls.<account>" ("" for None).
  static std::string PrivacyAddress(AccountName account);

  void Start() override;
  void RemapRefs(const CloneMap& map) override;
};

}  // namespace hunt
