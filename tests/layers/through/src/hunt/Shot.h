#pragma once
#include "platform/physics/Physics.h"
#include "platform/physics/World.h"
