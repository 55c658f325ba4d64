/*
 * Finds the canvases above an object: Of takes the nearest, RootOf climbs to the top.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace hunt {

HUNT_REFLECT(Canvas) { r.Field("sortingOrder", &Canvas::sortingOrder); }

Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  // Each canvas met overwrites the last, so the outermost wins.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace hunt
