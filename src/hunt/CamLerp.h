#pragma once
// The menu's station camera: glides from where it is towards station `num` (a child of `parent`) by
// spherical interpolation of position and rotation, `t` growing by frame time / `time2reach` each frame.
// OnNext and OnPrevious step the station (held at both ends); GetNextPosition wraps to the first.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Transform;

class CamLerp : public Component {
  HUNT_COMPONENT(CamLerp)

 public:
  void Awake() override;  // instance (a newcomer replaces it)
  void Update() override;
  void OnDestroy() override;

  void OnNext();
  void OnPrevious();
  // The station it glides to: station `num`, or the first once `num` is at or past the last [null: none].
  Transform* GetNextPosition();

  static CamLerp* instance;
  Ref<GameObject> parent;  // its children are the stations
  float t = 0;             // [0..1]
  float time2reach = 5;    // [s]
  int num = 0;             // current station
};

}  // namespace hunt
