/*
 * Builds the shop, the settings card, the rating popup and the gun offer as object trees, and ties
 * each to its controller component. Each builder makes a window that starts hidden, hands the
 * controller references to the controls it works with, and names the operations its buttons run.
 * The two settings builders share one layout routine and differ in the controller type and one
 * extra balance text. Order matters throughout: a button is placed before it gets its look,
 * because the look functions read the placed size, and the settings controls must exist before
 * they are looked up by name and arranged.
 */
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
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hunt::kit {

namespace {

struct ShopItemLayout {
  // Serves twice: as the name of the button object and as the Shop operation a tap runs.
  const char* op;
  const char* name;   // what the button says
  const char* price;  // the store's price as the player sees it
};

// The order decides the place on screen: the first four entries fill the top row and the rest the
// bottom row. A new entry also needs the row arithmetic in MakeShopPanel adjusted.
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
// The star offsets in MakeRateUsPopup are counted from star 3 as the middle one, so this number
// and that offset change together.
constexpr int kStars = 5;

// The listener is attached before the slider is returned, so the range calls the callers make
// afterwards act on a slider that is already wired.
Slider& MakeSlider(Scene& scene, const std::string& name, GameObject& parent, Component& target, const char* op) {
  Slider& slider = Make(scene, name, &parent).AddComponent<Slider>();
  slider.onValueChanged.AddPersistentListener(target, op);
  return slider;
}

// A button of a card: placed from the card's top left by its left middle, with a look and a label.
void CardButton(Scene& scene, GameObject& button, Vector2 at, Vector2 size, bool primary, const std::string& label) {
  // Callers measure `at` downwards from the card's top, while canvas y points up, hence the minus.
  // With the left-middle pivot, y is the button's mid-height: at 180 with height 120 it covers 120
  // to 240 below the top.
  Place(button, {0, 1}, {at.x, -at.y}, size, {0, 0.5f});
  if (Button* b = button.GetComponent<Button>()) {
    // The look comes after Place because it takes the corner radius from the placed height.
    if (primary) PrimaryLook(*b, scene, label);
    else SecondaryLook(*b, scene, label);
  }
}
// A row's name at the left of a card, `y` from its top.
void RowName(Scene& scene, GameObject& card, const std::string& name, float y) {
  // The object is named after the text, for example "SOUNDLabel".
  Text& text = MakeText(scene, name + "Label", card, name);
  // Uses the same left-middle pivot as CardButton, so a label and a control given the same y line
  // up on their middles.
  Place(text.gameObject(), {0, 1}, {60, -y}, {380, 80}, {0, 0.5f});
  Style(text, 40, true, TextAnchor::MiddleLeft);
}

// The settings card: sound and music switches, the two sliders, the links, cancel and save.
void SettingsLook(Scene& scene, GameObject& window, Setting& panel) {
  // Rows are spaced 130 apart from 180 down. Card also adds the "Title" child and centres the
  // window, so the window needs no placing of its own.
  Card(scene, window, {1100, 960}, "SETTINGS");
  RowName(scene, window, "SOUND", 180);
  RowName(scene, window, "MUSIC", 310);
  RowName(scene, window, "AIM SPEED", 440);
  RowName(scene, window, "QUALITY", 570);
  // Each pair shows one of its two buttons at a time, in the same place.
  const std::pair<Ref<GameObject>*, const char*> switches[4] = {
      {&panel.SoundOn, "ON"}, {&panel.SoundOff, "OFF"}, {&panel.MusicOn, "ON"}, {&panel.MusicOff, "OFF"}};
  // The first two entries are the sound pair on the row at 180, the last two the music pair at
  // 310. An unset reference is skipped.
  for (int i = 0; i < 4; ++i)
    if (GameObject* b = switches[i].first->get()) CardButton(scene, *b, {700, i < 2 ? 180.0f : 310.0f}, {300, 120}, false, switches[i].second);
  // The slider runs from 460 to 1040 on the 1100 wide card. That leaves 60 free at the right,
  // matching the 60 to the left of the row names, which end at 440.
  if (Slider* s = panel.Sensitivity.get()) Place(s->gameObject(), {0, 1}, {460, -440}, {580, 80}, {0, 0.5f});
  if (Slider* s = panel.GameQuality.get()) Place(s->gameObject(), {0, 1}, {460, -570}, {580, 80}, {0, 0.5f});
  if (Text* coins = panel.Coins.get()) {
    Place(coins->gameObject(), {1, 1}, {-40, -40}, {260, 70});
    Style(*coins, 40, true, TextAnchor::MiddleRight, look::kGold);
  }
  const std::pair<const char*, const char*> links[3] = {{"MoreGameBtn", "MORE GAMES"}, {"RateUSBtn", "RATE US"},
                                                        {"PrivacyPolicyBtn", "PRIVACY"}};
  // These names must match the ones LayOutSettings gives the buttons; a name that isn't found is
  // skipped without a message. The three start at 60, 400 and 740, so the last ends at 1040, in
  // line with the sliders.
  for (int i = 0; i < 3; ++i)
    if (Transform* t = window.transform().Find(links[i].first))
      CardButton(scene, t->gameObject(), {60.0f + 340 * i, 720}, {300, 120}, false, links[i].second);
  // Cancel covers 230 to 530 and Save 570 to 870, which centres the pair on the card with a gap of
  // 40.
  if (Transform* t = window.transform().Find("SettingCancelBtn")) CardButton(scene, t->gameObject(), {230, 870}, {300, 120}, false, "CANCEL");
  if (Transform* t = window.transform().Find("SettingSaveBtn")) CardButton(scene, t->gameObject(), {570, 870}, {300, 120}, true, "SAVE");
}

// The panel's controls under the hidden "SettingPanel" of `holder`, wired to `panel` [the panel].
GameObject& LayOutSettings(Scene& scene, GameObject& holder, Setting& panel) {
  // This has to stay the first child of `holder`, because SettingWindow finds it by index 0.
  GameObject& window = Make(scene, "SettingPanel", &holder, false);
  // The panel keeps the switch objects, not their Button components. Operations are matched by
  // name, so the strings must keep their exact spelling, capitals included.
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
  // The highest stop is the last index: six quality names give 0 to 5. The cast comes before the
  // subtraction, so an empty list yields -1 and not a huge wrapped unsigned number.
  quality.SetMaxValue(static_cast<float>(QualitySettings::names().size()) - 1);
  panel.GameQuality = &quality;

  panel.Coins = &MakeText(scene, "SettingCoins", window);
  // Save and Cancel each carry two listeners: the panel's operation and the hiding of the window.
  ShowsOnTap(MakeButton(scene, "SettingSaveBtn", window, &panel, "Save"), window, false);
  ShowsOnTap(MakeButton(scene, "SettingCancelBtn", window, &panel, "Cancel"), window, false);
  MakeButton(scene, "MoreGameBtn", window, &panel, "MoreGameBtn");
  MakeButton(scene, "RateUSBtn", window, &panel, "RateUSBtn");
  MakeButton(scene, "PrivacyPolicyBtn", window, &panel, "PrivacyPolicyBtn");
  // Runs last, since it reads the references filled in above and finds the other buttons by name.
  SettingsLook(scene, window, panel);
  return window;
}

}  // namespace

Shop& MakeShopPanel(Scene& scene, GameObject& parent) {
  GameObject& window = Make(scene, "ShopPanel", &parent, false);
  Shop& shop = window.AddComponent<Shop>();
  // The whole screen: its title, the balance at the top right, the offers as cards in two rows (four and
  // three), the close button at the top left.
  Stretch(window);
  // Nearly opaque, so the scene behind barely shows through.
  Fill(window, {0.039f, 0.047f, 0.055f, 0.96f});
  shop.Coins = &MakeText(scene, "ShopCoins", window);
  Place(shop.Coins->gameObject(), {1, 1}, {-look::kMargin, -look::kMargin}, {340, 96});
  // A radius of 48 is half the height of 96, which rounds the ends fully. The price tags below do
  // the same.
  Fill(shop.Coins->gameObject(), look::kPanel, 48);
  Style(*shop.Coins, 44, true, TextAnchor::MiddleCenter, look::kGold);
  for (std::size_t i = 0; i < kShopItems.size(); ++i) {
    const ShopItemLayout& item = kShopItems[i];
    Button& button = MakeButton(scene, item.op, window, &shop, item.op);
    const bool top = i < 4;
    // Cards are 380 wide and step by 420, leaving gaps of 40. The top row centres on -630, -210,
    // 210 and 630, the bottom row on -420, 0 and 420, so both are symmetric about the middle.
    const float x = top ? -630.0f + 420.0f * static_cast<float>(i) : -420.0f + 420.0f * static_cast<float>(i - 4);
    Place(button.gameObject(), {0.5f, 0.5f}, {x, top ? 130.0f : -230.0f}, {380, 320});
    PanelLook(button.gameObject());
    Text& name = MakeText(scene, "Name", button.gameObject(), item.name);
    Place(name.gameObject(), {0.5f, 1}, {0, -40}, {340, 140});
    Style(name, 44, true, TextAnchor::MiddleCenter);
    Text& price = MakeText(scene, "Price", button.gameObject(), item.price);
    Place(price.gameObject(), {0.5f, 0}, {0, 32}, {300, 96});
    Fill(price.gameObject(), look::kAmber, 48);
    Style(price, 44, true, TextAnchor::MiddleCenter, look::kDarkText);
    // The texts lie over the button, so they are taken out of hit testing and a tap on them
    // reaches the card.
    name.raycastTarget = price.raycastTarget = false;
  }
  GameObject& title = Make(scene, "Title", &window);
  Place(title, {0.5f, 1}, {0, -look::kMargin}, {800, 110});
  Style(title.AddComponent<Text>(), 80, true, TextAnchor::MiddleCenter).text = "SHOP";
  // Has no controller operation; hiding the window is all a tap does.
  Button& close = MakeButton(scene, "ShopCloseBtn", window);
  Place(close.gameObject(), {0, 1}, {look::kMargin, -look::kMargin}, {look::kTouch, look::kTouch});
  RoundLook(close, scene, "close");
  ShowsOnTap(close, window, false);
  return shop;
}

Setting& MakeSettingPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "Setting", &parent);
  Setting& panel = holder.AddComponent<Setting>();
  // The returned window is not needed here; callers reach it through SettingWindow.
  LayOutSettings(scene, holder, panel);
  return panel;
}

SettingGamePlay& MakeGameplaySettingPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "Setting", &parent);
  SettingGamePlay& panel = holder.AddComponent<SettingGamePlay>();
  // LayOutSettings takes the panel as its Setting base, fills the shared fields, and returns the
  // window that becomes this text's parent.
  panel.CoinsShop = &MakeText(scene, "SettingShopCoins", LayOutSettings(scene, holder, panel));
  // The same balance as the card's own, in the same place.
  Place(panel.CoinsShop->gameObject(), {1, 1}, {-40, -40}, {260, 70});
  Style(*panel.CoinsShop, 40, true, TextAnchor::MiddleRight, look::kGold);
  return panel;
}

// Holds only while "SettingPanel" is the holder's first child, so nothing may be parented to the
// holder ahead of it.
GameObject& SettingWindow(Setting& panel) { return panel.transform().GetChild(0)->gameObject(); }

RateUs& MakeRateUsPopup(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "RateUs", &parent);
  RateUs& popup = holder.AddComponent<RateUs>();
  // Set before the loop below, which draws each star with this sprite.
  popup.star = "star_empty";
  popup.FilledStar = "star_filled";
  GameObject& window = Make(scene, "RateUsPanel", &holder, false);
  Card(scene, window, {1000, 580}, "ENJOYING THE HUNT?");
  popup.MainPanel = &window;
  for (int n = 1; n <= kStars; ++n) {
    Button& star = MakeButton(scene, "Star" + std::to_string(n), window);
    OnTap(star, popup, "Rate", n);
    // Centres fall at -300, -150, 0, 150 and 300; stars 130 wide leave gaps of 20.
    Place(star.gameObject(), {0.5f, 1}, {(n - 3) * 150.0f, -170}, {130, 130});
    IconLook(star.gameObject(), popup.star, look::kGold);
    // Added in ascending order, so Stars[0] is the star that runs Rate(1). MakeButton has already
    // given the object its Image.
    popup.Stars.emplace_back(star.gameObject().GetComponent<Image>());
  }
  Button& submit = MakeButton(scene, "RateSubmitBtn", window, &popup, "Submit");
  Place(submit.gameObject(), {0.5f, 0}, {0, 56}, {420, 120});
  PrimaryLook(submit, scene, "SUBMIT");
  popup.SubmitButton = &submit.gameObject();
  Button& thanks = MakeButton(scene, "RateThanksBtn", window, &popup, "Thanks");
  // Shares the rectangle of the submit button, so only one of the two should be shown at a time;
  // this one starts hidden.
  Place(thanks.gameObject(), {0.5f, 0}, {0, 56}, {420, 120});
  PrimaryLook(thanks, scene, "THANKS");
  popup.ThanksButton = &thanks.gameObject();
  popup.ThanksButton->SetActive(false);
  Button& close = MakeButton(scene, "RateCloseBtn", window, &popup, "Close");
  Place(close.gameObject(), {1, 1}, {-24, -24}, {look::kTouch, look::kTouch});
  RoundLook(close, scene, "close");
  return popup;
}

GunUnlockFunction& MakeGunUnlockPanel(Scene& scene, GameObject& parent) {
  GameObject& holder = Make(scene, "GunUnlockFunction", &parent);
  // The controller sits on the active holder, so hiding the window leaves the controller's own
  // object active.
  GunUnlockFunction& offer = holder.AddComponent<GunUnlockFunction>();
  GameObject& window = Make(scene, "GunUnlockPanel", &holder, false);
  Card(scene, window, {1000, 560}, "UNLOCK THIS GUN");
  Text& line = MakeText(scene, "Body", window, "Watch a short video and the gun is yours.");
  Place(line.gameObject(), {0.5f, 1}, {0, -150}, {860, 100});
  Style(line, look::kBody, false, TextAnchor::MiddleCenter);
  // Unlike the two buttons below, this one gets no hide listener, so the builder itself doesn't
  // close the window on a tap.
  Button& watch = MakeButton(scene, "GunUnlockWatchBtn", window, &offer, "WatchVideoToUnlock");
  Place(watch.gameObject(), {0.5f, 0}, {0, 170}, {520, 120});
  PrimaryLook(watch, scene, "WATCH VIDEO");
  Button& no = MakeButton(scene, "GunUnlockNoThanksBtn", window, &offer, "NoThanksGunUnlock");
  // Sits 130 below the watch button; both are 120 high, which leaves a gap of 10.
  Place(no.gameObject(), {0.5f, 0}, {0, 40}, {360, 120});
  SecondaryLook(no, scene, "NO THANKS");
  ShowsOnTap(no, window, false);
  Button& back = MakeButton(scene, "GunUnlockBackBtn", window, &offer, "BackFromVideoReward");
  Place(back.gameObject(), {0, 1}, {24, -24}, {look::kTouch, look::kTouch});
  RoundLook(back, scene, "arrow_left");
  ShowsOnTap(back, window, false);
  return offer;
}

}  // namespace hunt::kit
