#pragma once
// The device memory check: whether this phone has enough memory for the MAX mediation path.
// Placements read DeviceRamCheck::Instance->Ram_Ok before each ad; when it is false every placement
// with an AdMob path takes it.
#include "platform/core/Component.h"

namespace hunt {

class DeviceRamCheck : public Component {
  HUNT_COMPONENT(DeviceRamCheck)

 public:
  // The first checker to start; later ones compute their own verdict but do not register.
  static DeviceRamCheck* Instance;

  // Recomputes the sizes and the verdict from the device.
  void RamCheck();

  int deviceMemNeeded = 0;  // [MB] scene value (the builder takes it from the settings)
  int deviceMem = 0;        // [MB] system memory, read when the check starts
  int deviceGpu = 0;        // [MB] graphics memory, read when the check starts
  bool Ram_Ok = false;      // deviceMem >= deviceMemNeeded

  void Start() override;
  void OnDestroy() override;
};

}  // namespace hunt
