/*
 * Chooses between the consent panel and the splash by the stored consent flag, then leads to the
 * main menu. With consent stored, Start shows the splash and sets a timer for LoadNow; otherwise
 * it waits for AcceptPrivacy, which stores the flag and takes the same splash route. The timers
 * name their methods by string, and those strings match the Op names registered at the end of the
 * file.
 */
#include "menus/PrivacyWork.h"

#include <array>
#include <string_view>

#include "ads/RemoteValues.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

// The order must follow AccountName, since the enum value is the index here, and each name
// completes a settings key: value 3 reads "startup.privacyUrls.RK". A new account needs an entry
// at the same position in both lists.
constexpr std::array<std::string_view, 6> kAccountNames = {"None",    "Lum_Pod",  "Quill_Moss", "RK",
                                                           "The_Tornlight_Studio", "Corvel_Games"};
constexpr float kSplashSeconds = 2;  // splash before the main menu loads
constexpr float kBannerDelay = 1;    // consent panel up before its banner

// A reference that resolves to nothing is passed over, so a scene may leave a panel unset.
void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}

}  // namespace

std::string PrivacyWork::PrivacyAddress(AccountName account) {
  if (account == AccountName::None) return "";
  const auto index = static_cast<std::size_t>(account);
  // A negative enum value becomes a very large index in the unsigned cast, so this one test
  // rejects values on both sides of the list.
  if (index >= kAccountNames.size()) return "";
  return Settings::GetString("startup.privacyUrls." + std::string(kAccountNames[index]), "");
}

void PrivacyWork::Start() {
  // Only the exact value 1 counts as consent; any other stored number brings the panel up again.
  if (PlayerPrefs::GetInt(keys::kPrivacyPanel) == 1) {
    PlayerPrefs::SetInt(keys::kPrivacyPanel, 1);
    Show(PrivacyPannel, false);
    Show(SplashPnel, true);
    // The clock is set to normal speed whatever it was before, so a pause left over from elsewhere
    // does not last into the splash.
    Time::SetTimeScale(1);
    Invoke("LoadNow", kSplashSeconds);
  } else {
    // No load is scheduled on this branch: the scene stays on the consent panel until
    // AcceptPrivacy sets the LoadNow timer.
    Show(PrivacyPannel, true);
    Show(SplashPnel, false);
    Invoke("awi", kBannerDelay);
  }
  // A value outside the account list keeps the address the scene gave.
  if (SelectedAccountName >= 0 && SelectedAccountName < static_cast<int>(kAccountNames.size()))
    PrivacyURL = PrivacyAddress(static_cast<AccountName>(SelectedAccountName));
}

void PrivacyWork::AcceptPrivacy() {
  if (RemoteValues* remote = RemoteValues::Instance) {
    remote->LogOpenFirst();
    remote->LogGameStart();
  }
  // Consent is stored at the press, before the two-second splash, so it does not depend on the
  // main menu being reached.
  PlayerPrefs::SetInt(keys::kPrivacyPanel, 1);
  Show(PrivacyPannel, false);
  Show(SplashPnel, true);
  Time::SetTimeScale(1);
  if (RemoteValues* remote = RemoteValues::Instance) remote->Hide_PrivacyPolicy_Banner_Ad();
  Invoke("LoadNow", kSplashSeconds);
}

void PrivacyWork::LoadNow() {
  if (RemoteValues* remote = RemoteValues::Instance) remote->LogGameStart();
  SceneManager::LoadSceneAsync("MainMenu");  // activated as soon as it is built
}

void PrivacyWork::VisitWeb() { Application::OpenURL(PrivacyURL); }

void PrivacyWork::awi() {
  if (RemoteValues* remote = RemoteValues::Instance) remote->Show_PrivacyPolicy_Banner_Ad();
}

// Only the two panel references point at scene objects and need redirecting to the copies; the
// account number and the address are plain values.
void PrivacyWork::RemapRefs(const CloneMap& map) {
  PrivacyPannel.Remap(map);
  SplashPnel.Remap(map);
}

HUNT_REFLECT(PrivacyWork) {
  r.Field("PrivacyPannel", &PrivacyWork::PrivacyPannel)
      .Field("SplashPnel", &PrivacyWork::SplashPnel)
      .Field("SelectedAccountName", &PrivacyWork::SelectedAccountName)
      .Field("PrivacyURL", &PrivacyWork::PrivacyURL)
      .Op("AcceptPrivacy", &PrivacyWork::AcceptPrivacy)
      .Op("VisitWeb", &PrivacyWork::VisitWeb)
      .Op("LoadNow", &PrivacyWork::LoadNow)
      .Op("awi", &PrivacyWork::awi);
}

}  // namespace hunt
