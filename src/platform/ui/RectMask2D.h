#pragma once
// A clipping rectangle: nothing under the object is drawn, or catches taps, outside its own rectangle (a
// scroll view's window onto its pages). Only enabled masks clip; masks inside masks clip to both.
#include "platform/core/Component.h"

namespace hunt {

class RectMask2D : public Component {
  HUNT_COMPONENT(RectMask2D)
};

}  // namespace hunt
