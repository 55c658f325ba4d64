#include "crosspromo/CrossPromotion.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "crosspromo/CrossPromoUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonValue.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

// Work in progress (issue 11): the data side of the module. The downloads wait on the web client that is
// being built beside it (platform/net); `Fetch` below is the one place that will call it. The display side
// (home and loading promotions, video looping, store links) follows once the web client, the textures and
// the video player are in.

namespace hunt {

CrossPromotion* CrossPromotion::instance = nullptr;

namespace {

namespace fs = std::filesystem;

constexpr const char* kNone = "-";

bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

void CrossPromotion::Awake() {
  if (!instance) instance = this;
}

void CrossPromotion::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CrossPromotion::Start() { LoadJsonFile(); }

std::optional<CrossPromotion::CrossPromoDescriptor> CrossPromotion::parseResponse(const std::string& text) {
  const Json doc = Json::parse(text, nullptr, false);
  CrossPromoDescriptor d;
  const Json* version = json::Member(doc, KEY_VERSION);
  const Json* list = json::Member(doc, std::string(KEY_APPLIST) + KEY_ANDROID);
  if (!version || json::Read(*version, d.Version) != json::Fault::None || !list || !list->is_array()) {
    Log::Error("SelfCrossPromo: Json parse error");
    return std::nullopt;
  }
  d.AppsCount = static_cast<int>(list->size());
  for (const Json& entry : *list) {
    AppItem item;
    const std::pair<const char*, std::string*> fields[] = {
        {"AppTitle", &item.AppTitle}, {"VideoURL", &item.VideoURL}, {"IconURL", &item.IconURL},
        {"LoadingImageURL", &item.LoadingImageURL}, {"Id", &item.Id}, {"AccountName", &item.AccountName}};
    for (const auto& [key, out] : fields)
      if (const Json* value = json::Member(entry, key)) json::Read(*value, *out);
    d.Items.push_back(std::move(item));
  }
  return d;
}

void CrossPromotion::CheckDataStatus() {
  if (!_currentDesc) return;
  for (int i = 0; i < _currentDesc->AppsCount; ++i) {
    isVideoAvailable = Exists(CrossPromoUtils::GetVideoPath(i));
    isPromoAvailable = Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo));
    isIconAvailable = Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon));
  }
}

void CrossPromotion::DownloadData(const std::string& text) {
  std::optional<CrossPromoDescriptor> downloaded = parseResponse(text);
  if (!downloaded) {
    Log::Error("SelfCrossPromo: Error parsing downloaded descriptor file");
    return;
  }
  const std::string cache = CrossPromoUtils::GetSettingsFilePath();
  if (Exists(cache) && _currentDesc) {
    if (_currentDesc->Version < downloaded->Version) {
      for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        Remove(CrossPromoUtils::GetVideoPath(i));
        Remove(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon));
        Remove(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo));
      }
      // TODO(issue 11): written through a temporary file and renamed into place.
      std::ofstream(cache, std::ios::binary | std::ios::trunc) << text;
      _currentDesc = std::move(downloaded);
      StartCoroutine("DownloadVideos", DownloadVideos(true));
      StartCoroutine("DownloadImages", DownloadImages(true));
      return;
    }
    StartCoroutine("DownloadVideos", DownloadVideos(false));
    StartCoroutine("DownloadImages", DownloadImages(false));
    CheckDataStatus();
    Log::Info("SelfCrossPromo: Downloaded version is not new.");
    return;
  }
  Log::Info("SelfCrossPromo: First time file load");
  std::ofstream(cache, std::ios::binary | std::ios::trunc) << text;
  _currentDesc = std::move(downloaded);
  StartCoroutine("DownloadVideos", DownloadVideos(false));
  StartCoroutine("DownloadImages", DownloadImages(false));
  CheckDataStatus();
}

void CrossPromotion::LoadJsonFile() {
  if (configFileUrl.empty()) {
    isCrossPromotionEnabled = false;
    Log::Error("No or invalid cross promotion link, disabling cross promotions.");
    return;
  }
  const std::string cache = CrossPromoUtils::GetSettingsFilePath();
  if (Exists(cache)) {
    // A cache that does not parse is treated as absent.
    if (std::optional<std::string> text = ReadText(cache)) _currentDesc = parseResponse(*text);
    if (_currentDesc) Log::Info("{}", _currentDesc->AppsCount);
    StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
  } else if (Application::internetReachability() != NetworkReachability::NotReachable) {
    StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
    _updatesChecked = true;
  }
}

// The downloads: written once the web client is in (see the note at the top).
Routine CrossPromotion::DownloadJsonDescriptor() { co_return; }
Routine CrossPromotion::DownloadVideos(bool) { co_return; }
Routine CrossPromotion::DownloadImages(bool) { co_return; }
Routine CrossPromotion::DownloadVideo(int, std::shared_ptr<bool>) { co_return; }
Routine CrossPromotion::DownloadPromos(int, std::shared_ptr<bool>) { co_return; }
Routine CrossPromotion::DownloadIcons(int, std::shared_ptr<bool>) { co_return; }

HUNT_REFLECT(CrossPromotion) {
  r.Instance(&CrossPromotion::instance)
      .Field("configFileUrl", &CrossPromotion::configFileUrl)
      .Field("_updatesChecked", &CrossPromotion::_updatesChecked)
      .Field("isCrossPromotionEnabled", &CrossPromotion::isCrossPromotionEnabled)
      .Field("isVideoAvailable", &CrossPromotion::isVideoAvailable)
      .Field("isPromoAvailable", &CrossPromotion::isPromoAvailable)
      .Field("isIconAvailable", &CrossPromotion::isIconAvailable)
      .Op("LoadJsonFile", &CrossPromotion::LoadJsonFile)
      .Op("CheckDataStatus", &CrossPromotion::CheckDataStatus);
}

}  // namespace hunt
