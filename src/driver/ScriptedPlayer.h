#pragma once
// A scripted player: plays the whole game through the automation driver as a player plays it, from the
// first launch on a fresh data folder: the privacy consent, the main menu, the first Play (level 0 at
// once), the hunts (by the scripted hunter), the results screens, the gun selection, buying and upgrading
// a gun, the level list, every mode's levels, a lost level skipped by video, a level tried by video, the
// double reward, the shop's coin pack and the settings. It uses only the driver's commands, tapping the
// buttons a player would tap, and watches the rewarded videos to their end through the sandbox networks.
//
// It keeps its own books while it plays and checks them after every level: the coin balance against the
// sum of what the results screens credited and what the player bought or spent; the levels unlocked in
// each mode against the game's rules of progress; the guns owned against what the player got. And it
// checks that every scene change the menus and the results screen make goes through the scene loader.
// The first command that fails, or the first check that does not hold, stops it (as the hunter does).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/Answer.h"
#include "driver/ScriptedHunter.h"

namespace hunt {

class Driver;

struct CampaignOutcome {
  int levelsWon = 0;
  int levelsLost = 0;
  int levelsSkipped = 0;
  int levelsTried = 0;
  int coins = 0;          // the balance at the end
  int expectedCoins = 0;  // what the player's books say it should be
  double playedSeconds = 0;  // frames' time of the whole run, menus included [s]
  // The first command that failed or the first check that did not hold [empty when none].
  std::string failure;
  std::vector<std::string> transcript;  // the last commands and answers
};

class ScriptedPlayer {
 public:
  // Game time a scene change may take [s].
  static constexpr double kSceneChange = 10;
  static constexpr std::size_t kTranscriptLines = 80;

  // Borrows the driver, which must outlive the player; the data folder should be fresh.
  explicit ScriptedPlayer(Driver& driver) : driver_(driver), hunter_(driver) {}

  // The whole campaign: every level of the four modes, with the detours above. The settings are saved
  // along the way (sound off, sensitivity 5, quality 3); Relaunch on a second run reads them back.
  CampaignOutcome Campaign();

  // A later launch on the same data folder: boot, the splash (no consent asked), the main menu; then the
  // settings panel must show what was saved [the failure, empty when it all held].
  std::string Relaunch();

 private:
  AnswerJson Do(const std::string& line);
  bool Failed() const { return !failure_.empty(); }
  void Fail(const std::string& why);
  // Records a failure when `ok` is false.
  void Check(bool ok, const std::string& why);
  int GetInt(const std::string& key);
  AnswerJson Field(const std::string& target);
  // A whole-number field [0 when it is not one].
  int FieldInt(const std::string& target);
  bool Active(const std::string& object);
  void Tap(const std::string& object);
  // Runs frames until `scene` is up (and one more, for its first frame).
  void AwaitScene(const std::string& scene);
  // The change from the current screen to `scene` went through the loader.
  void AwaitLoadedScene(const std::string& scene);
  // Plays the rewarded video on screen to its end (whichever network shows it).
  void WatchVideo();

  // The steps of the campaign.
  void FirstLaunch();
  // Hunts level `level` in the scene the menus loaded [true when won]; `lose` spooks the animals and waits.
  bool HuntLevel(int level, bool lose = false);
  // On the results screen: waits for the credit and books it.
  void TakeCredit();
  // Checks the books: coins, progress, guns.
  void Audit(const std::string& where);
  // The won level's progress, as the game's rules raise it.
  void BookProgress(int level);
  void BuyInShop();
  void SaveSettings();
  void ChooseBuyAndUpgradeGuns();

  Driver& driver_;
  ScriptedHunter hunter_;
  std::vector<std::string> transcript_;
  std::string failure_;
  CampaignOutcome books_;
  std::map<std::string, int> progress_;  // expected "UnlockLevel", "UnlockLevel1".."UnlockLevel3"
  std::set<int> guns_{1};                // gun numbers owned
  bool tryLevel_ = false;                // the level being played is a try
};

}  // namespace hunt
