// The home promotion once decoded its icons with stb itself instead of the engine's texture loader.
#include <stb/stb_image.h>
#include "stb_image_write.h"
