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
#include "platform/app/Settings.h"
#include "platform/net/WebClient.h"

// Work in progress: the data side of the module. The display side (home and loading promotions, video
// looping, store links) follows with the video player; until then UpdateHomeScreen only logs.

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

// Writes the descriptor's cache through a temporary file renamed into place, so that an interrupted write
// never leaves a truncated descriptor for a later run [false, logged, when it could not be written].
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      Remove(temporary);
      Log::Error("SelfCrossPromo: could not write {}", path);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    Remove(temporary);
    Log::Error("SelfCrossPromo: could not write {}: {}", path, ec.message());
    return false;
  }
  return true;
}

// The limits of one kind of download: the web client's, with the module's own size cap
// ("crossPromotion.maxDescriptorBytes", "maxImageBytes", "maxVideoBytes").
WebLimits Limits(bool toFile, const char* cap, std::int64_t fallback) {
  WebLimits limits = WebLimits::FromSettings(toFile);
  limits.maxBytes = Settings::GetInt(std::string("crossPromotion.") + cap, static_cast<int>(fallback));
  return limits.Sanitized();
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
      WriteWhole(cache, text);
      _currentDesc = std::move(downloaded);
      StartCoroutine("DownloadVideos", DownloadVideos(true));
      StartCoroutine("DownloadImages", DownloadImages(true));
      return;
    }
    StartCoroutine("DownloadVideos", DownloadVideos(false));
    StartCoroutine("DownloadImages", DownloadImages(false));
    CheckDataStatus();
    UpdateHomeScreen();
    Log::Info("SelfCrossPromo: Downloaded version is not new.");
    return;
  }
  Log::Info("SelfCrossPromo: First time file load");
  WriteWhole(cache, text);
  _currentDesc = std::move(downloaded);
  StartCoroutine("DownloadVideos", DownloadVideos(false));
  StartCoroutine("DownloadImages", DownloadImages(false));
  CheckDataStatus();
  UpdateHomeScreen();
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

void CrossPromotion::UpdateHomeScreen() {
  Log::Debug(fmt::format("SelfCrossPromo: home promotion refresh (video {}, icon {})", isVideoAvailable, isIconAvailable));
}

Routine CrossPromotion::DownloadJsonDescriptor() {
  auto request = WebClient::Current().Get(configFileUrl, Limits(false, "maxDescriptorBytes", 1 << 20));
  co_await request;
  const WebResponse& answer = request->response();
  if (!answer.ok) {
    Log::Error("SelfCrossPromo - DownloadJsonDescriptor: WWW error: {}", answer.error);
    co_return;
  }
  Log::Info("SelfCrossPromo: Descriptor downloaded{}", Application::persistentDataPath());
  DownloadData(answer.body);
}

Routine CrossPromotion::DownloadVideos(bool force) {
  if (!_currentDesc) {
    Log::Error("SelfCrossPromo: desciptor is NULL");
    co_return;
  }
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (_currentDesc->Items[static_cast<std::size_t>(i)].VideoURL == kNone) {
      isVideoAvailable = false;
    } else if (!Exists(CrossPromoUtils::GetVideoPath(i)) || force) {
      auto written = std::make_shared<bool>(false);
      co_await DownloadVideo(i, written);
      if (!*written) {
        Log::Error("SelfCrossPromo: Failded to load videos");
        isVideoAvailable = false;
      }
    } else {
      isVideoAvailable = true;
      UpdateHomeScreen();
    }
  }
}

Routine CrossPromotion::DownloadVideo(int index, std::shared_ptr<bool> written) {
  const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].VideoURL;
  auto request = WebClient::Current().Download(url, CrossPromoUtils::GetVideoPath(index),
                                               Limits(true, "maxVideoBytes", 64 << 20));
  co_await request;
  if (!request->response().ok) {
    Log::Error("SelfCrossPromo - DownloadVideo: WWW error: {}", request->response().error);
    isVideoAvailable = false;
    co_return;
  }
  isVideoAvailable = true;
  *written = true;
}

Routine CrossPromotion::DownloadImages(bool force) {
  if (!_currentDesc) co_return;
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    const AppItem item = _currentDesc->Items[static_cast<std::size_t>(i)];
    if (item.LoadingImageURL != kNone) {
      if (Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo)) && !force) {
        isPromoAvailable = true;
      } else {
        auto written = std::make_shared<bool>(false);
        co_await DownloadPromos(i, written);
        if (!*written) {
          Log::Error("SelfCrossPromo: Failded to load image");
          isPromoAvailable = false;
          continue;  // this app's icon waits for the next start
        }
      }
    }
    if (item.IconURL != kNone) {
      if (Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon)) && !force) {
        isIconAvailable = true;
      } else {
        auto written = std::make_shared<bool>(false);
        co_await DownloadIcons(i, written);
        if (!*written) {
          Log::Error("SelfCrossPromo: Failded to load image");
          isIconAvailable = false;
        }
      }
    }
  }
}

Routine CrossPromotion::DownloadPromos(int index, std::shared_ptr<bool> written) {
  const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].LoadingImageURL;
  if (url == kNone) co_return;
  auto request = WebClient::Current().Download(
      url, CrossPromoUtils::GetImagesPath(index, CrossPromoUtils::ImageType::Promo), Limits(true, "maxImageBytes", 4 << 20));
  co_await request;
  if (!request->response().ok) {
    Log::Error("SelfCrossPromo - DownloadPromos: WWW error: {}", request->response().error);
    isPromoAvailable = false;
    co_return;
  }
  isPromoAvailable = true;
  *written = true;
}

Routine CrossPromotion::DownloadIcons(int index, std::shared_ptr<bool> written) {
  const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].IconURL;
  auto request = WebClient::Current().Download(
      url, CrossPromoUtils::GetImagesPath(index, CrossPromoUtils::ImageType::Icon), Limits(true, "maxImageBytes", 4 << 20));
  co_await request;
  if (!request->response().ok) {
    Log::Error("SelfCrossPromo - DownloadIcons: WWW error: {}", request->response().error);
    co_return;
  }
  isIconAvailable = true;
  *written = true;
  UpdateHomeScreen();
}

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
