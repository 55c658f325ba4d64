#pragma once
// The mode selection panel: mode 0's button with its progress ("UnlockLevel" x 10 percent, shown as
// "40 %" and as a bar), refreshed whenever the panel is shown. The unlock-all packs store 50 levels, so
// the progress is shown at most full (100 %).
//
// One live instance: the first to wake is `instance`, a later one destroys itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Image;
class Text;

class ModeSelectionNew : public Component {
  HUNT_COMPONENT(ModeSelectionNew)

 public:
  void Awake() override;     // instance, or self-destruction
  void OnEnable() override;  // ModeStatusCheck, ModeProgressCheck
  void OnDestroy() override;

  // A mode button: the shared mode selection (Menu_Manager::ModeSelected's steps).
  void ModeSelected(int ModeNum);
  // The displayed counter: UnlockedLevel = "UnlockLevel".
  void ModeStatusCheck();
  // Mode 0's progress text and bar.
  void ModeProgressCheck();

  // ---- Fields, in the design's order ----
  static ModeSelectionNew* instance;
  Ref<GameObject> Mode0;                // mode 0's button
  int Mode0Progess = 0;                 // [percent, 0..100]
  Ref<Text> Mode0ProgressBarPercent;    // "40 %"
  Ref<Image> Mode0ProgressBar;          // fill 0..1
  int UnlockedLevel = 0;
};

}  // namespace hunt
