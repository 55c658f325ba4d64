// RemoteValues: the game events. Each method sends its event to GameAnalytics, then to AppMetrica (as a
// "GameEvents" path), then to Firebase, with the names and value texts the dashboards are built on; the
// inconsistent underscores between the three services are part of those names and must stay.
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ads/RemoteValues.h"
#include "analytics/AppMatricaEvents.h"
#include "analytics/FirebaseHandler.h"
#include "platform/core/Log.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/GameAnalyticsClient.h"
#include "platform/services/Services.h"

namespace hunt {

namespace {

using Path = std::vector<std::string>;
using Status = GAProgressionStatus;

// Looks the service up again on every call instead of keeping the pointer, so a client registered
// later is picked up by the next event. The function-local LogOnce is shared by all callers, so it
// doesn't matter which event first finds the service absent. Callers get null in that case and
// must test it.
GameAnalyticsClient* GA() {
  GameAnalyticsClient* ga = Services::gameAnalytics();
  static LogOnce missing;
  if (!ga) missing.Warning("RemoteValues: no GameAnalytics service; its events are skipped");
  return ga;
}

// An absent service drops the GameAnalytics part only: this returns normally, and the caller goes
// on to its other services.
void GADesign(const std::string& name) {
  if (auto* ga = GA()) ga->NewDesignEvent(name);
}
// The two optionals are separate slots: "second" is a further progression text and "score" a
// number. A caller with a score but no second text must pass std::nullopt in between, as the level
// methods do. "second" is taken by value so that it can be moved on to the client.
void GAProgression(Status status, const std::string& progression, std::optional<std::string> second = std::nullopt,
                   std::optional<int> score = std::nullopt) {
  if (auto* ga = GA()) ga->NewProgressionEvent(status, progression, std::move(second), score);
}

// A float amount in its shortest round-trip text: 500 -> "500", 2.5 -> "2.5".
std::string A(float amount) { return fmt::format("{}", amount); }
// Plain decimal digits without padding, so level 3 becomes "3", not "03"; that text is part of the
// event names and must not change format.
std::string N(int number) { return std::to_string(number); }

// The level score as the integer the services take: truncated toward zero, held inside the int range
// (a NaN counts as 0), so that no float can make the conversion undefined.
int Score(float levelScore) {
  // NaN has to be caught before the cast: it compares false with both limits below and would
  // otherwise reach the conversion.
  if (std::isnan(levelScore)) return 0;
  // The int maximum, 2147483647, has no exact float and rounds up to 2147483648, hence >= and not
  // >: a score equal to that float is already out of range. The next smaller float, 2147483520,
  // fits. Positive infinity ends here too.
  if (levelScore >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  // The int minimum is a power of two and exact as a float, so the equal case returns the same
  // value the cast would give; negative infinity is held here as well.
  if (levelScore <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // Only values strictly between the limits arrive here, for example 499.9 gives 499 and -0.5
  // gives 0.
  return static_cast<int>(levelScore);
}

}  // namespace

// The last step of the three-service methods. Instance is tested at each call, so events sent
// before the handler exists are dropped, not queued, and later ones go through.
void RemoteValues::Log_CustomFireBase_Event(const std::string& EventName) {
  if (FirebaseHandler::Instance) {
    FirebaseHandler::Instance->Log_MyFireBase_Event(EventName);
    return;
  }
  static LogOnce missing;
  missing.Warning("RemoteValues: no FirebaseHandler in the game; Firebase events are skipped");
}

// Sends the bare name, without the "Design" or "Progression" root that the other methods build
// through AppMatricaEvents.
void RemoteValues::Log_CustomAppMatrica_Event(const std::string& EventName) {
  AppMetricaClient* am = Services::appMetrica();
  if (!am) {
    static LogOnce missing;
    missing.Warning("RemoteValues: no AppMetrica service; custom AppMetrica events are skipped");
    return;
  }
  am->ReportEvent(EventName);
  // Flushes after each event, so the event need not wait in the client's buffer; frequent calls
  // therefore mean frequent sends.
  am->SendEventsBuffer();
}

// For events whose name is identical in the three services. Methods that need different spellings
// or a deeper AppMetrica path make the three calls themselves.
void RemoteValues::FixedDesignEvent(const std::string& name) {
  GADesign(name);
  AppMatricaEvents::Log_Design_Event({"Design", name});
  Log_CustomFireBase_Event(name);
}

// ---- Resources and tasks ----

void RemoteValues::LogResourceEvent(bool isAdd, float Ammount, const std::string& ItemType) {
  // The currency is fixed to "Coins", and ItemType reaches GameAnalytics only. The guard covers
  // just this call, so the other two services still get the event when the client is absent.
  if (auto* ga = GA())
    ga->NewResourceEvent(isAdd ? GAResourceFlowType::Source : GAResourceFlowType::Sink, "Coins", Ammount, ItemType, "");
  // Used both as an AppMetrica path step and as the Firebase prefix: adding 2.5 gives Design >
  // Source_Coins > 2.5 and "Source_Coins_2.5".
  const std::string flow = isAdd ? "Source_Coins" : "Sink_Coins";
  AppMatricaEvents::Log_Design_Event({"Design", flow, A(Ammount)});
  Log_CustomFireBase_Event(flow + "_" + A(Ammount));
}

void RemoteValues::LogTaskStart(const std::string& taskName) {
  GAProgression(Status::Start, taskName);
  AppMatricaEvents::Log_Progression_Event({"Progression", "Task_Start", taskName});
  Log_CustomFireBase_Event("Task_Start_" + taskName);
}

// The score travels as text in the second progression slot, not in the numeric score slot the
// level methods use: a score of 40 is sent as "40". AppMetrica and Firebase receive the task name
// without it.
void RemoteValues::LogTaskFailed(const std::string& taskName, int taskScore) {
  GAProgression(Status::Fail, taskName, N(taskScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Task_Fail", taskName});
  Log_CustomFireBase_Event("Task_Fail_" + taskName);
}

void RemoteValues::LogTaskSuccessful(const std::string& taskName, int taskScore) {
  GAProgression(Status::Complete, taskName, N(taskScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Task_Complete", taskName});
  Log_CustomFireBase_Event("Task_Complete_" + taskName);
}

// ---- First-time user experience ----

void RemoteValues::LogOpenFirst_FTUX() {
  GADesign("Open_First_FTUX");
  AppMatricaEvents::Log_Design_Event({"Design", "Open_First_FTUX"});
}

// The caller's text is used unchanged as the event name. Like LogOpenFirst_FTUX, this goes to
// GameAnalytics and AppMetrica without a Firebase event.
void RemoteValues::LogCustomFTUXEvent(const std::string& eventString) {
  GADesign(eventString);
  AppMatricaEvents::Log_Design_Event({"Design", eventString});
}

void RemoteValues::LogLevelStart_FTUX(const std::string& levelName, int levelNumber) {
  // Name and number are joined without a separator, so "Level" and 3 give "FTUX_Level3", while the
  // AppMetrica path keeps them as two steps. The fail and complete variants build the same text,
  // which lets GameAnalytics match them to this start by status.
  GAProgression(Status::Start, "FTUX_" + levelName + N(levelNumber));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Start_FTUX", levelName, N(levelNumber)});
}

void RemoteValues::LogLevelCompleteFailed_FTUX(const std::string& levelName, int levelNumber, float levelScore) {
  // The score goes to GameAnalytics only, after Score() has made it an int; std::nullopt keeps the
  // second progression slot empty.
  GAProgression(Status::Fail, "FTUX_" + levelName + N(levelNumber), std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Fail_FTUX", levelName, N(levelNumber)});
  Log_CustomFireBase_Event("Fail_FTUX_" + levelName + N(levelNumber));
}

void RemoteValues::LogLevelCompleteSuccessful_FTUX(const std::string& levelName, int levelNumber, float levelScore) {
  GAProgression(Status::Complete, "FTUX_" + levelName + N(levelNumber), std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Complete_FTUX", levelName, N(levelNumber)});
  Log_CustomFireBase_Event("Complete_FTUX_" + levelName + N(levelNumber));
}

// ---- Selections ----

void RemoteValues::LogSelectedLevel(int selectedLevelNumber) {
  const std::string n = N(selectedLevelNumber);
  GADesign("Selected_Level_" + n);
  AppMatricaEvents::Log_Design_Event({"Design", "Selected_Level", n});
  Log_CustomFireBase_Event("Selected_Level_" + n);
}

void RemoteValues::LogSelectedMode(const std::string& selectedModeName) {
  GADesign("Selected_Mode_" + selectedModeName);
  AppMatricaEvents::Log_Design_Event({"Design", "Selected_Mode", selectedModeName});
  Log_CustomFireBase_Event("Selected_Mode_" + selectedModeName);
}

// For mode "Hunt" and level 4, GameAnalytics and Firebase get "Mode_Hunt_Selected_Level_4", while
// AppMetrica gets the path Design > Hunt > Selected_Level4.
void RemoteValues::LogModeNSelectedLevel(const std::string& selectedModeName, int selectedLevelNumber) {
  const std::string n = N(selectedLevelNumber);
  const std::string name = "Mode_" + selectedModeName + "_Selected_Level_" + n;
  GADesign(name);
  AppMatricaEvents::Log_Design_Event({"Design", selectedModeName, "Selected_Level" + n});
  Log_CustomFireBase_Event(name);
}

void RemoteValues::LogSelectedEnviornment(const std::string& selectedEnvName) {
  GADesign("Selected_Env_" + selectedEnvName);
  // The environment is glued into one path step, "Selected_EnvForest", unlike LogSelectedMode,
  // where the name is a step of its own.
  AppMatricaEvents::Log_Design_Event({"Design", "Selected_Env" + selectedEnvName});
  Log_CustomFireBase_Event("Selected_Env_" + selectedEnvName);
}

void RemoteValues::LogSelectedEnviornmentMode(const std::string& selectedEnvName, const std::string& selectedModeName) {
  // No underscore after "Env" here, unlike LogSelectedEnviornment: "Forest" and "Hunt" give
  // "Selected_EnvForest_Mode_Hunt".
  const std::string name = "Selected_Env" + selectedEnvName + "_Mode_" + selectedModeName;
  GADesign(name);
  AppMatricaEvents::Log_Design_Event({"Design", "Selected_Env" + selectedEnvName, "Mode_" + selectedModeName});
  Log_CustomFireBase_Event(name);
}

// The mode comes first here, but second in LogSelectedEnviornmentMode. Both are strings, so
// swapped arguments compile and simply produce wrong event names.
void RemoteValues::LogSelectedEnviornmentModeLevel(const std::string& selectedModeName,
                                                   const std::string& selectedEnvName, int selectedLevelNumber) {
  const std::string n = N(selectedLevelNumber);
  const std::string name = "Mode_" + selectedModeName + "_Env_" + selectedEnvName + "_Selected_Level_" + n;
  GADesign(name);
  AppMatricaEvents::Log_Design_Event(
      {"Design", "Mode_" + selectedModeName, "Env" + selectedEnvName, "Selected_Level" + n});
  Log_CustomFireBase_Event(name);
}

// ---- Level start, fail and completion ----

void RemoteValues::LogLevelStart(int levelNumber) {
  const std::string n = N(levelNumber);
  // The status is passed separately, yet the text also contains "Start"; the fail and complete
  // variants carry "Failed" and "Complete" instead, so the three texts differ for the same level.
  GAProgression(Status::Start, "Start_Level_" + n);
  AppMatricaEvents::Log_Progression_Event({"Progression", "Start_Level_" + n, "Start"});
  Log_CustomFireBase_Event("Start_Level_" + n);
}

void RemoteValues::LogLevelStart(const std::string& modeName, int levelNumber) {
  const std::string n = N(levelNumber);
  GAProgression(Status::Start, "Mode_" + modeName + "_Start_Level_" + n);
  // The path runs from mode to level to outcome. Mode "Hunt", level 4 gives Progression > Hunt >
  // Hunt_Level_4 > Start Level4, so the start, fail and complete events of a level share every
  // step but the last.
  AppMatricaEvents::Log_Progression_Event({"Progression", modeName, modeName + "_Level_" + n, "Start Level" + n});
  // Spelled apart from the GameAnalytics text: "Mode_Hunt_Start_Level4" here,
  // "Mode_Hunt_Start_Level_4" there. The two cannot share one string as the fail and complete
  // variants do.
  Log_CustomFireBase_Event("Mode_" + modeName + "_Start_Level" + n);
}

// Mode first, then environment. The level step names both, as in "Forest_Hunt_Level_4", so it
// stays distinct even when read without its parents.
void RemoteValues::LogLevelStart(const std::string& modeName, const std::string& envName, int levelNumber) {
  const std::string n = N(levelNumber);
  const std::string name = "Mode_" + modeName + "_Env_" + envName + "_Start_Level_" + n;
  GAProgression(Status::Start, name);
  AppMatricaEvents::Log_Progression_Event(
      {"Progression", modeName, "Env_" + envName, envName + "_" + modeName + "_Level_" + n, "Start Level" + n});
  Log_CustomFireBase_Event(name);
}

// The score is sent to GameAnalytics alone; the AppMetrica path and the Firebase name say only
// which level failed.
void RemoteValues::LogLevelCompleteFailed(int levelNumber, float levelScore) {
  const std::string n = N(levelNumber);
  GAProgression(Status::Fail, "Failed_Level_" + n, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Failed_Level_" + n, "Fail"});
  Log_CustomFireBase_Event("Failed_Level_" + n);
}

void RemoteValues::LogLevelCompleteFailed(const std::string& modeName, int levelNumber, float levelScore) {
  const std::string n = N(levelNumber);
  const std::string name = "Mode_" + modeName + "_Failed_Level_" + n;
  GAProgression(Status::Fail, name, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", modeName, modeName + "_Level_" + n, "Fail Level" + n});
  Log_CustomFireBase_Event(name);
}

void RemoteValues::LogLevelCompleteFailed(const std::string& modeName, const std::string& envName, int levelNumber,
                                          float levelScore) {
  const std::string n = N(levelNumber);
  const std::string name = "Mode_" + modeName + "_Env_" + envName + "_Failed_Level_" + n;
  GAProgression(Status::Fail, name, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event(
      {"Progression", modeName, "Env_" + envName, envName + "_" + modeName + "_Level_" + n, "Fail Level" + n});
  Log_CustomFireBase_Event(name);
}

// Without a mode, the level step comes directly under "Progression" and the outcome is the plain
// word "Complete", without the level number that the mode overloads append.
void RemoteValues::LogLevelCompleteSuccessful(int levelNumber, float levelScore) {
  const std::string n = N(levelNumber);
  GAProgression(Status::Complete, "Complete_Level_" + n, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", "Complete_Level_" + n, "Complete"});
  Log_CustomFireBase_Event("Complete_Level_" + n);
}

void RemoteValues::LogLevelCompleteSuccessful(const std::string& modeName, int levelNumber, float levelScore) {
  const std::string n = N(levelNumber);
  const std::string name = "Mode_" + modeName + "_Complete_Level_" + n;
  GAProgression(Status::Complete, name, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event({"Progression", modeName, modeName + "_Level_" + n, "Complete Level" + n});
  Log_CustomFireBase_Event(name);
}

void RemoteValues::LogLevelCompleteSuccessful(const std::string& modeName, const std::string& envName,
                                              int levelNumber, float levelScore) {
  const std::string n = N(levelNumber);
  const std::string name = "Mode_" + modeName + "_Env_" + envName + "_Complete_Level_" + n;
  GAProgression(Status::Complete, name, std::nullopt, Score(levelScore));
  AppMatricaEvents::Log_Progression_Event(
      {"Progression", modeName, "Env_" + envName, envName + "_" + modeName + "_Level_" + n, "Complete Level" + n});
  Log_CustomFireBase_Event(name);
}

// The caller's text becomes the name in the three services unchanged, so it has to be acceptable
// to each of them.
void RemoteValues::LogCustomEvent(const std::string& eventName) { FixedDesignEvent(eventName); }

// ---- Purchases and rewards ----

void RemoteValues::LogShopPurchaseEvent(int price, const std::string& itemID, const std::string& itemName) {
  if (auto* ga = GA()) ga->NewBusinessEvent("Virtual Currency", price, "Shop Purchase", itemID, itemName);
  // Price 250, id "m4", name "Rifle" gives "Virtual Currency_250_Shop Purchase_m4_Item
  // Name_Rifle". Each distinct price and item makes its own event name in Firebase.
  const std::string leaf = "Virtual Currency_" + N(price) + "_Shop Purchase_" + itemID + "_Item Name_" + itemName;
  AppMatricaEvents::Log_Design_Event({"ShopPurchase", leaf});
  Log_CustomFireBase_Event(leaf);
}

void RemoteValues::LogIAPPurchaseEvent(int price, const std::string& itemID, const std::string& itemName) {
  if (auto* ga = GA()) ga->NewBusinessEvent("USD", price, "IAP Purchase", itemID, itemName);
  // Unlike the shop text, the id has a label, preceded by a double underscore: "USD_5_IAP
  // Purchase__Item Id_m4_Item Name_Rifle".
  const std::string leaf = "USD_" + N(price) + "_IAP Purchase__Item Id_" + itemID + "_Item Name_" + itemName;
  // Shop purchases, IAP purchases and rewards share the "ShopPurchase" root, so only the start of
  // the leaf tells them apart.
  AppMatricaEvents::Log_Design_Event({"ShopPurchase", leaf});
  Log_CustomFireBase_Event(leaf);
}

void RemoteValues::LogRewardEvent(float rewardAmount, const std::string& rewardType) {
  if (auto* ga = GA()) ga->NewResourceEvent(GAResourceFlowType::Sink, "VirtualCurrency", rewardAmount, rewardType, "");
  // Written without the space the shop text has, and ending in an underscore: 50 of type "Daily"
  // gives "VirtualCurrency_50_Reward Type_Daily_".
  const std::string leaf = "VirtualCurrency_" + A(rewardAmount) + "_Reward Type_" + rewardType + "_";
  AppMatricaEvents::Log_Design_Event({"ShopPurchase", leaf});
  Log_CustomFireBase_Event(leaf);
}

// ---- Fixed design events ----

void RemoteValues::LogOpenFirst() { FixedDesignEvent("Open_First"); }
// The literals in this group are the event names themselves; changing one starts a new series in
// the three services.
void RemoteValues::LogGameStart() { FixedDesignEvent("Game_Start"); }
void RemoteValues::LogPlayerProfile() { FixedDesignEvent("Player_Profile"); }
void RemoteValues::LogPlayButton() { FixedDesignEvent("Play_Button"); }
void RemoteValues::LogCharacterSelected() { FixedDesignEvent("Character_Selected"); }
void RemoteValues::LogVehicle_Selected() { FixedDesignEvent("Vehicle_Selected"); }
void RemoteValues::LogWeapon_Selected() { FixedDesignEvent("Weapon_Selected"); }
// These result and pause button events carry no level or score; those come from the
// LogLevelComplete methods, which must be called separately.
void RemoteValues::LogGameCompleteHome() { FixedDesignEvent("Game_Complete_Home"); }
void RemoteValues::LogGameCompleteRestart() { FixedDesignEvent("Game_Complete_Restart"); }
void RemoteValues::LogGameCompleteNext() { FixedDesignEvent("Game_Complete_Next"); }
void RemoteValues::LogGameFailedHome() { FixedDesignEvent("Game_Failed_Home"); }
void RemoteValues::LogGameFailedRestart() { FixedDesignEvent("Game_Failed_Restart"); }
void RemoteValues::LogGamePauseHome() { FixedDesignEvent("Game_Pause_Home"); }
void RemoteValues::LogGamePauseRestart() { FixedDesignEvent("Game_Pause_Restart"); }
void RemoteValues::LogGamePauseResume() { FixedDesignEvent("Game_Pause_Resume"); }

}  // namespace hunt
