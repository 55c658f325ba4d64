#pragma once
// A small scene with the shop's panels as the menus lay them out: the shop, the main menu's settings panel
// with a music and a click source, the rating popup and the gun-unlock offer, under one canvas.
#include <string>

#include "menus/Setting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/media/AudioSource.h"
#include "scenes/MenuShopPanels.h"
#include "scenes/SceneKit.h"

namespace hunt::test {

inline const char* kMenuPanelsScene = "MenuPanelsTest";

// The object of the active scene called `name`, shown or hidden [null when none].
inline GameObject* Named(const std::string& name) {
  for (const auto& object : SceneManager::GetActiveScene().objects())
    if (object->name() == name && !object->destroyRequested()) return object.get();
  return nullptr;
}

inline void RegisterMenuPanelsScene() {
  SceneManager::RegisterBuilder(kMenuPanelsScene, [](SceneBuild& b) {
    Scene& scene = b.scene();
    GameObject& canvas = kit::Make(scene, "Canvas");
    AudioSource& music = kit::Make(scene, "Music", &canvas).AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    AudioSource& click = kit::Make(scene, "Click", &canvas).AddComponent<AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;
    kit::MakeShopPanel(scene, canvas);
    Setting& settings = kit::MakeSettingPanel(scene, canvas);
    settings.MenuMusic = &music;
    settings.clicksoundaudio = &click;
    kit::MakeRateUsPopup(scene, canvas);
    kit::MakeGunUnlockPanel(scene, canvas);
  });
}

}  // namespace hunt::test
