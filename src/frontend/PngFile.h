#pragma once
// Writes a texture as a PNG file (the driver's screenshot, the README's pictures).
#include <filesystem>
#include <string>

#include "platform/media/Texture.h"

namespace hunt {

// Writes `image` (RGBA rows from the top) to `path`, replacing a file there [false, with why in `error`,
// for an empty image or a file that cannot be written].
bool WritePng(const Texture& image, const std::filesystem::path& path, std::string& error);

}  // namespace hunt
