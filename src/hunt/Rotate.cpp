/*
 * Start reduces the three flags to one axis vector and FixedUpdate applies it, so changing a flag
 * after Start has no effect.
 */
#include "hunt/Rotate.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace hunt {

void Rotate::Start() {
  if (x) vector = {1, 0, 0};
  if (y) vector = {0, 1, 0};
  if (z) vector = {0, 0, 1};
}

void Rotate::FixedUpdate() { transform().Rotate(vector * speed); }

HUNT_REFLECT(Rotate) {
  r.Field("x", &Rotate::x)
      .Field("y", &Rotate::y)
      .Field("z", &Rotate::z)
      .Field("speed", &Rotate::speed)
      .Field("vector", &Rotate::vector);
}

}  // namespace hunt
