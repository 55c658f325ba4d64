/*
 * Runs one level from set-up to the change to the results scene. Awake puts the stored indices in
 * range, creates the level and places the player; Start arms the gun, fills the HUD with the
 * level's targets and starts the repeating offers. AnimalKill and RunAwayAnimalFunc then count
 * animals until one of them ends the level through MissionComplete or MissionFailed. The first
 * outcome wins, is written to PlayerPrefs and starts two delayed steps that lead to the "Gameover"
 * scene. The per-level lists share the level index and the per-gun lists share the gun index.
 */
#include "hunt/GameManger.h"

#include <algorithm>

#include "ads/RemoteValues.h"
#include "hunt/RayCasthit.h"
#include "hunt/UITextTypeWriter2.h"
#include "hunt/UI_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/media/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "progress/Progress.h"

namespace hunt {

// Set in Awake and cleared in OnDestroy; other components test it for null before use.
GameManger* GameManger::instance = nullptr;

namespace {

// The two steps follow each other, so "Gameover" loads 6 s of game time after the outcome. A time
// scale of 0 would hold them up.
constexpr float kEndStep = 3;       // [s of game time] each of the two end steps
constexpr int kFreeCoins = 300;

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  // An index outside the list and an unset entry both give null, which SetActive, KitTakeOut and
  // ShotPoints accept. A scene may therefore leave per-gun lists short.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

const std::string& At(const std::vector<std::string>& list, int i) {
  // Static because the function returns a reference: a local string would be gone by the time the
  // caller read it.
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : empty;
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

bool Showing(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

std::string Fraction(int done, int target) { return std::to_string(done) + "/" + std::to_string(target); }

}  // namespace

// ---------------------------------------------------------------- lookups

int GameManger::CurrentLevel() const {
  int level = PlayerPrefs::GetInt(keys::kLevelNo);
  int count = static_cast<int>(Levels.size());
  // The empty list is answered first because std::clamp needs its upper bound to be no lower than
  // its lower one, and count - 1 would be -1. With 10 levels a stored 12 gives 9.
  return count == 0 ? 0 : std::clamp(level, 0, count - 1);
}

int GameManger::CurrentGun() const {
  int gun = PlayerPrefs::GetInt(keys::kWeaponNo);
  return GunCount() == 0 ? 0 : std::clamp(gun, 0, GunCount() - 1);
}

int GameManger::LevelInt(const std::vector<int>& list, int fallback) const {
  int level = CurrentLevel();
  // CurrentLevel is never negative, so testing the upper end is enough. The fallback covers a list
  // shorter than the level list.
  return level < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level)] : fallback;
}

bool GameManger::LevelSpecialShot() const {
  int level = CurrentLevel();
  return level < static_cast<int>(SpecialShotHit.size()) && SpecialShotHit[static_cast<std::size_t>(level)];
}

// A stored level or gun the scene has no entry for would index past its lists: it is put back into
// range here, once, and written back so every later reader of the store agrees with the level.
void GameManger::ClampStoredIndices() {
  int level = PlayerPrefs::GetInt(keys::kLevelNo);
  int levels = static_cast<int>(Levels.size());
  // With no templates there is no valid index to write back, so the stored value stays as it is
  // and CurrentLevel answers 0.
  if (levels == 0) {
    Log::Error("GameManger: the scene has no level templates; LevelNo {} cannot be set up", level);
  } else if (level < 0 || level >= levels) {
    int clamped = std::clamp(level, 0, levels - 1);
    Log::Error("GameManger: stored LevelNo {} is outside the scene's {} levels; using {}", level, levels, clamped);
    PlayerPrefs::SetInt(keys::kLevelNo, clamped);
  }
  int gun = PlayerPrefs::GetInt(keys::kWeaponNo);
  if (GunCount() == 0) {
    Log::Error("GameManger: the scene has no guns; WeaponNo {} cannot be armed", gun);
  } else if (gun < 0 || gun >= GunCount()) {
    int clamped = std::clamp(gun, 0, GunCount() - 1);
    Log::Error("GameManger: stored WeaponNo {} is outside the scene's {} guns; using {}", gun, GunCount(), clamped);
    PlayerPrefs::SetInt(keys::kWeaponNo, clamped);
  }
}

// ---------------------------------------------------------------- set-up and start

void GameManger::Awake() {
  instance = this;
  // The restore can change WeaponNo, so it comes before the range check; the other way round, a
  // restored index would go unchecked.
  progress::RestoreGunAtLevelStart();
  ClampStoredIndices();

  const int level = CurrentLevel();
  // The level is a copy placed where its template stands, with the template's rotation; the
  // template itself is left untouched.
  if (GameObject* levelTemplate = At(Levels, level)) {
    GameObject& copy = GameObject::Instantiate(*levelTemplate, levelTemplate->transform().position(),
                                               levelTemplate->transform().rotation());
    copy.SetActive(true);  // templates are kept inactive in the scene
    levelObject_ = &copy;
  } else if (!Levels.empty()) {
    Log::Error("GameManger: level template {} is missing", level);
  }

  // Looked up after the level copy exists, so that a marker that comes with the level can be
  // found.
  GameObject* start = GameObject::FindWithTag("PlayerPos");
  PlayerPos = start;
  if (!start) {
    Log::Error("GameManger: level {} has no object tagged PlayerPos", level);
  } else if (Player) {
    Player->transform().SetPosition(start->transform().position());
    Player->transform().SetLocalRotation(start->transform().localRotation());
  }
}

void GameManger::Start() {
  const int level = CurrentLevel();
  const int gun = CurrentGun();

  if (RemoteValues::Instance)
    RemoteValues::Instance->LogLevelStart(PlayerPrefs::GetString(keys::kModeNameString),
                                          PlayerPrefs::GetInt(keys::kLevelNumberSelectedString));

  gameComplete = false;
  StartingCam = GameObject::FindWithTag("StartingCam");
  if (!StartingCam) Log::Warning("GameManger: level {} has no object tagged StartingCam", level);

  // The stored gun is armed first even when a trial follows: TryGunCallBack below puts the guns
  // away before it arms its own pick.
  ArmGun(gun);
  HudTypeInstruction(At(LevelInfo, level));

  if (PlayerPrefs::GetInt(keys::kTryGunRestart) == 1) {
    // The request is cleared before it is served, so one stored request gives one trial gun.
    PlayerPrefs::SetInt(keys::kTryGunRestart, 0);
    TryGunCallBack();
  }

  const int kill = LevelInt(AnimalKillNo, 0);
  const int lungs = LevelInt(AnimalKillLungsNo, 0);
  const int head = LevelInt(AnimalKillHeadNo, 0);
  const int heart = LevelInt(AnimalKillHeartNo, 0);
  // The fallback is -1 and not 0, because -1 is the value that marks a level without a deer group.
  const int deerGroup = LevelInt(DeerinOtherLevelNo, -1);

  // True when a single kill is left to the target. Here that is a level with a target of 1 before
  // its first kill; AnimalKill repeats the test after each kill.
  if (kill == KillAnimalNo + 1) EndShotSpcieal = true;
  HudCounter(Counter::Akill, "0/" + std::to_string(kill));
  // A target of 0 hides the counter with its holder. The text is still written below, which does
  // no more than fill a hidden field.
  if (lungs == 0) HudCounterHolder(Counter::LungsShot, false);
  if (heart == 0) HudCounterHolder(Counter::HeartShot, false);
  if (head == 0) HudCounterHolder(Counter::HeadShot, false);
  HudCounter(Counter::LungsShot, "0/" + std::to_string(lungs));
  HudCounter(Counter::HeartShot, "0/" + std::to_string(heart));
  HudCounter(Counter::HeadShot, "0/" + std::to_string(head));
  if (level > 10 && deerGroup != -1) {
    HudPanel(Panel::DeerInOther, true);
    // The group's deer have a counter of their own, so they are taken out of the main target: with
    // 5 to kill and a group of 2, the main counter starts at "0/3".
    HudCounter(Counter::Akill, "0/" + std::to_string(kill - deerGroup));
  }
  HudCounter(Counter::OtherDeer, "0/" + std::to_string(deerGroup));

  InvokeRepeating("ShowPanelAfterTime", kOfferFirst, kOfferPeriod, [this] { ShowPanelAfterTime(); });
  if (RemoteValues::Instance) RemoteValues::Instance->Show_GamePlay_Banner_Ad();
}

void GameManger::OnDestroy() {
  // The test matters when another GameManger has already put itself in instance: this one's end
  // must not clear the newer pointer.
  if (instance == this) instance = nullptr;
}

void GameManger::ArmGun(int gun) {
  // Switches the chosen gun on but no other gun off, so a caller that changes guns within the
  // scene has to put the old one away first.
  SetActive(At(Sniper, gun), true);
  SetActive(At(Bolt, gun), true);
  ShotPoints(At(BulletPos, gun), At(MuzzlePoint, gun));
  KitTakeOut(At(Sniper, gun));
  // Comes after KitTakeOut, which may change the HUD's gun; in the other order the sounds would go
  // to the gun held before.
  HudGunSounds(At(BoltSound, gun), At(ShotSound, gun));
}

// ---------------------------------------------------------------- kills and escapes

void GameManger::AnimalKill() {
  KillAnimalNo += 1;
  // AnimalRunShot counts animals that are gone, whether killed or escaped. When it equals the
  // level's total, none is left to shoot.
  AnimalRunShot += 1;

  const int kill = LevelInt(AnimalKillNo, 0);
  const int total = LevelInt(TotalAnimalInLevel, 0);
  const int lungs = LevelInt(AnimalKillLungsNo, 0);
  const int head = LevelInt(AnimalKillHeadNo, 0);
  const int heart = LevelInt(AnimalKillHeartNo, 0);
  const int deerGroup = LevelInt(DeerinOtherLevelNo, -1);

  if (deerGroup == -1) {
    HudCounter(Counter::Akill, Fraction(KillAnimalNo, kill));
  } else {
    // With a target of 5, a group of 2, and 4 kills of which 1 was in the group, the counters read
    // "1/2" and "3/3".
    HudCounter(Counter::OtherDeer, Fraction(DeerKillInOther, deerGroup));
    HudCounter(Counter::Akill, Fraction(KillAnimalNo - DeerKillInOther, kill - deerGroup));
  }
  HudCounter(Counter::LungsShot, Fraction(LungsKill, lungs));
  HudCounter(Counter::HeartShot, Fraction(HearKill, heart));
  HudCounter(Counter::HeadShot, Fraction(HeadKill, head));

  if (kill == KillAnimalNo + 1) EndShotSpcieal = true;

  // Equalities on purpose: a counter that has gone past its target no longer completes the level.
  const bool complete = LevelSpecialShot() ? (LungsKill == lungs && HeadKill == head && HearKill == heart)
                                           : KillAnimalNo == kill;
  if (complete) {
    MissionComplete();
    // MissionComplete does nothing when the level has already failed, so LevelCom follows the
    // recorded outcome and not the call.
    if (outcome_ == Outcome::Complete) LevelCom = true;
  }
  // The last animal is gone and the target was not met. This runs after the completion test, so a
  // last kill that completes the level does not also fail it.
  if (!LevelCom && AnimalRunShot == total) MissionFailed();
}

void GameManger::RunAwayAnimalFunc() {
  AnimalRunShot += 1;
  const int total = LevelInt(TotalAnimalInLevel, 0);
  // The number of animals the level can lose: with 5 animals and a target of 3 it is 2, so the
  // level fails once RunAwayAnimal reads 3.
  killA = total - LevelInt(AnimalKillNo, 0);
  if (LevelCom) return;
  if (killA < RunAwayAnimal) {
    MissionFailed();
    Log::Info("LevelFailed");
  }
  // Both tests can hold in the same call; the second MissionFailed then stops at the outcome check
  // and only the log line is added.
  if (AnimalRunShot == total) {
    MissionFailed();
    Log::Info("VarGe");
  }
}

// ---------------------------------------------------------------- outcome

void GameManger::MissionComplete() {
  // An outcome is final. Without this test a late kill or escape would overwrite the stored result
  // and start a second chain of end steps.
  if (outcome_ != Outcome::None) {
    Log::Info("GameManger: MissionComplete ignored, the level has already ended");
    return;
  }
  outcome_ = Outcome::Complete;
  const int level = CurrentLevel();
  // The level part of the score grows by 500 a level: level 0 gives 500, level 4 gives 2500. The
  // three lines below add 50 for a lung kill, 150 for a head kill and 100 for a heart kill.
  PlayerPrefs::SetInt(keys::kTotalkill, level * 500 + 500);
  PlayerPrefs::SetInt(keys::kLungsShot, LungsKill * 50);
  PlayerPrefs::SetInt(keys::kHeadShot, HeadKill * 150);
  PlayerPrefs::SetInt(keys::kHeartShot, HearKill * 100);
  // 0 stands for a win; MissionFailed stores 1.
  PlayerPrefs::SetInt(keys::kWinLoseFlag, 0);
  gameComplete = true;

  // A stored 1 leaves the unlock counters alone; the scores above are written in either case.
  if (PlayerPrefs::GetInt(keys::kISTryLevelClicked) != 1) {
    const int unlocked = PlayerPrefs::GetInt(keys::kUnlockLevel);
    if (level >= unlocked) {
      Log::Info("LevelIncrease");
      if (unlocked <= 9) {
        Log::Info("Mode 0");
        PlayerPrefs::SetInt(keys::kUnlockLevel, unlocked + 1);
      }
    } else {
      RaiseModeProgress(level);
    }
  }

  HudHideControls();
  // An offer opening now would set the time scale to 0, and the end step below, which waits in
  // game time, would not come.
  CancelInvoke("ShowPanelAfterTime");
  Invoke("WaitforSceneLoad", kEndStep, [this] { WaitforSceneLoad(); });
}

// "UnlockLevel" + m counts the completed levels of mode m, and the level list shows level
// "UnlockLevel" + m as the newest one. So the counter goes up only when the newest level of the
// completed level's own mode is completed: replaying a finished level changes nothing, and a mode-0
// level never touches the counters of modes 1 to 3. The counter so never passes 10.
void GameManger::RaiseModeProgress(int level) {
  const int mode = level / progress::kLevelsPerMode;
  // Mode 0 and modes past the last one have no counter here, so they leave before a key is built.
  if (mode < 1 || mode >= progress::kModeCount) return;
  const std::string key = keys::UnlockLevel(mode);
  const int done = PlayerPrefs::GetInt(key);
  // The remainder is the level's place within its mode, counted from 0, so it equals the number of
  // completed levels only for the next one due.
  if (level % progress::kLevelsPerMode != done) return;
  Log::Info("Mode {}", mode);
  PlayerPrefs::SetInt(key, done + 1);
}

void GameManger::MissionFailed() {
  if (outcome_ != Outcome::None) {
    Log::Info("GameManger: MissionFailed ignored, the level has already ended");
    return;
  }
  outcome_ = Outcome::Failed;
  // Ends a slow motion or a stop that may be running, so that the end steps take their normal
  // time.
  Time::SetTimeScale(1);
  const int level = CurrentLevel();
  PlayerPrefs::SetInt(keys::kWinLoseFlag, 1);
  gameComplete = true;
  // A failed level still pays, at a fifth of the winning rate: level 4 gives 500 here against
  // 2500. The kill bonuses are the same for both outcomes.
  PlayerPrefs::SetInt(keys::kTotalkill, level * 100 + 100);
  PlayerPrefs::SetInt(keys::kLungsShot, LungsKill * 50);
  PlayerPrefs::SetInt(keys::kHeadShot, HeadKill * 150);
  PlayerPrefs::SetInt(keys::kHeartShot, HearKill * 100);

  HudHideControls();
  CancelInvoke("ShowPanelAfterTime");
  Invoke("WaitforSceneLoaddeer", kEndStep, [this] { WaitforSceneLoaddeer(); });
}

void GameManger::WaitforSceneLoad() {
  HudPanel(Panel::LevelComplete, true);
  HudPanel(Panel::MissionCompleteCam, true);
  Invoke("WaitforSceneLoadagain", kEndStep, [this] { WaitforSceneLoadagain(); });
}

void GameManger::WaitforSceneLoaddeer() {
  // AttackCheck holds back only this panel; the step to the results scene is scheduled either way.
  if (!AttackCheck) HudPanel(Panel::MissionFailedDeer, true);
  Invoke("WaitforSceneLoadagain", kEndStep, [this] { WaitforSceneLoadagain(); });
}

void GameManger::WaitforSceneLoadagain() {
  // The banner was shown by Start and is taken down before the scene that asked for it goes away.
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_GamePlay_Banner_Ad();
  SceneManager::LoadScene("Gameover");
}

// ---------------------------------------------------------------- offers

void GameManger::ShowPanelAfterTime() {
  // The call repeats, so it has to pass over a finished level and an offer that is still open.
  if (gameComplete || Showing(FreecashPanel) || Showing(TryGunPanel)) return;
  if (Random::RangeInclusive(0, 1) == 0) SetActive(FreecashPanel.get(), true);
  else SetActive(TryGunPanel.get(), true);
  // The game stands still behind the offer. TryGunCallBack, FreeCoinCallBack and NoThanksClicked
  // each set the scale back to 1.
  Time::SetTimeScale(0);
}

void GameManger::TryGunCall() {
  PlayerPrefs::SetInt(keys::kTryGunVid, 1);
  // The callback holds a Ref and not a bare this, since the scene may have changed by the time the
  // video ends; get() then gives null and nothing is called.
  if (RemoteValues::Instance)
    RemoteValues::Instance->TryCarVideo_Rewarded_Ad([self = Ref<GameManger>(this)] {
      if (GameManger* live = self.get()) live->TryGunCallBack();
    });
}

void GameManger::TryGunCallBack() {
  Time::SetTimeScale(1);
  // Every gun is put away, not just the stored one, because an earlier trial may have left a
  // different gun out.
  for (int i = 0; i < GunCount(); ++i) {
    SetActive(At(Sniper, i), false);
    SetActive(At(Bolt, i), false);
  }
  if (GunCount() == 0) {
    Log::Error("GameManger: no guns to try");
  } else {
    const int own = CurrentGun();
    int g = Random::RangeInclusive(0, GunCount() - 1);
    // This makes the player's own gun rare but not impossible: with 4 guns and even draws it comes
    // up 1 time in 16. With a single gun the second draw is that gun again, where a loop would
    // never end.
    if (g == own) g = Random::RangeInclusive(0, GunCount() - 1);  // one more draw, used whatever it is
    // The pick is not written to WeaponNo, so CurrentGun still answers the stored gun during the
    // trial.
    ArmGun(g);
  }
  if (Showing(TryGunPanel)) TryGunPanel->SetActive(false);
}

void GameManger::FreeCoinCall() {
  PlayerPrefs::SetInt(keys::kFreeCashVid, 1);
  if (RemoteValues::Instance)
    RemoteValues::Instance->Show_Direct_Rewarded_Video([self = Ref<GameManger>(this)] {
      if (GameManger* live = self.get()) live->FreeCoinCallBack();
    });
}

void GameManger::FreeCoinCallBack() {
  Time::SetTimeScale(1);
  // The addition saturates, so a balance near the top of the int range stays there and does not
  // wrap to a negative one.
  PlayerPrefs::AddIntSaturating(keys::kCoins, kFreeCoins);
  if (Showing(FreecashPanel)) FreecashPanel->SetActive(false);
  SetActive(Coins.get(), true);
}

// Undoes the stop that ShowPanelAfterTime made.
void GameManger::NoThanksClicked() { Time::SetTimeScale(1); }

// ---------------------------------------------------------------- gun switch

// The gun list is a ring: past the last gun comes the first, before the first the last.
void GameManger::NextGun() {
  // An empty list has to leave here, since the remainder by 0 below is undefined. With 3 guns,
  // index 2 goes on to (2 + 1) % 3 = 0.
  if (GunCount() == 0) {
    Log::Error("GameManger: no guns to switch to");
    return;
  }
  PlayerPrefs::SetInt(keys::kWeaponNo, (CurrentGun() + 1) % GunCount());
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_GamePlay_Banner_Ad();
  SceneManager::LoadScene("Gameplay");
}

void GameManger::PreviousGun() {
  if (GunCount() == 0) {
    Log::Error("GameManger: no guns to switch to");
    return;
  }
  // Adding GunCount() - 1 steps back by one without a negative value, whose remainder would be
  // negative in C++: with 3 guns, index 0 gives (0 + 2) % 3 = 2.
  PlayerPrefs::SetInt(keys::kWeaponNo, (CurrentGun() + GunCount() - 1) % GunCount());
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_GamePlay_Banner_Ad();
  SceneManager::LoadScene("Gameplay");
}

// ---------------------------------------------------------------- HUD, shot logic and gun kit

// Everything below reaches the HUD through UI_Manager::instance; a level without a HUD (tests, a bare
// scene) simply shows nothing.
Text* GameManger::HudCounterText(Counter counter) const {
  UI_Manager* hud = UI_Manager::instance;
  if (!hud) return nullptr;
  switch (counter) {
    case Counter::Akill: return hud->Akill.get();
    case Counter::LungsShot: return hud->LungsShot.get();
    case Counter::HeartShot: return hud->HeartShot.get();
    case Counter::HeadShot: return hud->HeadShot.get();
    case Counter::OtherDeer: return hud->otherDeer.get();
  }
  // Reached only by a value outside the listed counters; the switch has no default, so a compiler
  // can warn when a new counter is not handled.
  return nullptr;
}

void GameManger::HudCounter(Counter counter, const std::string& text) {
  if (Text* t = HudCounterText(counter)) t->text = text;
}

void GameManger::HudCounterHolder(Counter counter, bool show) {
  Text* t = HudCounterText(counter);
  // Switches the text's parent, so whatever else sits under that holder appears and disappears
  // with the number. A text without a parent is left as it is.
  if (t && t->transform().parent()) t->transform().parent()->gameObject().SetActive(show);
}

void GameManger::HudPanel(Panel panel, bool show) {
  UI_Manager* hud = UI_Manager::instance;
  if (!hud) return;
  switch (panel) {
    case Panel::LevelComplete: SetActive(hud->levelcomplete.get(), show); break;
    case Panel::MissionCompleteCam: SetActive(hud->MissionCompleteCam.get(), show); break;
    case Panel::MissionFailedDeer: SetActive(hud->MissionFailedDeer.get(), show); break;
    case Panel::DeerInOther: SetActive(hud->deerInotherObj.get(), show); break;
  }
}

void GameManger::HudHideControls() {
  if (UI_Manager::instance && UI_Manager::instance->ControlsPanel)
    UI_Manager::instance->ControlsPanel->gameObject().SetActive(false);
}

void GameManger::HudTypeInstruction(const std::string& story) {
  if (!UI_Manager::instance || !UI_Manager::instance->LevelInstruction) return;
  GameObject& holder = UI_Manager::instance->LevelInstruction->gameObject();
  // Only the typewriter's story is set, not the text component. A level without an entry in
  // LevelInfo passes an empty story.
  if (auto* writer = holder.GetComponent<UITextTypeWriter2>()) writer->story = story;
  else Log::Warning("GameManger: the instruction text has no typewriter");
}

void GameManger::HudGunSounds(const std::string& bolt, const std::string& shot) {
  if (!UI_Manager::instance || !UI_Manager::instance->gun) return;
  UI_Manager::instance->gun->boltSound = bolt;
  UI_Manager::instance->gun->shotSound = shot;
}

// A gun model that is itself one of the kit's guns (as in the level scene, one per gun with its own
// damage, fire rate and zoom list) is taken out in the player's hands and becomes the HUD's gun, so the
// gun that shows is the one that fires, zooms and gets the sounds. Otherwise the hands kept their first
// gun out: it fired whatever gun was chosen, and nothing fired once a trial gun had put it away.
void GameManger::KitTakeOut(GameObject* model) {
  // The model has to be a Gun itself; one that merely holds a Gun among its children counts as
  // bare.
  Gun* gun = model ? model->GetComponent<Gun>() : nullptr;
  if (!gun) return;  // a bare model: the kit's one gun stays the HUD's gun
  if (GunHandler* hands = model->GetComponentInParent<GunHandler>()) {
    const auto held =
        std::find_if(hands->guns.begin(), hands->guns.end(), [gun](const Ref<Gun>& g) { return g.get() == gun; });
    // The distance from the start of the list is the index SwitchTo takes: the third gun gives 2.
    // A gun that is not in the list is reported but still becomes the HUD's gun below.
    if (held != hands->guns.end()) hands->SwitchTo(static_cast<int>(held - hands->guns.begin()));
    else Log::Warning("GameManger: gun '{}' is not in the player's hands", model->name());
  }
  if (UI_Manager::instance) UI_Manager::instance->gun = gun;
}

void GameManger::ShotPoints(GameObject* spawnPoint, GameObject* muzzle) {
  if (!RayCasthit::instance) return;
  // Nulls are stored too, so a gun without its own points does not keep those of the gun before
  // it.
  RayCasthit::instance->SpawnPoint = spawnPoint;
  RayCasthit::instance->GunMuzzle = muzzle;
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(GameManger) {
  // Instance receives the address of the static pointer, not its present value. SpecialShotHit
  // goes through a getter that returns a copy, so changing the returned list leaves the level's
  // rules as they are.
  r.Instance(&GameManger::instance)
      .Field("PlayerFirstShot", &GameManger::PlayerFirstShot)
      .Field("Sniper", &GameManger::Sniper)
      .Field("Bolt", &GameManger::Bolt)
      .Field("BoltSound", &GameManger::BoltSound)
      .Field("ShotSound", &GameManger::ShotSound)
      .Field("MuzzlePoint", &GameManger::MuzzlePoint)
      .Field("BulletPos", &GameManger::BulletPos)
      .Field("Levels", &GameManger::Levels)
      .Field("LevelInfo", &GameManger::LevelInfo)
      .Property("SpecialShotHit", [](GameManger& g) { return g.SpecialShotHit; })
      .Field("AnimalKillNo", &GameManger::AnimalKillNo)
      .Field("TotalAnimalInLevel", &GameManger::TotalAnimalInLevel)
      .Field("AnimalKillLungsNo", &GameManger::AnimalKillLungsNo)
      .Field("AnimalKillHeadNo", &GameManger::AnimalKillHeadNo)
      .Field("AnimalKillHeartNo", &GameManger::AnimalKillHeartNo)
      .Field("DeerinOtherLevelNo", &GameManger::DeerinOtherLevelNo)
      .Field("Player", &GameManger::Player)
      .Field("PlayerPos", &GameManger::PlayerPos)
      .Field("StartingCam", &GameManger::StartingCam)
      .Field("PlayerCam", &GameManger::PlayerCam)
      .Field("KillAnimalNo", &GameManger::KillAnimalNo)
      .Field("LungsKill", &GameManger::LungsKill)
      .Field("HeadKill", &GameManger::HeadKill)
      .Field("HearKill", &GameManger::HearKill)
      .Field("RunAwayAnimal", &GameManger::RunAwayAnimal)
      .Field("Attackshoot", &GameManger::Attackshoot)
      .Field("CurrentLevelNew", &GameManger::CurrentLevelNew)
      .Field("SpecialShotTxt", &GameManger::SpecialShotTxt)
      .Field("DeerKillInOther", &GameManger::DeerKillInOther)
      .Field("Terrain", &GameManger::Terrain)
      .Field("GameOverTimeCheck", &GameManger::GameOverTimeCheck)
      .Field("FreecashPanel", &GameManger::FreecashPanel)
      .Field("TryGunPanel", &GameManger::TryGunPanel)
      .Field("Coins", &GameManger::Coins)
      .Field("gameComplete", &GameManger::gameComplete)
      .Field("AnimalRunShot", &GameManger::AnimalRunShot)
      .Field("LevelCom", &GameManger::LevelCom)
      .Field("EndShotSpcieal", &GameManger::EndShotSpcieal)
      .Field("AttackCheck", &GameManger::AttackCheck)
      .Field("killA", &GameManger::killA)
      .Op("AnimalKill", &GameManger::AnimalKill)
      .Op("RunAwayAnimalFunc", &GameManger::RunAwayAnimalFunc)
      .Op("MissionComplete", &GameManger::MissionComplete)
      .Op("MissionFailed", &GameManger::MissionFailed)
      .Op("ShowPanelAfterTime", &GameManger::ShowPanelAfterTime)
      .Op("TryGunCall", &GameManger::TryGunCall)
      .Op("TryGunCallBack", &GameManger::TryGunCallBack)
      .Op("FreeCoinCall", &GameManger::FreeCoinCall)
      .Op("FreeCoinCallBack", &GameManger::FreeCoinCallBack)
      .Op("NoThanksClicked", &GameManger::NoThanksClicked)
      .Op("NextGun", &GameManger::NextGun)
      .Op("PreviousGun", &GameManger::PreviousGun)
      .Op("WaitforSceneLoad", &GameManger::WaitforSceneLoad)
      .Op("WaitforSceneLoaddeer", &GameManger::WaitforSceneLoaddeer)
      .Op("WaitforSceneLoadagain", &GameManger::WaitforSceneLoadagain)
      .Op("CurrentLevel", &GameManger::CurrentLevel)
      .Op("CurrentGun", &GameManger::CurrentGun);
}

}  // namespace hunt
