/*
 * Applies the gun-restore rule first and reads WeaponNo after it, so the log shows the index the
 * rule left.
 */
#include "hunt/DummyGamePlay.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "progress/Progress.h"

namespace hunt {

void DummyGamePlay::Start() {
  progress::RestoreGunAtLevelStart();
  Log::Info("DummyGamePlay WeaponNo {}", PlayerPrefs::GetInt(keys::kWeaponNo));
}

HUNT_REFLECT(DummyGamePlay) {}

}  // namespace hunt
