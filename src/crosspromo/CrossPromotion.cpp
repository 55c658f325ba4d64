#include "crosspromo/CrossPromotion.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "crosspromo/CrossPromoUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/app/Settings.h"
#include "platform/core/Random.h"
#include "platform/media/Texture.h"
#include "platform/media/VideoPlayer.h"
#include "platform/net/WebClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"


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

void CrossPromotion::Start() {
  const std::pair<Ref<VideoPlayer>*, std::pair<const char*, const char*>> players[] = {
      {&HomeVideoPlayer, {"HomePlayerPrepared", "HomeVideoPlayerCompleted"}},
      {&LoadingVideoPlayer, {"LoadingVideoPlayerPrepared", "LoadingVideoPlayerCompleted"}},
      {&FullscreenVideoPlayer, {"FullscreenPlayerPrepared", "FullscreenVideoPlayerCompleted"}}};
  for (const auto& [player, ops] : players) {
    if (VideoPlayer* p = player->get()) {
      p->prepareCompleted.AddPersistentListener(*this, ops.first);
      p->loopPointReached.AddPersistentListener(*this, ops.second);
    }
  }
  LoadJsonFile();
}

void CrossPromotion::RemapRefs(const CloneMap& map) {
  for (auto* r : {&HomeCrossPromotionGameObject, &LoadingCrossPromotionGameObject}) r->Remap(map);
  for (auto* r : {&HomeVideoPlayer, &LoadingVideoPlayer, &FullscreenVideoPlayer}) r->Remap(map);
  for (auto* r : {&HomeImage, &LoadingImage, &LoadingScreenIcon}) r->Remap(map);
  for (auto* r : {&HomeGameNameText, &LoadingGameNameText, &LoadingAccountText}) r->Remap(map);
  for (auto* r : {&HomeButton, &LoadingButton}) r->Remap(map);
}

std::optional<CrossPromotion::CrossPromoDescriptor> CrossPromotion::parseResponse(const std::string& text) {
  const Json doc = json::Parse(text).value_or(Json());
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
    if (GameObject* home = HomeCrossPromotionGameObject.get()) home->SetActive(false);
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

// ---- The display ----

namespace {

template <class T>
void ShowText(const Ref<T>& text, const std::string& value) {
  if (T* t = text.get()) t->text = value;
}

}  // namespace

std::optional<int> CrossPromotion::PickApp() const {
  if (!_currentDesc) return std::nullopt;
  const std::string self = Settings::GetString("app.packageId", "");
  std::vector<int> others;
  for (int i = 0; i < _currentDesc->AppsCount; ++i)
    if (_currentDesc->Items[static_cast<std::size_t>(i)].Id != self) others.push_back(i);
  // Drawing again while the running app comes up is a uniform draw among the others; with none the
  // draw would never end.
  if (others.empty()) return std::nullopt;
  return others[static_cast<std::size_t>(Random::RangeExclusive(0, static_cast<int>(others.size())))];
}

std::function<void()> CrossPromotion::getBtnAction(const std::string& id) const {
  const std::string address =
      Settings::GetString("crossPromotion.storePageAddress", "https://play.google.com/store/apps/details?id=") +
      Application::PercentEncoded(id);
  return [address] { Application::OpenURL(address); };
}

std::function<void()> CrossPromotion::AccountLink() const {
  return [address = PlayAccountUrl] { Application::OpenURL(address); };
}

void CrossPromotion::SetClick(Ref<Button>& button, ListenerId& id, std::function<void()> action) {
  Button* b = button.get();
  if (!b) return;
  if (id) b->onClick.RemoveListener(id);
  id = b->onClick.AddListener(std::move(action));
}

void CrossPromotion::UpdateHomeScreen() {
  if (isVideoAvailable) {
    LoadHomeCP(true);
    return;
  }
  if (isIconAvailable) {
    LoadHomeCP(false);
    return;
  }
  GameObject* home = HomeCrossPromotionGameObject.get();
  const char* missing = nullptr;
  if (!AccountIcon) {
    missing = "Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion component. "
              "Home cross Promotion will not load now.";
  } else if (AccountName.empty()) {
    missing = "Account name is not provided, provide a account name in CrossPromotion component. Home cross "
              "Promotion will not load now.";
  } else if (PlayAccountUrl.empty()) {
    missing = "Play account URL is not provided, provide a play account URL in CrossPromotion component. Home "
              "cross Promotion will not load now.";
  }
  if (missing) {
    Log::Error(missing);
    if (home) home->SetActive(false);
    return;
  }
  if (RawImage* image = HomeImage.get()) image->SetTexture(AccountIcon);
  ShowText(HomeGameNameText, AccountName);
  SetClick(HomeButton, homeClick_, AccountLink());
}

void CrossPromotion::LoadHomeCP(bool loadVideo) {
  const std::optional<int> pick = PickApp();
  if (!pick) return;
  const int i = *pick;
  if (loadVideo) {
    const std::string video = CrossPromoUtils::GetVideoPath(i);
    if (!Exists(video)) return;
    if (VideoPlayer* player = HomeVideoPlayer.get()) {
      player->url = video;
      player->Prepare();
      if (RawImage* image = HomeImage.get()) image->SetVideo(player);
    }
  } else {
    const std::string icon = CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon);
    if (!Exists(icon)) return;
    if (RawImage* image = HomeImage.get()) image->SetTexture(CrossPromoUtils::LoadPNG(icon));
  }
  const AppItem& app = _currentDesc->Items[static_cast<std::size_t>(i)];
  ShowText(HomeGameNameText, app.AppTitle);
  SetClick(HomeButton, homeClick_, getBtnAction(app.Id));
}

void CrossPromotion::ShowLoadingCrossPromotion() {
  std::optional<int> pick;
  if (isVideoAvailable) {
    if (!isIconAvailable) return;
    pick = PickApp();
    if (pick) {
      if (RawImage* icon = LoadingScreenIcon.get())
        icon->SetTexture(CrossPromoUtils::LoadPNG(CrossPromoUtils::GetImagesPath(*pick, CrossPromoUtils::ImageType::Icon)));
      if (VideoPlayer* player = LoadingVideoPlayer.get()) {
        player->url = CrossPromoUtils::GetVideoPath(*pick);
        player->Prepare();
        if (RawImage* image = LoadingImage.get()) image->SetVideo(player);
      }
    }
  } else if (isIconAvailable) {
    if (!isPromoAvailable) return;
    pick = PickApp();
    if (pick) {
      if (RawImage* icon = LoadingScreenIcon.get())
        icon->SetTexture(CrossPromoUtils::LoadPNG(CrossPromoUtils::GetImagesPath(*pick, CrossPromoUtils::ImageType::Icon)));
      if (RawImage* image = LoadingImage.get())
        image->SetTexture(CrossPromoUtils::LoadPNG(CrossPromoUtils::GetImagesPath(*pick, CrossPromoUtils::ImageType::Promo)));
    }
  } else if (isPromoAvailable) {
    return;
  }
  if (pick) {
    const AppItem& app = _currentDesc->Items[static_cast<std::size_t>(*pick)];
    ShowText(LoadingGameNameText, app.AppTitle);
    ShowText(LoadingAccountText, app.AccountName);
    if (Text* account = LoadingAccountText.get()) account->gameObject().SetActive(true);
    SetClick(LoadingButton, loadingClick_, getBtnAction(app.Id));
    return;
  }
  // No other app to show: the publisher's own account.
  GameObject* panel = LoadingCrossPromotionGameObject.get();
  auto fail = [panel](const char* error) {
    Log::Error(error);
    if (panel) panel->SetActive(false);
  };
  if (!AccountIcon)
    return fail("Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion component. "
                "loading cross Promotion will not load now.");
  if (AccountName.empty())
    return fail("Account name is not provided, provide a account name in CrossPromotion component. Loading cross "
                "Promotion will not load now.");
  if (PlayAccountUrl.empty())
    return fail("Play account URL is not provided, provide a play account URL in CrossPromotion component. Loading "
                "cross Promotion will not load now.");
  if (!AccountVideo.empty()) {
    if (VideoPlayer* player = LoadingVideoPlayer.get()) {
      player->url = AccountVideo;
      player->Prepare();
      if (RawImage* image = LoadingImage.get()) image->SetVideo(player);
    }
  } else if (!AccountPromoImage) {
    Log::Error("Null Reference: Account promo image is not assigned, assign a account promo image in "
               "CrossPromotion component. Loading cross Promotion will not load now.");
  } else if (RawImage* image = LoadingImage.get()) {
    image->SetTexture(AccountPromoImage);
  }
  if (RawImage* icon = LoadingScreenIcon.get()) icon->SetTexture(AccountIcon);
  ShowText(LoadingGameNameText, AccountName);
  if (Text* account = LoadingAccountText.get()) account->gameObject().SetActive(false);
  SetClick(LoadingButton, loadingClick_, AccountLink());
}

namespace {
void PlayWhenPrepared(const Ref<VideoPlayer>& player) {
  if (VideoPlayer* p = player.get()) p->Play();
}
// At its end the clip is stopped and prepared again, which plays it again from its start.
void Replay(const Ref<VideoPlayer>& player) {
  if (VideoPlayer* p = player.get()) {
    p->Stop();
    p->Prepare();
  }
}
}  // namespace

void CrossPromotion::HomePlayerPrepared() { PlayWhenPrepared(HomeVideoPlayer); }
void CrossPromotion::LoadingVideoPlayerPrepared() { PlayWhenPrepared(LoadingVideoPlayer); }
void CrossPromotion::FullscreenPlayerPrepared() { PlayWhenPrepared(FullscreenVideoPlayer); }
void CrossPromotion::HomeVideoPlayerCompleted() { Replay(HomeVideoPlayer); }
void CrossPromotion::LoadingVideoPlayerCompleted() { Replay(LoadingVideoPlayer); }
void CrossPromotion::FullscreenVideoPlayerCompleted() { Replay(FullscreenVideoPlayer); }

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
      .Field("AccountName", &CrossPromotion::AccountName)
      .Field("PlayAccountUrl", &CrossPromotion::PlayAccountUrl)
      .Field("AccountVideo", &CrossPromotion::AccountVideo)
      .Field("HomeCrossPromotionGameObject", &CrossPromotion::HomeCrossPromotionGameObject)
      .Field("LoadingCrossPromotionGameObject", &CrossPromotion::LoadingCrossPromotionGameObject)
      .Field("HomeVideoPlayer", &CrossPromotion::HomeVideoPlayer)
      .Field("LoadingVideoPlayer", &CrossPromotion::LoadingVideoPlayer)
      .Field("FullscreenVideoPlayer", &CrossPromotion::FullscreenVideoPlayer)
      .Field("HomeImage", &CrossPromotion::HomeImage)
      .Field("HomeGameNameText", &CrossPromotion::HomeGameNameText)
      .Field("HomeButton", &CrossPromotion::HomeButton)
      .Field("LoadingImage", &CrossPromotion::LoadingImage)
      .Field("LoadingScreenIcon", &CrossPromotion::LoadingScreenIcon)
      .Field("LoadingGameNameText", &CrossPromotion::LoadingGameNameText)
      .Field("LoadingAccountText", &CrossPromotion::LoadingAccountText)
      .Field("LoadingButton", &CrossPromotion::LoadingButton)
      .Op("LoadJsonFile", &CrossPromotion::LoadJsonFile)
      .Op("CheckDataStatus", &CrossPromotion::CheckDataStatus)
      .Op("UpdateHomeScreen", &CrossPromotion::UpdateHomeScreen)
      .Op("ShowLoadingCrossPromotion", &CrossPromotion::ShowLoadingCrossPromotion)
      .Op("ShowFullScreenCrossPromotion", &CrossPromotion::ShowFullScreenCrossPromotion)
      .Op("LoadHomeCP", &CrossPromotion::LoadHomeCP)
      .Op("HomePlayerPrepared", &CrossPromotion::HomePlayerPrepared)
      .Op("LoadingVideoPlayerPrepared", &CrossPromotion::LoadingVideoPlayerPrepared)
      .Op("FullscreenPlayerPrepared", &CrossPromotion::FullscreenPlayerPrepared)
      .Op("HomeVideoPlayerCompleted", &CrossPromotion::HomeVideoPlayerCompleted)
      .Op("LoadingVideoPlayerCompleted", &CrossPromotion::LoadingVideoPlayerCompleted)
      .Op("FullscreenVideoPlayerCompleted", &CrossPromotion::FullscreenVideoPlayerCompleted);
}

}  // namespace hunt
