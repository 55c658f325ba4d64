#pragma once
// The level list of the chosen mode: ten buttons, locked, open or newest, built from the mode's counter
// each time the panel is shown; starting a level; and two rewarded-video extras, unlocking the next
// level and trying a locked level once.
//
// A counter u means levels 0..u-1 are done and level u is the newest open one. The first visit of the
// list of mode 1..3 ("Checking"+m still 0) shows the counter as 0.
//
// One live instance: the first to wake is `instance`, a later one destroys itself. Scene changes go
// through LoadingManager::instance when there is one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Button;
class Scrollbar;

class LevelSelectionNew : public Component {
  HUNT_COMPONENT(LevelSelectionNew)

 public:
  void Awake() override;     // instance, or self-destruction
  void OnEnable() override;  // the panel-shown steps
  void OnDestroy() override;

  // ---- Level buttons and the menu ----
  // Starts mode-local level `levelNum` of the shown mode (a level button).
  void SelectLevel(int levelNum);
  // The same without the level list: the main menu's first Play.
  void DirectLevel(int levelNum);
  // Unlock the next level by video [nothing without internet reachability].
  void SkipLevelBefore();
  void SkipLevelAfter();  // the reward
  // Play locked level `LevelNum` once, by video [nothing without internet reachability].
  void TryLevelBefore(int LevelNum);
  void TryLevelAfter();  // the reward
  // Marks the buttons from UnlockedLevel.
  void LevelStatusCheckModeWise();
  // Every button locked, marks hidden, pulse off, not clickable.
  void ResetLevels();
  // Moves the scroll bar to ScrollerValue (0 when that is 0.2 or less).
  void setValue();

  // ---- Fields, in the design's order ----
  static LevelSelectionNew* instance;
  int modeNumberSelected = 0;
  int UnlockedLevel = 0;
  std::string UnLocked;     // sprite of a done level
  std::string NewUnlocked;  // sprite of the newest level
  std::string Locked;       // sprite of a locked level
  // Index = mode-local level. Children: 0 the newest mark, 2 the lock, 3 and 4 further marks.
  std::vector<Ref<Button>> Levels;
  // The pulse on each button, switched on for the newest level; any component [entries may be null].
  std::vector<Ref<Component>> LevelPulse;
  Ref<Scrollbar> Scroller;
  float ScrollerValue = 0;  // [0..1]
  Ref<GameObject> Loading;
  int tryLevelNum = 0;

 private:
  // The panel-shown steps: counter, reset, scroll position 0.02 s later, marks.
  void ShowPanel();
  // Stores the chosen level and the level index, as both level starts do [returns "LevelNo"].
  int StoreLevel(int levelNum);
  void LoadGameplay();

  int tryLevelLocal_ = 0;  // the try level within its mode, so a repeated reward plays the same level
};

}  // namespace hunt
