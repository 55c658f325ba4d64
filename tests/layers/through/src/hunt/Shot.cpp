#include "hunt/Shot.h"
