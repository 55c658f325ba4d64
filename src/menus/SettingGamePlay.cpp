/*
 * Extends the inherited settings panel to a second balance text: each override runs Setting's
 * version first, then does the same for CoinsShop.
 */
#include "menus/SettingGamePlay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

void SettingGamePlay::ShowBalance() {
  Setting::ShowBalance();
  if (Text* coins = CoinsShop.get()) coins->text = std::to_string(PlayerPrefs::GetInt(keys::kCoins));
}

void SettingGamePlay::RemapRefs(const CloneMap& map) {
  Setting::RemapRefs(map);
  CoinsShop.Remap(map);
}

HUNT_REFLECT(SettingGamePlay) {
  // Registers the inherited members first, from the list Setting's own table uses.
  ReflectSettingPanel(r);
  r.Field("CoinsShop", &SettingGamePlay::CoinsShop);
}

}  // namespace hunt
