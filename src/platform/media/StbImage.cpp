// The one home of stb_image's implementation in the program (header-only library: defined once).
#define STB_IMAGE_IMPLEMENTATION
#include "platform/media/StbImageConfig.h"
