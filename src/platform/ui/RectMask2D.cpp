/*
 * Registers the clipping mask for reflection, with no fields of its own.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(RectMask2D) {}

}  // namespace hunt
