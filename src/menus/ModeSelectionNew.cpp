/*
 * Turns the stored unlock counter into the percentage text and the bar of the mode panel. OnEnable
 * reads the store afresh through ModeStatusCheck and ModeProgressCheck, so progress made while the
 * panel was hidden appears without a notification. The two checks read the counter separately, so
 * neither relies on the other having run first.
 */
#include "menus/ModeSelectionNew.h"

#include <algorithm>
#include <string>

#include "menus/Menu_Manager.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

ModeSelectionNew* ModeSelectionNew::instance = nullptr;

namespace {
constexpr int kPercentPerLevel = 10;
constexpr int kFullPercent = 100;
}  // namespace

void ModeSelectionNew::Awake() {
  // Returning before the assignment leaves the first panel registered; what is destroyed is the
  // whole game object, not just this component.
  if (instance && instance != this) {
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void ModeSelectionNew::OnDestroy() {
  // A duplicate destroyed by Awake also ends here, and the comparison keeps it from clearing the
  // first panel's pointer.
  if (instance == this) instance = nullptr;
}

void ModeSelectionNew::OnEnable() {
  ModeStatusCheck();
  ModeProgressCheck();
}

void ModeSelectionNew::ModeSelected(int ModeNum) { Menu_Manager::SelectMode(ModeNum); }

void ModeSelectionNew::ModeStatusCheck() { UnlockedLevel = PlayerPrefs::GetInt(keys::kUnlockLevel); }

void ModeSelectionNew::ModeProgressCheck() {
  // Ten levels make the mode; the packs that unlock every level store 50, which still reads as full.
  const long long percent = static_cast<long long>(PlayerPrefs::GetInt(keys::kUnlockLevel)) * kPercentPerLevel;
  // The product is taken in long long so that a huge counter cannot overflow before the clamp: 4
  // levels give 40, 50 levels give 500 and are cut to 100, a negative counter gives 0.
  Mode0Progess = static_cast<int>(std::clamp<long long>(percent, 0, kFullPercent));
  if (Text* text = Mode0ProgressBarPercent.get()) text->text = std::to_string(Mode0Progess) + " %";
  // The cast comes before the division because integer division would turn 40 / 100 into 0 instead
  // of a fill of 0.4.
  if (Image* bar = Mode0ProgressBar.get()) bar->SetFillAmount(static_cast<float>(Mode0Progess) / kFullPercent);
}

HUNT_REFLECT(ModeSelectionNew) {
  r.Instance(&ModeSelectionNew::instance)
      .Field("Mode0", &ModeSelectionNew::Mode0)
      .Field("Mode0Progess", &ModeSelectionNew::Mode0Progess)
      .Field("Mode0ProgressBarPercent", &ModeSelectionNew::Mode0ProgressBarPercent)
      .Field("Mode0ProgressBar", &ModeSelectionNew::Mode0ProgressBar)
      .Field("UnlockedLevel", &ModeSelectionNew::UnlockedLevel)
      .Op("ModeSelected", &ModeSelectionNew::ModeSelected)
      .Op("ModeStatusCheck", &ModeSelectionNew::ModeStatusCheck)
      .Op("ModeProgressCheck", &ModeSelectionNew::ModeProgressCheck);
}

}  // namespace hunt
