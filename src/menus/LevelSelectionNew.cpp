/*
 * Rebuilds the level buttons from stored values on each showing: ShowPanel reads the mode and its
 * unlock counter from PlayerPrefs, locks the whole list and then opens what the counter covers. A
 * level start writes its choice to PlayerPrefs first and then requests the Gameplay scene. Each
 * video extra is split in two, a Before half that stores a mark and requests the ad, and an After
 * half that runs as the reward. modeNumberSelected and UnlockedLevel are as fresh as the last
 * ShowPanel, so code that changes a counter has to call it again.
 */
#include "menus/LevelSelectionNew.h"

#include "ads/RemoteValues.h"
#include "menus/LoadingManager.h"
#include "platform/app/Application.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "progress/Keys.h"
#include "progress/Progress.h"

namespace hunt {

LevelSelectionNew* LevelSelectionNew::instance = nullptr;

namespace {

constexpr float kScrollDelay = 0.02f;      // [s of game time] after the panel is shown
constexpr float kScrollThreshold = 0.2f;   // positions up to this stay at the top
// Child 1 of a level button is left as the scene has it; nothing here touches it.
constexpr int kNewestMark = 0, kLock = 2, kMarkA = 3, kMarkB = 4;  // children of a level button

bool Reachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// The level index of mode-local level `level` in mode `mode`: modes 1..3 add ten a mode.
int LevelIndex(int mode, int level) {
  // Mode 2, level 3 gives 23; in mode 0, or with a mode out of range, the local level already is
  // the index.
  return mode >= 1 && mode < progress::kModeCount ? progress::GlobalLevelIndex(mode, level) : level;
}

void ShowChild(Button& button, int index, bool shown) {
  // A button without a child at this index is passed over, so buttons may have fewer marks than
  // the full set.
  if (Transform* child = button.transform().GetChild(index)) child->gameObject().SetActive(shown);
}

void SetPicture(Button& button, const std::string& sprite) {
  if (Image* picture = button.gameObject().GetComponent<Image>()) picture->sprite = sprite;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void LevelSelectionNew::Awake() {
  // The duplicate leaves before it touches `instance`, and the comparison in OnDestroy then keeps
  // its removal from clearing the survivor's pointer.
  if (instance && instance != this) {
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void LevelSelectionNew::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelSelectionNew::OnEnable() { ShowPanel(); }

// ---------------------------------------------------------------- the list

void LevelSelectionNew::ShowPanel() {
  modeNumberSelected = PlayerPrefs::GetInt(keys::kModeNumber);
  // This value stays in use for a mode outside 0..3; mode 0 replaces it below with its own key.
  UnlockedLevel = PlayerPrefs::GetInt(keys::UnlockLevel(modeNumberSelected));
  // Has to run before the marks are set: a level that was newest and is now done would otherwise
  // keep its newest mark and its pulse, which LevelStatusCheckModeWise does not take away.
  ResetLevels();
  bool scrolls = true;
  if (modeNumberSelected == 0) {
    UnlockedLevel = PlayerPrefs::GetInt(keys::kUnlockLevel);
  } else if (modeNumberSelected < progress::kModeCount && modeNumberSelected > 0) {
    const std::string firstVisit = keys::Checking(modeNumberSelected);
    // The stored counter is untouched, so the zero lasts for one showing. With 4 stored, the first
    // visit opens level 0 alone and the next one opens levels 0 to 4.
    if (PlayerPrefs::GetInt(firstVisit) == 0) {
      PlayerPrefs::SetInt(firstVisit, 1);
      UnlockedLevel = 0;
    }
  } else {
    scrolls = false;
  }
  // Counter 3 of ten levels gives 4 / 10 = 0.4. An empty list is skipped, which avoids a division
  // by zero, and ScrollerValue then keeps its earlier value.
  if (scrolls && !Levels.empty())
    ScrollerValue = static_cast<float>(UnlockedLevel + 1) / static_cast<float>(Levels.size());
  Invoke("setValue", kScrollDelay);
  LevelStatusCheckModeWise();
}

void LevelSelectionNew::ResetLevels() {
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    if (Button* button = Levels[i].get()) {
      SetPicture(*button, Locked);
      ShowChild(*button, kNewestMark, false);
      ShowChild(*button, kLock, true);
      ShowChild(*button, kMarkA, false);
      ShowChild(*button, kMarkB, false);
      button->interactable = false;
    }
    // The pulse is handled outside the button test, so it is switched off even where the button
    // entry is null; LevelPulse may also be shorter than Levels.
    if (i < LevelPulse.size()) {
      if (Component* pulse = LevelPulse[i].get()) pulse->SetEnabled(false);
    }
  }
}

// With UnlockedLevel 3, buttons 0 to 2 are done, 3 is the newest and the rest are locked. With 10
// and ten buttons all are done and none is marked newest.
void LevelSelectionNew::LevelStatusCheckModeWise() {
  for (std::size_t n = 0; n < Levels.size(); ++n) {
    Button* button = Levels[n].get();
    if (!button) continue;
    const int i = static_cast<int>(n);
    if (i < UnlockedLevel) {
      SetPicture(*button, UnLocked);
      ShowChild(*button, kLock, false);
      button->interactable = true;
    } else if (i == UnlockedLevel) {
      ShowChild(*button, kNewestMark, true);
      ShowChild(*button, kLock, false);
      SetPicture(*button, NewUnlocked);
      if (n < LevelPulse.size()) {
        if (Component* pulse = LevelPulse[n].get()) pulse->SetEnabled(true);
      }
      button->interactable = true;
    } else {
      // The lock child is not shown here; that relies on ResetLevels having run before.
      SetPicture(*button, Locked);
      button->interactable = false;
    }
  }
}

void LevelSelectionNew::setValue() {
  // Counter 1 of ten levels gives 0.2, which is not above the threshold, so the bar goes to 0;
  // counter 2 gives 0.3 and moves it.
  if (Scrollbar* bar = Scroller.get()) bar->SetValue(ScrollerValue > kScrollThreshold ? ScrollerValue : 0);
}

// ---------------------------------------------------------------- starting a level

int LevelSelectionNew::StoreLevel(int levelNum) {
  // A level started the normal way is not a try, whatever an unfinished try video left behind.
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 0);
  // Two forms of the same level are kept: zero-based here, one-based in the next key.
  PlayerPrefs::SetInt(keys::ModeCurrentLevel(modeNumberSelected), levelNum);
  PlayerPrefs::SetInt(keys::kLevelNumberSelectedString, levelNum + 1);
  Time::SetTimeScale(1);
  // The mode is read from the store and not from modeNumberSelected, because DirectLevel can run
  // before the panel has been shown in this scene.
  const int level = LevelIndex(PlayerPrefs::GetInt(keys::kModeNumber), levelNum);
  PlayerPrefs::SetInt(keys::kLevelNo, level);
  return level;
}

void LevelSelectionNew::LoadGameplay() {
  // The overlay goes up whether or not a loader exists; without one no scene change follows.
  // "MainMenu" is the scene the loader returns to if the load is cancelled.
  if (GameObject* overlay = Loading.get()) overlay->SetActive(true);
  if (LoadingManager* loader = LoadingManager::instance) loader->LoadLevel("Gameplay", "MainMenu");
}

void LevelSelectionNew::SelectLevel(int levelNum) {
  const int level = StoreLevel(levelNum);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_LevelSelection_Banner_Ad();
    // The log counts levels from 1 across the modes: level 4 of mode 1 has index 14 and is logged
    // as 15.
    rv->LogModeNSelectedLevel(PlayerPrefs::GetString(keys::kModeNameString), level + 1);
    rv->LevelSelection_Interstitial_Ad();
  }
  LoadGameplay();
}

// Asks for no interstitial itself, since MainMenuPlay requests one right after this call.
void LevelSelectionNew::DirectLevel(int levelNum) {
  const int level = StoreLevel(levelNum);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_MainMenuScreen_Banner_Ad();
    rv->LogModeNSelectedLevel(PlayerPrefs::GetString(keys::kModeNameString), level + 1);
  }
  LoadGameplay();
}

// ---------------------------------------------------------------- video extras

void LevelSelectionNew::SkipLevelBefore() {
  if (!Reachable()) return;
  // Stored before the ad is requested, so the mark is already there when a reward comes in.
  PlayerPrefs::SetInt(keys::kLevelVideoWatched, 1);
  if (RemoteValues* rv = RemoteValues::Instance) {
    // The callback holds a Ref and not a bare `this`, because the list may be destroyed while the
    // video plays; the reward then does nothing here.
    rv->UnlockMission_Rewarded_Ad([self = Ref<LevelSelectionNew>(this)] {
      if (LevelSelectionNew* list = self.get()) list->SkipLevelAfter();
    });
  }
}

// Raises the counter of the shown mode and redraws. With 3 stored it becomes 4, so level 3 turns
// done and level 4 the newest. An unknown mode changes no counter.
void LevelSelectionNew::SkipLevelAfter() {
  if (modeNumberSelected == 0) {
    PlayerPrefs::AddIntSaturating(keys::kUnlockLevel, 1);
  } else if (modeNumberSelected > 0 && modeNumberSelected < progress::kModeCount) {
    PlayerPrefs::AddIntSaturating(keys::UnlockLevel(modeNumberSelected), 1);
  }
  ShowPanel();
}

void LevelSelectionNew::TryLevelBefore(int LevelNum) {
  if (!Reachable()) return;
  PlayerPrefs::SetInt(keys::kTryLevelVideoWatched, 1);
  // StoreLevel clears this mark on a normal start, which is how the two kinds of start are told
  // apart.
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 1);
  tryLevelNum = LevelNum;
  tryLevelLocal_ = LevelNum;
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->UnlockMission_Rewarded_Ad([self = Ref<LevelSelectionNew>(this)] {
      if (LevelSelectionNew* list = self.get()) list->TryLevelAfter();
    });
  }
}

void LevelSelectionNew::TryLevelAfter() {
  Time::SetTimeScale(1);
  if (RemoteValues* rv = RemoteValues::Instance)
    rv->LogModeNSelectedLevel(PlayerPrefs::GetString(keys::kModeNameString), tryLevelLocal_);
  // Computed from the level within its mode each time: the reward may arrive twice (the video's own
  // callback and the reward router), and must start the same level both times.
  tryLevelNum = LevelIndex(PlayerPrefs::GetInt(keys::kModeNumber), tryLevelLocal_);
  // Written directly and not through StoreLevel, which would clear the try mark and overwrite the
  // mode's current level.
  PlayerPrefs::SetInt(keys::kLevelNo, tryLevelNum);
  LoadGameplay();
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(LevelSelectionNew) {
  // ShowPanel's Invoke names setValue by the string registered here, so the two have to change
  // together.
  r.Instance(&LevelSelectionNew::instance)
      .Field("modeNumberSelected", &LevelSelectionNew::modeNumberSelected)
      .Field("UnlockedLevel", &LevelSelectionNew::UnlockedLevel)
      .Field("UnLocked", &LevelSelectionNew::UnLocked)
      .Field("NewUnlocked", &LevelSelectionNew::NewUnlocked)
      .Field("Locked", &LevelSelectionNew::Locked)
      .Field("Levels", &LevelSelectionNew::Levels)
      .Field("LevelPulse", &LevelSelectionNew::LevelPulse)
      .Field("Scroller", &LevelSelectionNew::Scroller)
      .Field("ScrollerValue", &LevelSelectionNew::ScrollerValue)
      .Field("Loading", &LevelSelectionNew::Loading)
      .Field("tryLevelNum", &LevelSelectionNew::tryLevelNum)
      .Op("SelectLevel", &LevelSelectionNew::SelectLevel)
      .Op("DirectLevel", &LevelSelectionNew::DirectLevel)
      .Op("SkipLevelBefore", &LevelSelectionNew::SkipLevelBefore)
      .Op("SkipLevelAfter", &LevelSelectionNew::SkipLevelAfter)
      .Op("TryLevelBefore", &LevelSelectionNew::TryLevelBefore)
      .Op("TryLevelAfter", &LevelSelectionNew::TryLevelAfter)
      .Op("LevelStatusCheckModeWise", &LevelSelectionNew::LevelStatusCheckModeWise)
      .Op("ResetLevels", &LevelSelectionNew::ResetLevels)
      .Op("setValue", &LevelSelectionNew::setValue);
}

}  // namespace hunt
