#pragma once
// The player's hands: the guns it holds, which one is out, and the actions the game's input controller
// asks of it (fire, zoom, reload, switch, aim offset), passed to the gun that is out. Only that gun's
// object is shown; the others are put away.
//
// The game's input controller drives it. With `readInput` set it reads the input itself instead
// ("Fire1" held fires, "Fire2" pressed toggles the zoom, the scroll wheel steps the zoom, R reloads,
// Q switches, Z X C V nudge the aim): for a rig without the game's controller. Never set both, or
// Fire2 toggles the zoom twice in one frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class Gun;

class GunHandler : public Component {
  HUNT_COMPONENT(GunHandler)

 public:
  void Awake() override;
  // Shows only the gun that is out, also when `guns` was filled after the handler woke.
  void Start() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override;

  // The gun that is out, or null when the handler holds none (or it was destroyed).
  Gun* currentGun() const;
  // Index of the gun that is out in `guns` [0..guns.size()-1; 0 when empty].
  int currentIndex() const { return current_; }

  // Fires the gun that is out, as far as its fire rate, magazine and reload allow [returns true on a shot].
  bool Fire();
  // Puts the gun away and takes out the next one in `guns` (after the last: the first); its zoom is lowered.
  void Switch();
  // Takes out guns[index] [Limit: 0..guns.size()-1; other values are refused with a warning].
  void SwitchTo(int index);
  // Reloads the gun that is out [returns true when a reload started].
  bool Reload();

  // The zooming flag of the gun that is out (false when none).
  bool zooming() const;
  void SetZooming(bool on);
  void ToggleZoom();
  // Zoom index of the gun that is out (see Gun::SetZoomIndex).
  void SetZoomIndex(int index);
  void ZoomStep(int delta);
  // Nudges the aim offset of the gun that is out by (x, y) steps.
  void AimOffset(float x, float y);
  // The impact effect of the gun that is out at `point`, facing along `normal` [world].
  void PlayImpactEffect(Vector3 point, Vector3 normal);

  // The guns held, in switching order; empty at wake: every Gun under this object, inactive ones included.
  std::vector<Ref<Gun>> guns;
  bool readInput = false;  // read "Fire1", "Fire2", the scroll wheel and the R Q Z X C V keys itself

 private:
  void Show(int index, bool shown);

  int current_ = 0;
};

}  // namespace hunt
