#pragma once
// The referee of one level. When the level scene wakes it reads the chosen mode, level and gun from the
// saved progress store, copies the level's environment template, puts the player at the level's start
// point and arms the chosen gun. During the hunt it counts kills, special shots and escapes against the
// level's targets, decides when the level is complete or failed, writes the outcome and coin amounts to
// the store and, after two timed steps of 3 s, loads "Gameover". Every 35 s of game time (first after
// 30 s) it pauses the game and offers free coins or a trial gun for a rewarded video.
//
// Reached by the rest of the level through GameManger::instance (a newcomer replaces the registered one).
// All per-level lists are indexed by the global level index "LevelNo", all per-gun lists by "WeaponNo";
// both are read from the store at the moment of use. A stored value outside the scene's lists is logged
// and clamped into them at wake (and written back), so no lookup ever leaves a list.
//
// Once an end sequence has started (complete or failed), later outcome reports are logged and ignored:
// the first outcome stands and nothing is scheduled twice.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Camera;
class Text;

class GameManger : public Component {
  HUNT_COMPONENT(GameManger)

 public:
  // The offers (free coins, a trial gun) pop up this long into a level, then again every period
  // [s of game time].
  static constexpr float kOfferFirst = 30;
  static constexpr float kOfferPeriod = 35;

  // ---- Lifecycle ----
  void Awake() override;  // instance, gun restore, level copy, player placed at "PlayerPos"
  void Start() override;  // level-start event, gun armed, counters, offer timer, gameplay banner
  void OnDestroy() override;

  // ---- Outcome ----
  // A target animal died: counts it, refreshes the counters, decides complete or failed.
  void AnimalKill();
  // A target animal escaped (the caller raised RunAwayAnimal first): counts it, decides failed.
  void RunAwayAnimalFunc();
  // Level-complete step: outcome keys, progress, controls hidden, end sequence.
  void MissionComplete();
  // Level-failed step: time scale 1, outcome keys, controls hidden, end sequence.
  void MissionFailed();

  // ---- Offers ----
  // The repeating offer step: pauses the game and shows one of the two offer panels.
  void ShowPanelAfterTime();
  void TryGunCall();       // watch button of the trial-gun panel
  void TryGunCallBack();   // the trial-gun reward: a random other gun for this level
  void FreeCoinCall();     // watch button of the free-coins panel
  void FreeCoinCallBack(); // the free-coins reward: 300 coins
  void NoThanksClicked();  // close buttons of the offer panels: time scale 1

  // ---- Gun switch (wraps around the gun list) ----
  void NextGun();
  void PreviousGun();

  // ---- End sequence (own timed steps) ----
  void WaitforSceneLoad();       // complete, 3 s: level-complete panel and camera
  void WaitforSceneLoaddeer();   // failed, 3 s: level-failed panel unless an attack showed its own
  void WaitforSceneLoadagain();  // 3 s later: gameplay banner hidden, "Gameover" loaded

  // ---- Helpers for the rest of the level ----
  // The global level index in use [clamped into the level lists; 0 when the scene has none].
  int CurrentLevel() const;
  // The gun index in use [clamped into the gun lists; 0 when the scene has none].
  int CurrentGun() const;
  // The level copy made at wake, or null.
  GameObject* LevelObject() const { return levelObject_.get(); }

  // ---- Fields, in the design's order ----
  static GameManger* instance;
  bool PlayerFirstShot = false;
  std::vector<Ref<GameObject>> Sniper;      // gun models, by gun index
  std::vector<Ref<GameObject>> Bolt;        // bolt parts, by gun index
  std::vector<std::string> BoltSound;       // bolt sound clips, by gun index
  std::vector<std::string> ShotSound;       // shot sound clips, by gun index
  std::vector<Ref<GameObject>> MuzzlePoint; // muzzle flashes, by gun index
  std::vector<Ref<GameObject>> BulletPos;   // bullet-camera start points, by gun index
  std::vector<Ref<GameObject>> Levels;      // environment templates (kept inactive), by level
  std::vector<std::string> LevelInfo;       // instruction texts, by level
  std::vector<bool> SpecialShotHit;         // completed by the special-shot targets, by level
  std::vector<int> AnimalKillNo;            // kill targets, by level
  std::vector<int> TotalAnimalInLevel;      // target animals, by level
  std::vector<int> AnimalKillLungsNo;       // lungs targets, by level
  std::vector<int> AnimalKillHeadNo;        // head targets, by level
  std::vector<int> AnimalKillHeartNo;       // heart targets, by level
  std::vector<int> DeerinOtherLevelNo;      // deer-group sizes, -1 for none, by level
  Ref<GameObject> Player;                   // the player rig
  Ref<GameObject> PlayerPos;                // found by the tag "PlayerPos" at wake
  Ref<GameObject> StartingCam;              // found by the tag "StartingCam" at start
  Ref<Camera> PlayerCam;
  int KillAnimalNo = 0;
  int LungsKill = 0;
  int HeadKill = 0;
  int HearKill = 0;
  int RunAwayAnimal = 0;
  bool Attackshoot = false;
  int CurrentLevelNew = 0;                  // not used
  std::vector<Ref<GameObject>> SpecialShotTxt;  // banners: 0 lungs, 1 head, 2 heart
  int DeerKillInOther = 0;
  Ref<GameObject> Terrain;                  // not used
  bool GameOverTimeCheck = false;
  Ref<GameObject> FreecashPanel;
  Ref<GameObject> TryGunPanel;
  Ref<GameObject> Coins;
  bool gameComplete = false;
  int AnimalRunShot = 0;
  bool LevelCom = false;
  bool EndShotSpcieal = false;
  bool AttackCheck = false;
  int killA = 0;

 private:
  enum class Outcome { None, Complete, Failed };
  enum class Counter { Akill, LungsShot, HeartShot, HeadShot, OtherDeer };
  enum class Panel { LevelComplete, MissionCompleteCam, MissionFailedDeer, DeerInOther };

  // Per-level and per-gun lookups that never leave their list (a missing entry gives `fallback`).
  int LevelInt(const std::vector<int>& list, int fallback) const;
  bool LevelSpecialShot() const;
  int GunCount() const { return static_cast<int>(Sniper.size()); }
  void ClampStoredIndices();
  void ArmGun(int gun);
  void RaiseModeProgress(int level);

  // ---- The HUD, the shot logic and the gun kit: the only places that reach them ----
  Text* HudCounterText(Counter counter) const;
  void HudCounter(Counter counter, const std::string& text);
  void HudCounterHolder(Counter counter, bool show);
  void HudPanel(Panel panel, bool show);
  void HudHideControls();
  void HudTypeInstruction(const std::string& story);
  void HudGunSounds(const std::string& bolt, const std::string& shot);
  void KitTakeOut(GameObject* model);
  void ShotPoints(GameObject* spawnPoint, GameObject* muzzle);

  Ref<GameObject> levelObject_;
  Outcome outcome_ = Outcome::None;  // the first end sequence that started
};

}  // namespace hunt
