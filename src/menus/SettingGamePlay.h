#pragma once
// The level scene's settings panel, opened from the pause menu: the main menu's panel (Setting) with the
// level scene's own music and click sources and a second balance text, the shop's.
#include "menus/Setting.h"

namespace hunt {

class SettingGamePlay : public Setting {
  HUNT_COMPONENT(SettingGamePlay)

 public:
  void RemapRefs(const CloneMap& map) override;

  Ref<Text> CoinsShop;  // the second balance

 protected:
  void ShowBalance() override;
};

}  // namespace hunt
