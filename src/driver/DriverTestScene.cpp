// The "DriverTest" scene: the driver's own test fixture, shipped so that scripted QA can check a build.
//
//   Probe            DriverProbe (DriverProbe.instance)
//     Marker         DriverMarker index 0     DriverProbe.markers[0]
//     Child          (can be switched off: call DriverProbe.ShowChild false)   DriverProbe.child
//       Marker       DriverMarker index 1     DriverProbe.markers[1]
// "Marker" alone is therefore an ambiguous name.
#include "driver/DriverMarker.h"
#include "driver/DriverProbe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {
namespace {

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
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("DriverTest", BuildDriverTest);
  return true;
}();

}  // namespace
}  // namespace hunt
