#pragma once
// A scenery bird. It flies straight at one of its points at `speed`, facing it, and every 4 s picks a
// point again at random (reached or not), gliding or flapping ("glide" or "fly") with equal chance.
// Birds do not use the navigation mesh. A bird without points stays where it is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Animation;

class BirdControls : public Component {
  HUNT_COMPONENT(BirdControls)

 public:
  // Seconds of game time between two picks [s].
  static constexpr float kRetargetTime = 4.0f;

  void Start() override;   // the clip player, then a first pick
  void Update() override;  // fly towards the current point; pick again after 4 s
  void RemapRefs(const CloneMap& map) override;
  // Chooses a clip and a random point.
  void Pick();

  // ---- Fields, in the design's order ----
  std::vector<Ref<GameObject>> movePoints;
  float speed = 5;  // [m/s, >= 0]
  int amount = 0;   // index of the current point in movePoints
  Ref<GameObject> currentTarget;
  float timer = 0;  // since the last pick [s]
  Ref<Animation> Bird;  // the bird's clip player, with the clips "fly" and "glide"
};

}  // namespace hunt
