/*
 * Builds the paths of the cross-promotion cache, clears its leftover partial files and decodes its
 * pictures. The path builders touch no file, so a returned path does not mean the file exists.
 * RemoveUnfinished recognises files by the same name prefixes, so a prefix must change in both
 * places.
 */
#include "crosspromo/CrossPromoUtils.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/media/Texture.h"

namespace hunt {
namespace {

std::string InDataFolder(const std::string& name) {
  return (std::filesystem::path(Application::persistentDataPath()) / name).string();
}

}  // namespace

std::string CrossPromoUtils::GetSettingsFilePath() { return InDataFolder(MORE_APPS_FILENAME); }

std::string CrossPromoUtils::GetVideoPath(int index) { return InDataFolder("CPVideo_" + std::to_string(index) + ".mp4"); }

std::string CrossPromoUtils::GetImagesPath(int index, ImageType type) {
  switch (type) {
    case ImageType::Icon: return InDataFolder("CPIcon_" + std::to_string(index) + ".png");
    case ImageType::Promo: return InDataFolder("CPPromo_" + std::to_string(index) + ".png");
  }
  return "";
}

int CrossPromoUtils::RemoveUnfinished() {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // With an error code, a folder that cannot be opened gives the end iterator, so the loop runs
  // zero times and the result is 0.
  for (const auto& entry : fs::directory_iterator(Application::persistentDataPath(), ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours = name.starts_with("CPVideo_") || name.starts_with("CPIcon_") || name.starts_with("CPPromo_") ||
                      name.starts_with(MORE_APPS_FILENAME);
    // "CPIcon_2.png" stays, while a name such as "CPIcon_2.png.part" goes. Only files that were
    // really removed are counted.
    if (ours && name.find(".part") != std::string::npos && entry.is_regular_file(ec) && fs::remove(entry.path(), ec))
      ++removed;
  }
  return removed;
}

std::shared_ptr<const Texture> CrossPromoUtils::LoadPNG(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  TextureResult decoded = LoadTexture(path);
  if (!decoded.ok()) {
    Log::Warning("SelfCrossPromo: {} is not a picture: {}", path, decoded.error);
    return nullptr;
  }
  return std::make_shared<const Texture>(std::move(decoded.texture));
}

}  // namespace hunt
