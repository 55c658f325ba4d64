#pragma once
// Where the cross-promotion keeps its cache: the last accepted descriptor and each promoted app's video,
// icon and promo image, all directly in the app's persistent data folder. Media files are named by the
// app's position in the descriptor's list only, so nothing a descriptor says ever reaches a path.
#include <memory>
#include <string>

namespace hunt {

struct Texture;

class CrossPromoUtils {
 public:
  enum class ImageType { Icon = 0, Promo = 1 };

  static constexpr const char* MORE_APPS_FILENAME = "GeneralCrossPromotion.json";

  // "<data folder>/GeneralCrossPromotion.json".
  static std::string GetSettingsFilePath();
  // "<data folder>/CPVideo_<index>.mp4".
  static std::string GetVideoPath(int index);
  // "<data folder>/CPIcon_<index>.png" or "CPPromo_<index>.png" ["" for any other type].
  static std::string GetImagesPath(int index, ImageType type);
  // Removes what interrupted writes of an earlier run left in the data folder (the cache's temporary
  // ".part" files; a complete file only ever appears by renaming one) [the number removed].
  static int RemoveUnfinished();
  // The picture in the file at `path`, decoded [null when there is no such file or it is not a picture;
  // the latter is logged].
  static std::shared_ptr<const Texture> LoadPNG(const std::string& path);
};

}  // namespace hunt
