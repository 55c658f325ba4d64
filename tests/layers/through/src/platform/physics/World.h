#pragma once
#include <memory>

#include "platform/physics/BulletParts.h"
