#pragma once
// The showcase's orbit camera: it circles `vehicleRoot` about the world's up axis by `x` degrees a
// frame. A one-finger drag steers the orbit; with none and `IsRotate`, it spins slowly by itself.
// `x` eases towards its goal by 3 x frame time of the way each frame.
//
// The drag: the input kit reports a single touch as "Fire1" held, its horizontal movement this frame
// as the "Mouse X" axis; a touch that did not move is no drag, and while it rests the step stays.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class CameraRotate : public Component {
  HUNT_COMPONENT(CameraRotate)

 public:
  void Awake() override;  // the first one becomes the instance
  void Update() override;
  void OnDestroy() override;

  int GetgameScore() const { return gameScore; }
  void SetgameScore(int value) { gameScore = value; }

  static CameraRotate* instance;
  int gameScore = 0;           // not used otherwise
  float cameraRotateSpeed = 5;
  float simplerotate = 5;
  Ref<GameObject> vehicleRoot;  // the point it orbits
  float vertical = 0;          // not used
  float horizontal = 0;        // not used
  Vector2 startPos;            // not used
  Vector2 touchDeltaPosition;  // not used
  float y = 0;                 // not used
  float x = 0;                 // current orbit step [degrees per frame]
  bool IsRotate = true;        // spin slowly when not touched
};

}  // namespace hunt
