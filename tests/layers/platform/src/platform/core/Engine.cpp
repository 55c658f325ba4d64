#include "platform/core/Log.h"
#include "platform/input/Input.h"
