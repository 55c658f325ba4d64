#pragma once
// stb_image as the engine uses it: decoding from memory only (files are read by our own code), the
// formats a downloaded image comes in, and no side over Texture::kMaxSide. Included only by
// platform/media sources; its implementation is in StbImage.cpp.
#include "platform/media/Texture.h"

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 8192
// stb's SSE2 paths (JPEG only) pass shift counts through inline functions, which only an optimising g++
// folds into the immediates the intrinsics need, and the precompiled headers hide whether this build
// optimises: the plain C paths everywhere (PNG decoding never had another).
#define STBI_NO_SIMD
#include <stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == hunt::Texture::kMaxSide);
