#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include "hunt/GameManger.h"
