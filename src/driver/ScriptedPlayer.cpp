#include "driver/ScriptedPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "driver/Driver.h"
#include "progress/Progress.h"

namespace hunt {
namespace {

constexpr int kLevels = progress::kLevelsPerMode * progress::kModeCount;
constexpr int kGuns = 10;
constexpr int kCoinPack1 = 10000;
// The level lost on purpose and skipped by video, and the locked level tried by video.
constexpr int kLostLevel = 1;
constexpr int kTriedLevel = 7;
// The results screen after which the player goes back to the main menu for the shop, the settings,
// a new gun and the try.
constexpr int kMenuVisit = 4;
// What the player saves in the settings.
constexpr int kSensitivity = 5;
constexpr int kQuality = 3;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

AnswerJson ScriptedPlayer::Do(const std::string& line) {
  if (Failed()) return AnswerJson::object();
  const std::optional<Answer> answer = driver_.Execute(line);
  AnswerJson json = answer ? answer->ToJson() : AnswerJson::object();
  transcript_.push_back(line + "  ->  " + json.dump(-1, ' ', false, AnswerJson::error_handler_t::replace));
  if (transcript_.size() > kTranscriptLines) transcript_.erase(transcript_.begin());
  if (!answer) Fail(fmt::format("The player's command \"{}\" got no answer.", line));
  else if (!answer->ok) Fail(fmt::format("The player's command \"{}\" failed: {}", line, answer->error));
  return json;
}

void ScriptedPlayer::Fail(const std::string& why) {
  if (!Failed()) failure_ = why;
}

void ScriptedPlayer::Check(bool ok, const std::string& why) {
  if (!ok && !Failed()) Fail(why);
}

int ScriptedPlayer::GetInt(const std::string& key) { return Do(fmt::format("get {} int", key)).value("value", 0); }

AnswerJson ScriptedPlayer::Field(const std::string& target) { return Do("field " + target).value("value", AnswerJson()); }

int ScriptedPlayer::FieldInt(const std::string& target) {
  const AnswerJson value = Field(target);
  return value.is_number() ? value.get<int>() : 0;
}

bool ScriptedPlayer::Active(const std::string& object) {
  if (Failed()) return false;
  const std::optional<Answer> answer = driver_.Execute("obj " + Quote(object));
  return answer && answer->ok && answer->ToJson().value("activeInHierarchy", false);
}

void ScriptedPlayer::Tap(const std::string& object) {
  Do("click " + Quote(object));
  Do("frames 1");
}

void ScriptedPlayer::AwaitScene(const std::string& scene) {
  const AnswerJson a = Do(fmt::format("until {} scene={}", kSceneChange, scene));
  Check(Failed() || a.value("met", false), fmt::format("{} did not open; the scene is {}", scene, a.value("scene", "")));
  Do("frames 1");
}

void ScriptedPlayer::AwaitLoadedScene(const std::string& scene) {
  AwaitScene(scene);
  // The loader says what it loads; nothing else may have changed the scene since the tap.
  const std::string line = "LoadingManager: loading " + scene;
  bool loaded = false;
  for (const auto& l : Do("log info").value("lines", AnswerJson::array())) loaded |= l.value("text", "") == line;
  Check(Failed() || loaded, fmt::format("{} opened without the scene loader", scene));
}

void ScriptedPlayer::WatchVideo() {
  std::string network;
  for (const auto& call : Do("ads").value("calls", AnswerJson::array()))
    if (call.value("op", "") == "show" && call.value("format", "") == "rewarded") network = call.value("network", "");
  Check(Failed() || !network.empty(), "No rewarded video was shown");
  Do(fmt::format("ad {} rewarded complete", network));
  Do("step 0.5");  // the reward reaches the game on the main loop
}

void ScriptedPlayer::FirstLaunch() {
  Do("boot");
  Check(Failed() || Active("PrivacyPannel"), "A first launch did not ask for the privacy consent");
  Do("step 3");
  Check(Failed() || Active("PrivacyPannel"), "The consent went away by itself");
  Tap("AcceptBtn");
  AwaitScene("MainMenu");
  Check(Failed() || GetInt("PrivacyPanel") == 1, "The consent was not saved");
  Check(Failed() || Active("MainMenuobj"), "The main menu did not open on its main panel");
  progress_ = {{"UnlockLevel", 0}, {"UnlockLevel1", 0}, {"UnlockLevel2", 0}, {"UnlockLevel3", 0}};
}

bool ScriptedPlayer::HuntLevel(int level, bool lose) {
  if (Failed()) return false;
  Check(GetInt("LevelNo") == level, fmt::format("The menus loaded level {} for level {}", GetInt("LevelNo"), level));
  hunter_.Join(level);
  if (lose) {
    hunter_.Spook();
    hunter_.WaitForTheEnd();
  } else {
    hunter_.Hunt();
  }
  const HuntOutcome o = hunter_.Outcome();
  if (!o.failure.empty()) Fail(o.failure);
  Check(o.ended, fmt::format("Level {} did not end", level));
  Check(o.won != lose, fmt::format("Level {} was {} when the player meant to {} it", level, o.won ? "won" : "lost",
                                   lose ? "lose" : "win"));
  if (o.won && !tryLevel_) BookProgress(level);
  if (o.won) {
    books_.levelsWon += tryLevel_ ? 0 : 1;
  } else {
    books_.levelsLost += 1;
  }
  AwaitScene("Gameover");
  return o.won;
}

void ScriptedPlayer::BookProgress(int level) {
  // A won level at or past the mode-0 counter raises that counter, up to 10; a level below it raises
  // its own mode's counter when it is that mode's newest.
  int& mode0 = progress_["UnlockLevel"];
  if (level >= mode0) {
    if (mode0 <= 9) ++mode0;
    return;
  }
  const int mode = level / progress::kLevelsPerMode;
  if (mode < 1) return;
  int& counter = progress_[fmt::format("UnlockLevel{}", mode)];
  if (level % progress::kLevelsPerMode == counter) ++counter;
}

void ScriptedPlayer::TakeCredit() {
  Do("step 3");  // the bonuses count up; the level's credit is paid at 2.5 s
  const int credit = FieldInt("_GameOver.Int_NetReward");
  Check(Failed() || credit > 0, "The results screen credited nothing");
  books_.expectedCoins += credit;
}

void ScriptedPlayer::Audit(const std::string& where) {
  if (Failed()) return;
  const int coins = GetInt("coins");
  Check(coins == books_.expectedCoins,
        fmt::format("After {} the balance is {} coins, the books say {}", where, coins, books_.expectedCoins));
  for (const auto& [key, expected] : progress_) {
    const int stored = GetInt(key);
    Check(stored == expected, fmt::format("After {} \"{}\" is {}, expected {}", where, key, stored, expected));
  }
  for (int n = 1; n <= kGuns; ++n) {
    const bool owned = GetInt(fmt::format("GunObj{}", n)) == 1;
    Check(owned == guns_.contains(n),
          fmt::format("After {} gun {} is {}owned, expected {}", where, n, owned ? "" : "not ", guns_.contains(n) ? "owned" : "not"));
  }
}

void ScriptedPlayer::BuyInShop() {
  Tap("ShopBtn");
  Tap("Canvas/ShopPanel/CoinPack1");
  Do("step 1");  // the store answers
  books_.expectedCoins += kCoinPack1;
  Check(Failed() || GetInt("coins") == books_.expectedCoins, "The coin pack was not credited");
  Tap("ShopCloseBtn");
}

void ScriptedPlayer::SaveSettings() {
  Tap("SettingsBtn");
  Tap("SoundOff");
  Do(fmt::format("slider SensitivitySlider {}", kSensitivity));
  Do(fmt::format("slider QualitySlider {}", kQuality));
  Tap("SettingSaveBtn");
  Check(Failed() || (GetInt("SoundAudio") == 1 && GetInt("Sensitivity") == kSensitivity && GetInt("GameQuality") == kQuality),
        "The settings were not saved");
}

void ScriptedPlayer::ChooseBuyAndUpgradeGuns() {
  // Browse: the second gun is locked and costs what its price text says.
  Tap("StoreRightbtn");
  Check(Failed() || Active("Buybtn"), "The second gun shows no buy button");
  const int price = std::stoi(Do("obj PriceTxt").value("text", "0"));
  Check(Failed() || price > 0, "The second gun has no price");
  Tap("Buybtn");
  Tap("BuyConfirm");
  books_.expectedCoins -= price;
  guns_.insert(2);
  Check(Failed() || Active("SelectBtn"), "A bought gun cannot be selected");
  // One power upgrade of the new gun, at the first level's price (the upgrade buttons of a gun just bought
  // show once the carousel comes back to it).
  Tap("StoreLeftbtn");
  Tap("StoreRightbtn");
  const int upgrade = FieldInt("Upgradation.PowerPrice");
  Tap("BuyCoinPower");
  books_.expectedCoins -= upgrade;
  Check(Failed() || GetInt("Power1") == 1, "The power upgrade did not land on the new gun");
  Tap("SelectBtn");
  Check(Failed() || GetInt("WeaponNo") == 1, "The selected gun is not the one bought");
}

CampaignOutcome ScriptedPlayer::Campaign() {
  FirstLaunch();

  // A new player's first Play starts level 0 at once.
  Do("log");
  Tap("Play");
  AwaitLoadedScene("Gameplay");
  HuntLevel(0);
  TakeCredit();
  // Twice the reward, by video.
  Do("ads");
  Tap("DoubleRewardBtn");
  WatchVideo();
  books_.expectedCoins += FieldInt("_GameOver.Int_NetReward");
  Audit("level 0 and its double reward");

  // The first Next opens the gun selection; the player keeps the first gun and picks the next level.
  Do("log");
  Tap("LevelNextBtn");
  AwaitLoadedScene("MainMenu");
  Check(Failed() || Active("StoreObj"), "The first Next did not open the gun selection");
  Tap("StoreRightbtn");
  Tap("StoreLeftbtn");
  Tap("SelectBtn");
  Check(Failed() || Active("LevelSelection"), "Selecting a gun did not open the level list");
  Do("log");
  Tap(fmt::format("Level{}", kLostLevel));
  AwaitLoadedScene("Gameplay");

  // Lost, then skipped by video.
  HuntLevel(kLostLevel, /*lose=*/true);
  TakeCredit();
  Check(Failed() || Active("SkipLevelBtn"), "A lost early level offers no skip");
  Do("ads");
  Do("log");
  Tap("SkipLevelBtn");
  WatchVideo();
  books_.levelsSkipped += 1;
  progress_["UnlockLevel"] += 1;
  AwaitLoadedScene("Gameplay");
  Audit("the skip");

  int level = kLostLevel + 1;
  while (!Failed() && level < kLevels) {
    HuntLevel(level);
    TakeCredit();
    Audit(fmt::format("level {}", level));
    const bool last = level == kLevels - 1;
    if (level == kMenuVisit || level == progress::kLevelsPerMode - 1 || last) {
      // Home: the main menu, through the loader.
      Do("log");
      Tap("WonHomeBtn");
      AwaitLoadedScene("MainMenu");
      if (last) break;
      Check(Failed() || Active("MainMenuobj"), "Home did not open the main menu");
      if (level == kMenuVisit) {
        BuyInShop();
        SaveSettings();
        Tap("GunSelectionBtn");
        ChooseBuyAndUpgradeGuns();
        Audit("the shop and the new gun");
        // A locked level, tried once by video.
        Check(Failed() || GetInt("UnlockLevel") < kTriedLevel, "The tried level is not locked");
        Do("ads");
        Do("log");
        Tap(fmt::format("Canvas/LevelSelection/LevelList/Level{}/TryLevel", kTriedLevel));
        WatchVideo();
        AwaitLoadedScene("Gameplay");
        tryLevel_ = true;
        HuntLevel(kTriedLevel);
        TakeCredit();
        tryLevel_ = false;
        books_.levelsTried += 1;
        Audit("the tried level");
        Do("log");
        Tap("LevelNextBtn");
        AwaitLoadedScene("MainMenu");
        Check(Failed() || Active("LevelSelection"), "A won try did not lead back to the level list");
        ++level;
      } else {
        // The next mode: its own level list, starting at its first level.
        Tap("GunSelectionBtn");
        Tap("SelectBtn");
        Tap("Modes");
        Tap(fmt::format("Mode{}", (level + 1) / progress::kLevelsPerMode));
        ++level;
      }
      Do("log");
      Tap(fmt::format("Level{}", level % progress::kLevelsPerMode));
      AwaitLoadedScene("Gameplay");
      continue;
    }
    Check(Failed() || Active("LevelNextBtn"), fmt::format("Level {} offers no Next", level));
    Do("log");
    Tap("LevelNextBtn");
    AwaitLoadedScene("Gameplay");
    ++level;
  }

  books_.coins = GetInt("coins");
  books_.playedSeconds = Do("step 0").value("unscaledTime", 0.0);
  books_.failure = failure_;
  books_.transcript = transcript_;
  return books_;
}

std::string ScriptedPlayer::Relaunch() {
  Do("boot");
  Check(Failed() || (Active("SplashPnel") && !Active("PrivacyPannel")), "A later launch did not show the splash");
  AwaitScene("MainMenu");
  Tap("SettingsBtn");
  Check(Failed() || Active("SoundOn"), "The settings do not show the sound as off");
  Check(Failed() || Do("obj SensitivitySlider").value("value", 0.0) == kSensitivity, "The sensitivity was not kept");
  Check(Failed() || Do("obj QualitySlider").value("value", 0.0) == kQuality, "The quality was not kept");
  return failure_;
}

}  // namespace hunt
