#pragma once
// A dispatcher as the start-up scene makes it: RemoteValues with its two controllers (placed disabled),
// a memory check and a Firebase handler, over test doubles of every service.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "analytics/FirebaseHandler.h"
#include "menus/DeviceRamCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdMobFake.h"
#include "platform/services/AppMetricaFake.h"
#include "platform/services/FirebaseFake.h"
#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/MaxFake.h"
#include "platform/services/RemoteConfigFake.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace hunt::test {

class RemoteValuesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Services::Set(config);
    Services::Set(admobClient);
    Services::Set(maxClient);
    Services::Set(ga);
    Services::Set(appMetrica);
    Services::Set(firebase);

    GameObject& root = GameObject::Create("RemoteValues");
    rv = &root.AddComponent<RemoteValues>();
    admob = &GameObject::Create("GoogleAdMobController", &root.transform()).AddComponent<GoogleAdMobController>();
    admob->SetEnabled(false);
    max = &GameObject::Create("MaxMediationController", &root.transform()).AddComponent<MaxMediationController>();
    max->SetEnabled(false);
    rv->AdmobManager = admob;
    rv->MAXManager = max;
    ram = &GameObject::Create("DeviceRamCheck").AddComponent<DeviceRamCheck>();
    handler = &GameObject::Create("FirebaseHandler").AddComponent<FirebaseHandler>();
    Frame();  // Start: the memory check, GameAnalytics, the Firebase dependency check
    Frame();  // the dependency check's answer, posted to the main loop
  }

  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
    Services::Reset();
    RemoteValues::Instance = nullptr;
    GoogleAdMobController::Instance = nullptr;
    DeviceRamCheck::Instance = nullptr;
    FirebaseHandler::Instance = nullptr;
  }

  // Completes the fetch with `origin`, serving `document` under "RemoteJsonValues" (none when null).
  void Complete(ConfigOrigin origin, const nlohmann::json& document = nullptr) {
    config->configuration = nlohmann::json::object();
    if (!document.is_null()) config->configuration["RemoteJsonValues"] = document;
    config->CompleteFetch(origin);
  }
  // Applies the document as a new download, lets both SDKs finish starting, and clears what was recorded.
  void Apply(const nlohmann::json& document) {
    Complete(ConfigOrigin::NewDownload, document);
    admobClient->CompleteInit();
    maxClient->CompleteInit();
    Frame();
    Clear();
  }
  void Clear() {
    appMetrica->events.clear();
    ga->events.clear();
    firebase->events.clear();
    firebase->logged.clear();
    maxClient->calls.clear();
  }

  // The ad placement events, as "<format>:<label>".
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (const auto& e : appMetrica->events) {
      if (e.value("name", "") != "Ads_Placements") continue;
      auto member = nlohmann::json::parse(e.at("json").get<std::string>());
      for (auto& [format, label] : member.items()) out.push_back(format + ":" + label.get<std::string>());
    }
    return out;
  }
  // The "GameEvents" attribute texts sent to AppMetrica.
  std::vector<std::string> GameEvents() const {
    std::vector<std::string> out;
    for (const auto& e : appMetrica->events)
      if (e.value("name", "") == "GameEvents") out.push_back(e.at("json").get<std::string>());
    return out;
  }
  std::vector<std::string> FirebaseNames() const {
    std::vector<std::string> out;
    for (const auto& l : firebase->logged) out.push_back(l.name);
    return out;
  }
  // Interstitials shown by each network so far.
  int AdmobInterstitialShows() const {
    int n = 0;
    for (const auto& ad : admobClient->Ads(AdMobFormat::Interstitial)) n += ad->shows;
    return n;
  }
  // Keeps an AdMob interstitial loaded and a MAX one ready, so each request is a show.
  void ArmInterstitials() {
    if (auto ad = admobClient->Last(AdMobFormat::Interstitial)) ad->FireLoaded();
    maxClient->interstitialReady = true;
    Frame();
  }

  std::shared_ptr<RemoteConfigFake> config = std::make_shared<RemoteConfigFake>();
  std::shared_ptr<AdMobFake> admobClient = std::make_shared<AdMobFake>();
  std::shared_ptr<MaxFake> maxClient = std::make_shared<MaxFake>();
  std::shared_ptr<GameAnalyticsFake> ga = std::make_shared<GameAnalyticsFake>();
  std::shared_ptr<AppMetricaFake> appMetrica = std::make_shared<AppMetricaFake>();
  std::shared_ptr<FirebaseFake> firebase = std::make_shared<FirebaseFake>();

  RemoteValues* rv = nullptr;
  GoogleAdMobController* admob = nullptr;
  MaxMediationController* max = nullptr;
  DeviceRamCheck* ram = nullptr;
  FirebaseHandler* handler = nullptr;
};

}  // namespace hunt::test
