#include "crosspromo/CrossPromoUtils.h"

#include <filesystem>

#include "platform/app/Application.h"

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

}  // namespace hunt
