/*
 * Makes a marker's index reachable by name through reflection.
 */
#include "driver/DriverMarker.h"

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(DriverMarker) { r.Field("index", &DriverMarker::index); }

}  // namespace hunt
