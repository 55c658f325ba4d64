// The "DriverTest" scene: the driver's own test fixture, shipped so that scripted QA can check a build.
//
//   Probe            DriverProbe (DriverProbe.instance)
//     Marker         DriverMarker index 0     DriverProbe.markers[0]
//     Child          (can be switched off: call DriverProbe.ShowChild false)   DriverProbe.child
//       Marker       DriverMarker index 1     DriverProbe.markers[1]
//   Canvas           Canvas
//     Panel          CanvasGroup, alpha 0.5
//       Title        Text "Driver test"
//       Bar          Image, filled to 0.25
//       AddButton    Button: DriverProbe.Add (count + 1)
//       ChildToggle  Toggle, on: DriverProbe.ShowChild(isOn)
//       SpeedSlider  Slider 0..2 at 1: DriverProbe.SetTimeScale(value)
//       GreyButton   Button, not interactable: DriverProbe.Add
//       HiddenButton Button on an inactive object: DriverProbe.Add
//     Locked         CanvasGroup that locks its controls
//       LockedButton Button: DriverProbe.Add
//   Player           FPSController (tag "Player"), at the origin facing +z
//     View           the camera's pivot (FPSController.head), 1.6 m up
//   Deer             an animal to aim at, its root at (0, 0, 10)
//     Body           BoxCollider 0.8 x 1 x 2, tag "Enemy", layer AnimalBody, 1 m up
//       Head         SphereCollider, tag "Head", layer SpecialParts, at the front top of the body
//       Heart        SphereCollider, tag "Heart", behind the shoulder
//       Lungs        SphereCollider, tag "Lungs", above the heart
//   Crate            BoxCollider of its own, centre offset (0, 0.5, 0), scale 2, untagged, at (4, 0, 6)
// "Marker" alone is therefore an ambiguous name.
#include "driver/DriverMarker.h"
#include "driver/DriverProbe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gunkit/FPSController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hunt {
namespace {

void BuildUi(Scene& scene, DriverProbe& probe) {
  GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  scene.CreateGameObject("Title", &panel.transform()).AddComponent<Text>().text = "Driver test";
  Image& bar = scene.CreateGameObject("Bar", &panel.transform()).AddComponent<Image>();
  bar.type = Image::Type::Filled;
  bar.SetFillAmount(0.25f);
  auto button = [&](const char* name, Transform& parent) -> Button& {
    Button& b = scene.CreateGameObject(name, &parent).AddComponent<Button>();
    b.onClick.AddPersistentListener(probe, "Add");
    return b;
  };
  button("AddButton", panel.transform());
  Toggle& toggle = scene.CreateGameObject("ChildToggle", &panel.transform()).AddComponent<Toggle>();
  toggle.SetIsOnWithoutNotify(true);
  toggle.onValueChanged.AddPersistentListener(probe, "ShowChild");
  Slider& slider = scene.CreateGameObject("SpeedSlider", &panel.transform()).AddComponent<Slider>();
  slider.SetMaxValue(2);
  slider.SetValueWithoutNotify(1);
  slider.onValueChanged.AddPersistentListener(probe, "SetTimeScale");
  button("GreyButton", panel.transform()).interactable = false;
  button("HiddenButton", panel.transform()).gameObject().SetActive(false);
  GameObject& locked = scene.CreateGameObject("Locked", &canvas.transform());
  locked.AddComponent<CanvasGroup>().interactable = false;
  button("LockedButton", locked.transform());
}

void BuildAimRange(Scene& scene) {
  GameObject& player = scene.CreateGameObject("Player");
  player.SetTag("Player");
  player.SetLayer(layers::kPlayer);
  GameObject& view = scene.CreateGameObject("View", &player.transform());
  view.transform().SetLocalPosition({0, 1.6f, 0});
  player.AddComponent<FPSController>().head = &view;

  GameObject& deer = scene.CreateGameObject("Deer");
  deer.transform().SetPosition({0, 0, 10});
  GameObject& body = scene.CreateGameObject("Body", &deer.transform());
  body.transform().SetLocalPosition({0, 1, 0});
  body.SetTag("Enemy");
  body.SetLayer(layers::kAnimalBody);
  body.AddComponent<BoxCollider>().size = {0.8f, 1, 2};
  auto part = [&](const char* tag, Vector3 at, float radius) {
    GameObject& g = scene.CreateGameObject(tag, &body.transform());
    g.SetTag(tag);
    g.SetLayer(layers::kSpecialParts);
    g.transform().SetLocalPosition(at);
    g.AddComponent<SphereCollider>().radius = radius;
  };
  part("Head", {0, 0.35f, 0.8f}, 0.15f);
  part("Heart", {0, -0.15f, 0.5f}, 0.1f);
  part("Lungs", {0, 0.1f, 0.4f}, 0.2f);

  GameObject& crate = scene.CreateGameObject("Crate");
  crate.transform().SetPosition({4, 0, 6});
  crate.transform().SetLocalScale({2, 2, 2});
  crate.SetLayer(layers::kScenery);
  crate.AddComponent<BoxCollider>().center = {0, 0.5f, 0};
}

void BuildDriverTest(SceneBuild& build) {
  Scene& scene = build.scene();
  GameObject& probeObject = scene.CreateGameObject("Probe");
  DriverProbe& probe = probeObject.AddComponent<DriverProbe>();
  GameObject& outer = scene.CreateGameObject("Marker", &probeObject.transform());
  outer.AddComponent<DriverMarker>().index = 0;
  GameObject& child = scene.CreateGameObject("Child", &probeObject.transform());
  GameObject& inner = scene.CreateGameObject("Marker", &child.transform());
  inner.AddComponent<DriverMarker>().index = 1;
  probe.child = &child;
  probe.markers = {&outer, &inner};
  BuildUi(scene, probe);
  BuildAimRange(scene);
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("DriverTest", BuildDriverTest);
  return true;
}();

}  // namespace
}  // namespace hunt
