#include "platform/physics/World.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/physics/Physics.h"
