#pragma once
// Builders of the menu panels that more than one scene lays out: the shop, the settings panel, the rating
// popup and the gun-unlock offer. Each lays its panel out under a given parent and wires its buttons to
// the panel's controller by operation name; the scene's builder decides where the panel goes, what opens
// it and which sound sources the settings panel mutes.
//
// The controllers that must start with the scene (the settings apply the stored mute states at start, the
// offer and the popup register themselves) sit on an active holder, with the panel that is shown and
// hidden as its child; the shop sits on its panel and shows the balance whenever the panel opens.
namespace hunt {

class GameObject;
class GunUnlockFunction;
class RateUs;
class Scene;
class Setting;
class SettingGamePlay;
class Shop;

namespace kit {

// "ShopPanel" (hidden) with Shop: the balance "ShopCoins", seven item buttons (each with its "Name" and
// "Price" texts) named after the operation they run, and "ShopCloseBtn".
Shop& MakeShopPanel(Scene& scene, GameObject& parent);
// "Setting" (active) with Setting, holding "SettingPanel" (hidden): "SoundOn"/"SoundOff", "MusicOn"/
// "MusicOff", the sliders "SensitivitySlider" and "QualitySlider" (the range of the quality levels), the
// balance "SettingCoins", "SettingSaveBtn", "SettingCancelBtn" (both close the panel) and the links
// "MoreGameBtn", "RateUSBtn", "PrivacyPolicyBtn". The caller sets MenuMusic and clicksoundaudio.
Setting& MakeSettingPanel(Scene& scene, GameObject& parent);
// The same panel with SettingGamePlay, and its second balance "SettingShopCoins".
SettingGamePlay& MakeGameplaySettingPanel(Scene& scene, GameObject& parent);
// The part of a panel made above that opens and closes: its "SettingPanel".
GameObject& SettingWindow(Setting& panel);
// "RateUs" (active) with RateUs, holding "RateUsPanel" (hidden): "Star1".."Star5" (Rate(n)),
// "RateSubmitBtn", "RateThanksBtn" (hidden) and "RateCloseBtn".
RateUs& MakeRateUsPopup(Scene& scene, GameObject& parent);
// "GunUnlockFunction" (active) with GunUnlockFunction, holding "GunUnlockPanel" (hidden):
// "GunUnlockWatchBtn", "GunUnlockNoThanksBtn" and "GunUnlockBackBtn" (the last two close the panel).
GunUnlockFunction& MakeGunUnlockPanel(Scene& scene, GameObject& parent);

}  // namespace kit
}  // namespace hunt
