/*
 * Compares the device's system memory with a required amount at start and keeps the verdict for
 * others to read through the shared Instance.
 */
#include "menus/DeviceRamCheck.h"

#include "platform/app/Application.h"
#include "platform/core/Reflection.h"

namespace hunt {

DeviceRamCheck* DeviceRamCheck::Instance = nullptr;

void DeviceRamCheck::Start() {
  if (!Instance) Instance = this;
  RamCheck();
}

void DeviceRamCheck::RamCheck() {
  deviceMem = Application::systemMemorySize();
  deviceGpu = Application::graphicsMemorySize();
  // The bound is inclusive: 3000 MB needed and 3000 MB present passes. Graphics memory is recorded
  // but not weighed.
  Ram_Ok = deviceMem >= deviceMemNeeded;
}

void DeviceRamCheck::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

HUNT_REFLECT(DeviceRamCheck) {
  r.Instance(&DeviceRamCheck::Instance)
      .Field("deviceMemNeeded", &DeviceRamCheck::deviceMemNeeded)
      .Field("deviceMem", &DeviceRamCheck::deviceMem)
      .Field("deviceGpu", &DeviceRamCheck::deviceGpu)
      .Field("Ram_Ok", &DeviceRamCheck::Ram_Ok)
      .Op("RamCheck", &DeviceRamCheck::RamCheck);
}

}  // namespace hunt
