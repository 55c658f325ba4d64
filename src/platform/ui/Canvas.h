#pragma once
// The root of a UI tree. The front end draws canvases in sorting order (higher on top) and everything
// under a canvas with it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hunt {

class Canvas : public Component {
  HUNT_COMPONENT(Canvas)

 public:
  // The nearest canvas on `object` or an ancestor, or null when it is not part of a UI tree.
  static Canvas* Of(const GameObject& object);
  // The outermost canvas above `object` (itself included), whose sorting order the front end uses.
  static Canvas* RootOf(const GameObject& object);

  // Draw order among canvases [any int; higher is drawn later, on top].
  int sortingOrder = 0;
};

}  // namespace hunt
