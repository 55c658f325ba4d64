#include "scenes/MenuShopPanels.h"

#include <array>
#include <string>

#include "menus/GunUnlockFunction.h"
#include "menus/RateUs.h"
#include "menus/Setting.h"
#include "menus/SettingGamePlay.h"
#include "menus/Shop.h"
#include "platform/app/QualitySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hunt::kit {

namespace {

struct ShopItemLayout {
  const char* op;
  const char* name;   // what the button says
  const char* price;  // the store's price as the player sees it
};

constexpr std::array<ShopItemLayout, 7> kShopItems{{
    {"CoinPack1", "10000 Coins", "$0.99"},
    {"CoinPack2", "30000 Coins", "$1.99"},
    {"CoinPack3", "45000 Coins", "$2.99"},
    {"RemoveAds", "Remove Ads", "$1.99"},
    {"UnlockAllGuns", "Unlock All Guns", "$3.99"},
    {"UnlockAllLevels", "Unlock All Levels", "$3.99"},
    {"UnlockCompleteGame", "Unlock Everything", "$6.99"},
}};

constexpr float kSensitivityMin = 1;
constexpr float kSensitivityMax = 10;
constexpr int kStars = 5;

Slider& MakeSlider(Scene& scene, const std::string& name, GameObject& parent, Component& target, const char* op) {
  Slider& slider = Make(scene, name, &parent).AddComponent<Slider>();
  slider.onValueChanged.AddPersistentListener(target, op);
  return slider;
}

// The panel's controls under the hidden "SettingPanel" of `holder`, wired to `panel` [the panel].
GameObject& LayOutSettings(Scene& scene, GameObject& holder, Setting& panel) {
  GameObject& window = Make(scene, "SettingPanel", &holder, false);
  panel.SoundOff = &MakeButton(scene, "SoundOff", window, &panel, "SoundOFFFunc").gameObject();
  panel.SoundOn = &MakeButton(scene, "SoundOn", window, &panel, "SoundOnFunc").gameObject();
  panel.MusicOff = &MakeButton(scene, "MusicOff", window, &panel, "MusicOffFunc").gameObject();
  panel.MusicOn = &MakeButton(scene, "MusicOn", window, &panel, "MusicOnFunc").gameObject();

  Slider& sensitivity = MakeSlider(scene, "SensitivitySlider", window, panel, "SensitivityFunc");
  sensitivity.SetMinValue(kSensitivityMin);
  sensitivity.SetMaxValue(kSensitivityMax);
  panel.Sensitivity = &sensitivity;
  Slider& quality = MakeSlider(scene, "QualitySlider", window, panel, "GameQualityFunc");
  quality.SetWholeNumbers(true);
  quality.SetMinValue(0);
  quality.SetMaxValue(static_cast<float>(QualitySettings::names().size()) - 1);
  panel.GameQuality = &quality;

  panel.Coins = &MakeText(scene, "SettingCoins", window);
  ShowsOnTap(MakeButton(scene, "SettingSaveBtn", window, &panel, "Save"), window, false);
  ShowsOnTap(MakeButton(scene, "SettingCancelBtn", window, &panel, "Cancel"), window, false);
  MakeButton(scene, "MoreGameBtn", window, &panel, "MoreGameBtn");
  MakeButton(scene, "RateUSBtn", window, &panel, "RateUSBtn");
  MakeButton(scene, "PrivacyPolicyBtn", window, &panel, "PrivacyPolicyBtn");
  return window;
}

}  // namespace

Shop& MakeShopPanel(Scene& scene, GameObject& parent) {
  GameObject& window = Make(scene, "ShopPanel", &parent, false);
  Shop& shop = window.AddComponent<Shop>();
  shop.Coins = &MakeText(scene, "ShopCoins", window);
  for (const ShopItemLayout& item : kShopItems) {
    Button& button = MakeButton(scene, item.op, window, &shop, item.op);
    MakeText(scene, "Name", button.gameObject(), item.name);
    MakeText(scene, "Price", button.gameObject(), item.price);
  }
  ShowsOnTap(MakeButton(scene, "ShopCloseBtn", window), window, false);
  return shop;
}

Setting& MakeSettingPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "Setting", &parent);
  Setting& panel = holder.AddComponent<Setting>();
  LayOutSettings(scene, holder, panel);
  return panel;
}

SettingGamePlay& MakeGameplaySettingPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "Setting", &parent);
  SettingGamePlay& panel = holder.AddComponent<SettingGamePlay>();
  panel.CoinsShop = &MakeText(scene, "SettingShopCoins", LayOutSettings(scene, holder, panel));
  return panel;
}

GameObject& SettingWindow(Setting& panel) { return panel.transform().GetChild(0)->gameObject(); }

RateUs& MakeRateUsPopup(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "RateUs", &parent);
  RateUs& popup = holder.AddComponent<RateUs>();
  popup.star = "star_empty";
  popup.FilledStar = "star_filled";
  GameObject& window = Make(scene, "RateUsPanel", &holder, false);
  popup.MainPanel = &window;
  for (int n = 1; n <= kStars; ++n) {
    Button& star = MakeButton(scene, "Star" + std::to_string(n), window);
    OnTap(star, popup, "Rate", n);
    popup.Stars.emplace_back(star.gameObject().GetComponent<Image>());
  }
  popup.SubmitButton = &MakeButton(scene, "RateSubmitBtn", window, &popup, "Submit").gameObject();
  popup.ThanksButton = &MakeButton(scene, "RateThanksBtn", window, &popup, "Thanks").gameObject();
  popup.ThanksButton->SetActive(false);
  MakeButton(scene, "RateCloseBtn", window, &popup, "Close");
  return popup;
}

GunUnlockFunction& MakeGunUnlockPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "GunUnlockFunction", &parent);
  GunUnlockFunction& offer = holder.AddComponent<GunUnlockFunction>();
  GameObject& window = Make(scene, "GunUnlockPanel", &holder, false);
  MakeButton(scene, "GunUnlockWatchBtn", window, &offer, "WatchVideoToUnlock");
  ShowsOnTap(MakeButton(scene, "GunUnlockNoThanksBtn", window, &offer, "NoThanksGunUnlock"), window, false);
  ShowsOnTap(MakeButton(scene, "GunUnlockBackBtn", window, &offer, "BackFromVideoReward"), window, false);
  return offer;
}

}  // namespace hunt::kit
