#pragma once
// Private to the physics folder.
#include <btBulletDynamicsCommon.h>
