/*
 * Fetches a list of promoted apps, caches it with its media, and shows one randomly drawn app, or
 * the publisher's account, in the home and loading panels. Start hooks up the players and calls
 * LoadJsonFile, which reads the cached descriptor and starts the descriptor download; DownloadData
 * then compares versions and starts the media coroutines. Those store files by list position and
 * set the three availability flags, from which the display methods choose what to show. The
 * coroutines suspend while downloading, so _currentDesc may be replaced between their steps.
 */
#include "crosspromo/CrossPromotion.h"

#include <filesystem>
#include <utility>

#include "crosspromo/CrossPromoUtils.h"
#include "crosspromo/CrossPromotionSlot.h"
#include "platform/app/Application.h"
#include "platform/core/FileText.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonEvents.h"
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

// Set by the first component to wake and cleared when that same component is destroyed.
CrossPromotion* CrossPromotion::instance = nullptr;

namespace {

namespace fs = std::filesystem;

// The value of a media URL field that says the app has no such file. It is compared exactly, so
// only a lone "-" counts.
constexpr const char* kNone = "-";

// The error code keeps a failed lookup from throwing; it counts as absent, as do an empty path and
// a folder of that name.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// Removing a file that is not there is no error, so callers need not check first. A failed removal
// is ignored.
void Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Writes the descriptor's cache whole (a temporary file renamed into place), so that an interrupted write
// never leaves a truncated descriptor for a later run [logged when it could not be written].
void WriteCache(const std::string& path, const std::string& text) {
  std::string error;
  if (!WriteFileText(path, text, error)) Log::Error("SelfCrossPromo: could not write {}: {}", path, error);
}

// The limits of one kind of download: the web client's, with the module's own size cap
// ("crossPromotion.maxDescriptorBytes", "maxImageBytes", "maxVideoBytes").
WebLimits Limits(bool toFile, const char* cap, std::int64_t fallback) {
  // The general limits come first, then the module's cap replaces their size. Sanitized runs last
  // so that it also sees the value read from the settings.
  WebLimits limits = WebLimits::FromSettings(toFile);
  limits.maxBytes = Settings::GetInt(std::string("crossPromotion.") + cap, static_cast<int>(fallback));
  return limits.Sanitized();
}

// An operator may point the module at a descriptor on this machine: a plain path or a "file://" address
// [none for an address with another scheme]. The media it lists still come over http or https only.
std::optional<std::string> LocalDescriptorPath(const std::string& address) {
  if (address.starts_with("file://")) return address.substr(7);
  if (address.find("://") == std::string::npos) return address;
  return std::nullopt;
}

// The local descriptor's text, as a download's answer: the same size cap, the same kind of error.
WebResponse ReadLocalDescriptor(const std::string& path, std::int64_t maxBytes) {
  WebResponse answer;
  answer.ok = ReadFileText(path, answer.body, answer.error, maxBytes);
  answer.bytes = static_cast<std::int64_t>(answer.body.size());
  return answer;
}

}  // namespace

void CrossPromotion::Awake() {
  // A second component leaves the first in place, so code that goes through instance keeps talking
  // to one object.
  if (!instance) instance = this;
}

void CrossPromotion::OnDestroy() {
  // The check keeps a duplicate's destruction from clearing the pointer to the component still in
  // use.
  if (instance == this) instance = nullptr;
}

// Listeners are added before LoadJsonFile, because filling the home panel may prepare a clip, and
// it is the prepared event that starts playback.
void CrossPromotion::Start() {
  Follow(HomeVideoPlayer.get(), "HomePlayerPrepared", "HomeVideoPlayerCompleted");
  Follow(LoadingVideoPlayer.get(), "LoadingVideoPlayerPrepared", "LoadingVideoPlayerCompleted");
  Follow(FullscreenVideoPlayer.get(), "FullscreenPlayerPrepared", "FullscreenVideoPlayerCompleted");
  LoadJsonFile();
}

// Listeners are given by method name. The names must match the operations registered at the end of
// the file, so renaming a handler means changing it here, in Attach and in the registration.
void CrossPromotion::Follow(VideoPlayer* player, const char* prepared, const char* completed) {
  if (!player) return;
  player->prepareCompleted.AddPersistentListener(*this, prepared);
  player->loopPointReached.AddPersistentListener(*this, completed);
}

// Points one panel's references at the slot's widgets. A home panel is filled or hidden at once; a
// loading panel is only stored, and gets its content when ShowLoadingCrossPromotion is called.
void CrossPromotion::Attach(CrossPromotionSlot& slot) {
  if (slot.kind == CrossPromotionSlot::Kind::Home) {
    HomeCrossPromotionGameObject = slot.panel.get();
    HomeImage = slot.image.get();
    HomeGameNameText = slot.nameText.get();
    HomeButton = slot.button.get();
    HomeVideoPlayer = slot.player.get();
    homeClick_ = 0;  // a new button: no earlier action to replace
    Follow(HomeVideoPlayer.get(), "HomePlayerPrepared", "HomeVideoPlayerCompleted");
    // LoadJsonFile turns the module off when no address is configured. A home panel attached after
    // that is hidden here, since LoadJsonFile could not reach it.
    if (!isCrossPromotionEnabled) {
      if (GameObject* home = HomeCrossPromotionGameObject.get()) home->SetActive(false);
      return;
    }
    UpdateHomeScreen();
    return;
  }
  LoadingCrossPromotionGameObject = slot.panel.get();
  LoadingImage = slot.image.get();
  LoadingScreenIcon = slot.icon.get();
  LoadingGameNameText = slot.nameText.get();
  LoadingAccountText = slot.accountText.get();
  LoadingButton = slot.button.get();
  LoadingVideoPlayer = slot.player.get();
  loadingClick_ = 0;
  Follow(LoadingVideoPlayer.get(), "LoadingVideoPlayerPrepared", "LoadingVideoPlayerCompleted");
}

void CrossPromotion::RemapRefs(const CloneMap& map) {
  // The references are grouped by type because a braced list in a range loop can hold one pointer
  // type only. A new widget reference has to join its group, or it is left out of the remapping.
  for (auto* r : {&HomeCrossPromotionGameObject, &LoadingCrossPromotionGameObject}) r->Remap(map);
  for (auto* r : {&HomeVideoPlayer, &LoadingVideoPlayer, &FullscreenVideoPlayer}) r->Remap(map);
  for (auto* r : {&HomeImage, &LoadingImage, &LoadingScreenIcon}) r->Remap(map);
  for (auto* r : {&HomeGameNameText, &LoadingGameNameText, &LoadingAccountText}) r->Remap(map);
  for (auto* r : {&HomeButton, &LoadingButton}) r->Remap(map);
}

namespace {

// Reads a descriptor from its events, without building a document first (a publisher's list can run to
// a megabyte): the top-level "Version" (a whole number) and the list under "AppsList-Android", each
// element one app (an element that is not an object is an app with empty fields; a field that is not a
// string stays empty). What else the document holds is skipped. A later duplicate key wins, as in a
// document.
class DescriptorReader : public JsonEvents {
 public:
  // depth_ counts the open containers: 0 is outside the document, 1 inside the root object, 2
  // inside the app list and 3 inside one app. For {"Version":3,"AppsList-Android":[{"Id":"a"},7]}
  // the version is stored at depth 1, the object appends an app at depth 2, "a" fills its Id at
  // depth 3, and the 7 at depth 2 appends an empty app, so two items result.
  explicit DescriptorReader(std::string listKey) : listKey_(std::move(listKey)) {}

  std::optional<CrossPromotion::CrossPromoDescriptor> Result() {
    // All three must hold: the root is an object, and the last "Version" and the last list seen
    // were of the right kind. An empty list passes and gives zero apps.
    if (!isObject_ || !hasVersion_ || !hasList_) return std::nullopt;
    // The count is taken from the items read, so indexes below AppsCount are valid in Items. The
    // descriptor is moved out on the next line, so a reader gives its result once.
    desc_.AppsCount = static_cast<int>(desc_.Items.size());
    return std::move(desc_);
  }

  void Null() override { Scalar(); }
  void Bool(bool) override { Scalar(); }
  // A fraction never counts as a version, not even 2.0. Elsewhere a number is handled like any
  // other scalar.
  void Float(double) override { Whole(false, 0); }
  // A version outside the range of int, such as 3000000000, is marked as not fitting and so
  // invalidates the descriptor instead of being used in its wrapped form.
  void Integer(std::int64_t v) override { Whole(std::in_range<int>(v), static_cast<int>(v)); }
  void Unsigned(std::uint64_t v) override { Whole(std::in_range<int>(v), static_cast<int>(v)); }
  void String(std::string_view value) override {
    // field_ must be used before Scalar clears it. The depth check restricts it to strings
    // directly inside an app.
    if (field_ && depth_ == 3) *field_ = value;
    Scalar();
  }
  void StartObject() override { Open(true); }
  void StartArray() override { Open(false); }
  void EndObject() override { Close(); }
  void EndArray() override { Close(); }
  void Key(std::string_view name) override {
    // Each key first forgets the one before, so an unknown key leaves no target and its value is
    // skipped.
    slot_ = Slot::None;
    field_ = nullptr;
    if (depth_ == 1) {
      if (name == CrossPromotion::KEY_VERSION) slot_ = Slot::Version;
      else if (name == listKey_) slot_ = Slot::List;
    } else if (depth_ == 3 && inList_ && !desc_.Items.empty()) {
      // Open appended this app when its object began, so the last item is the one being read.
      CrossPromotion::AppItem& app = desc_.Items.back();
      const std::pair<std::string_view, std::string*> fields[] = {
          {"AppTitle", &app.AppTitle}, {"VideoURL", &app.VideoURL}, {"IconURL", &app.IconURL},
          {"LoadingImageURL", &app.LoadingImageURL}, {"Id", &app.Id}, {"AccountName", &app.AccountName}};
      for (const auto& [k, out] : fields)
        if (name == k) field_ = out;
    }
  }

 private:
  enum class Slot { None, Version, List };

  // A value that is not a container, at the current depth.
  void Scalar() {
    // Reached by a version that is not a number. Clearing the flag lets a bad later duplicate
    // override a good earlier one: "Version":3 followed by "Version":"x" is rejected.
    if (depth_ == 1 && slot_ == Slot::Version) hasVersion_ = false;
    if (depth_ == 1 && slot_ == Slot::List) hasList_ = false;
    // Keeps list positions aligned with the document. They name the media files, so a stray
    // element takes up an index too.
    if (depth_ == 2 && inList_) desc_.Items.emplace_back();
    slot_ = Slot::None;
    field_ = nullptr;
  }
  void Whole(bool fits, int value) {
    if (depth_ == 1 && slot_ == Slot::Version) {
      hasVersion_ = fits;
      desc_.Version = value;
      slot_ = Slot::None;
      return;
    }
    Scalar();
  }
  void Open(bool object) {
    // Only the outermost container decides this; a root array makes Result return nothing.
    if (depth_ == 0) isObject_ = object;
    if (depth_ == 1 && slot_ == Slot::Version) hasVersion_ = false;
    if (depth_ == 1 && slot_ == Slot::List) {
      // An object under the list key is no list, so its contents are passed over.
      hasList_ = !object;
      inList_ = !object;
      desc_.Items.clear();  // a later list replaces an earlier one
    } else if (depth_ == 2 && inList_) {
      desc_.Items.emplace_back();
    }
    slot_ = Slot::None;
    field_ = nullptr;
    // Raised last, because the tests above need the depth at which the container itself stands.
    ++depth_;
  }
  void Close() {
    --depth_;
    // Back at depth 1 the list has ended, so later arrays in the document add no apps.
    if (depth_ == 1) inList_ = false;
    // field_ points into the last item, and appending the next app may move the vector's elements,
    // so the pointer must not outlive its app.
    field_ = nullptr;
  }

  std::string listKey_;
  CrossPromotion::CrossPromoDescriptor desc_;
  std::size_t depth_ = 0;
  Slot slot_ = Slot::None;
  std::string* field_ = nullptr;  // the app field the next string fills
  bool inList_ = false;
  bool isObject_ = false;
  bool hasVersion_ = false;
  bool hasList_ = false;
};

}  // namespace

std::optional<CrossPromotion::CrossPromoDescriptor> CrossPromotion::parseResponse(const std::string& text) {
  DescriptorReader reader(std::string(KEY_APPLIST) + KEY_ANDROID);
  std::string error;
  std::optional<CrossPromoDescriptor> d;
  // Malformed text and well-formed text of the wrong shape end the same way, with no descriptor
  // and one logged error. A partly read list is never returned.
  if (ReadJsonEvents(text, reader, error)) d = reader.Result();
  if (!d) Log::Error("SelfCrossPromo: Json parse error");
  return d;
}

// Derives the flags from the files on disk, without starting a download. With no descriptor the
// flags keep their values.
void CrossPromotion::CheckDataStatus() {
  if (!_currentDesc) return;
  for (int i = 0; i < _currentDesc->AppsCount; ++i) {
    isVideoAvailable = Exists(CrossPromoUtils::GetVideoPath(i));
    isPromoAvailable = Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo));
    isIconAvailable = Exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon));
  }
}

// Decides between three cases: a newer version replaces list and media, an equal or older one only
// fills gaps in the media, and without a usable cache the download becomes the first descriptor.
// Text that does not parse changes nothing, so the cached list stays in use.
void CrossPromotion::DownloadData(const std::string& text) {
  std::optional<CrossPromoDescriptor> downloaded = parseResponse(text);
  if (!downloaded) {
    Log::Error("SelfCrossPromo: Error parsing downloaded descriptor file");
    return;
  }
  const std::string cache = CrossPromoUtils::GetSettingsFilePath();
  // Both are needed: a cache file that did not parse leaves _currentDesc empty, and the download
  // is then handled as a first load that overwrites the file.
  if (Exists(cache) && _currentDesc) {
    // With version 4 cached, a downloaded 5 takes this branch, while a 4 or a 3 is dropped and the
    // cached list stays.
    if (_currentDesc->Version < downloaded->Version) {
      // Goes by the old list's count, so it must run before _currentDesc is replaced. If the list
      // shrinks from 5 apps to 3, the files of positions 3 and 4 are removed too.
      for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        Remove(CrossPromoUtils::GetVideoPath(i));
        Remove(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon));
        Remove(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo));
      }
      WriteCache(cache, text);
      _currentDesc = std::move(downloaded);
      // Forced, because files are named by position: one that survived the removal could belong to
      // a different app of the old list.
      StartCoroutine("DownloadVideos", DownloadVideos(true));
      StartCoroutine("DownloadImages", DownloadImages(true));
      return;
    }
    // Not forced, so files already present are kept and only missing ones are requested, for
    // instance after a failed download in an earlier run.
    StartCoroutine("DownloadVideos", DownloadVideos(false));
    StartCoroutine("DownloadImages", DownloadImages(false));
    CheckDataStatus();
    UpdateHomeScreen();
    Log::Info("SelfCrossPromo: Downloaded version is not new.");
    return;
  }
  Log::Info("SelfCrossPromo: First time file load");
  WriteCache(cache, text);
  _currentDesc = std::move(downloaded);
  StartCoroutine("DownloadVideos", DownloadVideos(false));
  StartCoroutine("DownloadImages", DownloadImages(false));
  CheckDataStatus();
  UpdateHomeScreen();
}

void CrossPromotion::LoadJsonFile() {
  // Done before the downloads below start, since their own temporary files would match the same
  // pattern.
  CrossPromoUtils::RemoveUnfinished();
  if (configFileUrl.empty()) {
    if (GameObject* home = HomeCrossPromotionGameObject.get()) home->SetActive(false);
    isCrossPromotionEnabled = false;
    Log::Error("No or invalid cross promotion link, disabling cross promotions.");
    return;
  }
  const std::string cache = CrossPromoUtils::GetSettingsFilePath();
  if (Exists(cache)) {
    // A cache that does not parse is treated as absent.
    std::string text, error;
    // The cached list is set before the download begins, because DownloadData compares against it,
    // and it remains usable if the download fails.
    if (ReadFileText(cache, text, error)) _currentDesc = parseResponse(text);
    if (_currentDesc) Log::Info("{}", _currentDesc->AppsCount);
    // Started without a reachability check. Offline, the request's failure is logged and the
    // cached list stays.
    StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
  } else if (Application::internetReachability() != NetworkReachability::NotReachable) {
    StartCoroutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
    _updatesChecked = true;
  }
}

// ---- The display ----

namespace {

// `player` plays the clip at `path` and `image` shows it.
void PlayInto(const Ref<VideoPlayer>& player, const Ref<RawImage>& image, const std::string& path) {
  VideoPlayer* p = player.get();
  if (!p) return;
  // The address must be set before Prepare, which loads it. Nothing plays yet: the prepared event
  // leads to PlayWhenPrepared, through the listener added by Follow.
  p->url = path;
  p->Prepare();
  if (RawImage* i = image.get()) i->SetVideo(p);
}

// `image` shows the cached picture of the app at `index`.
void ShowCached(const Ref<RawImage>& image, int index, CrossPromoUtils::ImageType type) {
  if (RawImage* i = image.get()) i->SetTexture(CrossPromoUtils::LoadPNG(CrossPromoUtils::GetImagesPath(index, type)));
}

template <class T>
void ShowText(const Ref<T>& text, const std::string& value) {
  if (T* t = text.get()) t->text = value;
}

}  // namespace

// Returns positions in the list, not items, because the media paths are built from the position.
// With the running app second of three, the result is 0 and 2.
std::vector<int> CrossPromotion::OtherApps() const {
  std::vector<int> others;
  if (!_currentDesc) return others;
  const std::string self = Settings::GetString("app.packageId", "");
  for (int i = 0; i < _currentDesc->AppsCount; ++i)
    if (_currentDesc->Items[static_cast<std::size_t>(i)].Id != self) others.push_back(i);
  return others;
}

std::optional<int> CrossPromotion::PickApp() const {
  const std::vector<int> others = OtherApps();
  // Drawing again while the running app comes up is a uniform draw among the others; with none the
  // draw would never end.
  if (others.empty()) return std::nullopt;
  // The draw picks an entry of others, not an app position. With others holding 0 and 2, it draws
  // 0 or 1 and returns app 0 or app 2.
  return others[static_cast<std::size_t>(Random::RangeExclusive(0, static_cast<int>(others.size())))];
}

std::function<void()> CrossPromotion::getBtnAction(const std::string& id) const {
  // Encoding keeps the id within its query value: an "&" in it becomes "%26" and cannot begin
  // another parameter.
  const std::string address =
      Settings::GetString("crossPromotion.storePageAddress", "https://play.google.com/store/apps/details?id=") +
      Application::PercentEncoded(id);
  // The address is captured by value, so the button still works after the descriptor that supplied
  // the id has been replaced.
  return [address] { Application::OpenURL(address); };
}

std::function<void()> CrossPromotion::AccountLink() const {
  // Copies the address as it is now. A later change of PlayAccountUrl takes effect when the click
  // is next set.
  return [address = PlayAccountUrl] { Application::OpenURL(address); };
}

// Gives the button exactly one action from this class. id is the caller's record of the current
// listener, with 0 for none, and is updated in place; without the removal, repeated screen updates
// would stack actions and one tap would open several pages.
void CrossPromotion::SetClick(Ref<Button>& button, ListenerId& id, std::function<void()> action) {
  Button* b = button.get();
  if (!b) return;
  if (id) b->onClick.RemoveListener(id);
  id = b->onClick.AddListener(std::move(action));
}

// Prefers a video, then an icon, then the publisher's account. An app is drawn anew on each call,
// so a refresh may change which one is shown.
void CrossPromotion::UpdateHomeScreen() {
  // With no other app to draw (an empty list, or only the running app) the account fallback shows.
  const bool drawable = HasOtherApp();
  if (isVideoAvailable && drawable) {
    LoadHomeCP(true);
    return;
  }
  if (isIconAvailable && drawable) {
    LoadHomeCP(false);
    return;
  }
  GameObject* home = HomeCrossPromotionGameObject.get();
  const char* missing = nullptr;
  // Only the first missing setting is reported. All three are needed, as the fallback shows the
  // icon and name and its button opens the address.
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

// Draws an app and confirms its file before it touches a widget, so picture, title and click
// change together or stay as they were.
void CrossPromotion::LoadHomeCP(bool loadVideo) {
  const std::optional<int> pick = PickApp();
  if (!pick) return;
  const int i = *pick;
  if (loadVideo) {
    const std::string video = CrossPromoUtils::GetVideoPath(i);
    // The availability flag covers the whole list, so the drawn app may still lack its own file.
    if (!Exists(video)) return;
    PlayInto(HomeVideoPlayer, HomeImage, video);
  } else {
    const std::string icon = CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon);
    if (!Exists(icon)) return;
    if (RawImage* image = HomeImage.get()) image->SetTexture(CrossPromoUtils::LoadPNG(icon));
  }
  // An index from PickApp implies a descriptor, so this access needs no check of its own.
  const AppItem& app = _currentDesc->Items[static_cast<std::size_t>(i)];
  ShowText(HomeGameNameText, app.AppTitle);
  SetClick(HomeButton, homeClick_, getBtnAction(app.Id));
}

// A video is shown only along with an icon, and without a video an icon only along with a promo
// image. Other partial sets of media return early and leave the panel as it was. With no media at
// all, or no other app to draw, pick stays empty and the account fallback follows.
void CrossPromotion::ShowLoadingCrossPromotion() {
  std::optional<int> pick;
  if (isVideoAvailable) {
    if (!isIconAvailable) return;
    pick = PickApp();
    if (pick) {
      ShowCached(LoadingScreenIcon, *pick, CrossPromoUtils::ImageType::Icon);
      PlayInto(LoadingVideoPlayer, LoadingImage, CrossPromoUtils::GetVideoPath(*pick));
    }
  } else if (isIconAvailable) {
    if (!isPromoAvailable) return;
    pick = PickApp();
    if (pick) {
      ShowCached(LoadingScreenIcon, *pick, CrossPromoUtils::ImageType::Icon);
      ShowCached(LoadingImage, *pick, CrossPromoUtils::ImageType::Promo);
    }
  } else if (isPromoAvailable) {
    return;
  }
  if (pick) {
    const AppItem& app = _currentDesc->Items[static_cast<std::size_t>(*pick)];
    ShowText(LoadingGameNameText, app.AppTitle);
    ShowText(LoadingAccountText, app.AccountName);
    // The fallback below hides this line, so it has to be switched on again when an app follows.
    if (Text* account = LoadingAccountText.get()) account->gameObject().SetActive(true);
    SetClick(LoadingButton, loadingClick_, getBtnAction(app.Id));
    return;
  }
  // No other app to show: the publisher's own account.
  GameObject* panel = LoadingCrossPromotionGameObject.get();
  // Holds the raw panel pointer, which is fine because it is called only within this method. It
  // returns nothing, so the checks below can log, hide the panel and leave in one statement.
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
  // An account video takes precedence; the promo image is looked at only when no video is set.
  if (!AccountVideo.empty()) {
    PlayInto(LoadingVideoPlayer, LoadingImage, AccountVideo);
  } else if (!AccountPromoImage) {
    Log::Error("Null Reference: Account promo image is not assigned, assign a account promo image in "
               "CrossPromotion component. Loading cross Promotion will not load now.");
  } else if (RawImage* image = LoadingImage.get()) {
    image->SetTexture(AccountPromoImage);
  }
  if (RawImage* icon = LoadingScreenIcon.get()) icon->SetTexture(AccountIcon);
  ShowText(LoadingGameNameText, AccountName);
  // The account name already stands in the title, so the separate account line is hidden.
  if (Text* account = LoadingAccountText.get()) account->gameObject().SetActive(false);
  SetClick(LoadingButton, loadingClick_, AccountLink());
}

namespace {
// Second half of PlayInto: runs on the player's prepared event, after a new clip as well as after
// Replay.
void PlayWhenPrepared(const Ref<VideoPlayer>& player) {
  if (VideoPlayer* p = player.get()) p->Play();
}
// At its end the clip is stopped and prepared again, which plays it again from its start.
void Replay(const Ref<VideoPlayer>& player) {
  if (VideoPlayer* p = player.get()) {
    // Prepare raises the prepared event again, whose handler calls Play. The loop therefore
    // depends on both listeners that Follow adds.
    p->Stop();
    p->Prepare();
  }
}
}  // namespace

// One handler per player and event, because a listener is bound by name only and is not told which
// player raised it.
void CrossPromotion::HomePlayerPrepared() { PlayWhenPrepared(HomeVideoPlayer); }
void CrossPromotion::LoadingVideoPlayerPrepared() { PlayWhenPrepared(LoadingVideoPlayer); }
void CrossPromotion::FullscreenPlayerPrepared() { PlayWhenPrepared(FullscreenVideoPlayer); }
void CrossPromotion::HomeVideoPlayerCompleted() { Replay(HomeVideoPlayer); }
void CrossPromotion::LoadingVideoPlayerCompleted() { Replay(LoadingVideoPlayer); }
void CrossPromotion::FullscreenVideoPlayerCompleted() { Replay(FullscreenVideoPlayer); }

Routine CrossPromotion::DownloadJsonDescriptor() {
  // The fallback is 1 << 20, or 1048576 bytes, and it applies to a local file and to a download
  // alike.
  const WebLimits limits = Limits(false, "maxDescriptorBytes", 1 << 20);
  WebResponse answer;
  // A local file is read at once, without suspending; both ways fill the same answer, so the
  // handling below is shared.
  if (std::optional<std::string> file = LocalDescriptorPath(configFileUrl)) {
    answer = ReadLocalDescriptor(*file, limits.maxBytes);
  } else {
    auto request = WebClient::Current().Get(configFileUrl, limits);
    co_await request;
    answer = request->response();
  }
  // Leaves before DownloadData, so a failed fetch touches neither the cached list nor its media.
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
  // Descriptor and count are checked again on each pass, because a new list may have been
  // installed while the last download was awaited.
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (_currentDesc->Items[static_cast<std::size_t>(i)].VideoURL == kNone) {
      isVideoAvailable = false;
    } else if (!Exists(CrossPromoUtils::GetVideoPath(i)) || force) {
      // The awaited routine hands back no value, so it reports success through this shared flag.
      // It starts false, which makes every early exit count as a failure.
      auto written = std::make_shared<bool>(false);
      co_await DownloadVideo(i, written);
      if (!*written) {
        Log::Error("SelfCrossPromo: Failded to load videos");
        isVideoAvailable = false;
      }
    } else {
      isVideoAvailable = true;
      // A video already on disk can be shown straight away, without waiting for the rest of the
      // list.
      UpdateHomeScreen();
    }
  }
}

// Reads the list only before it suspends. After the wait the list may be shorter, so the index
// must not be used on it again.
Routine CrossPromotion::DownloadVideo(int index, std::shared_ptr<bool> written) {
  const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].VideoURL;
  // The fallback cap is 64 << 20, or 67108864 bytes, which still fits the int that Limits converts
  // it to.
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
    // A copy, not a reference: the icon address is read after the promo download was awaited, when
    // the list itself may have been replaced.
    const AppItem item = _currentDesc->Items[static_cast<std::size_t>(i)];
    if (item.LoadingImageURL != kNone) {
      // A file on disk only sets the flag; force skips this shortcut, so that images of an older
      // list are fetched again.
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
    // Also reached when the app has no promo image, since the two pictures are independent
    // entries.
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

// Works like DownloadVideo, with an image cap of 4 << 20, or 4194304 bytes, as the fallback.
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
  // The icon flag is left alone here; DownloadImages clears it when it finds written still false.
  if (!request->response().ok) {
    Log::Error("SelfCrossPromo - DownloadIcons: WWW error: {}", request->response().error);
    co_return;
  }
  isIconAvailable = true;
  *written = true;
  // The flag must be set first, as UpdateHomeScreen reads it. Promo images need no such refresh,
  // because the home panel does not use them.
  UpdateHomeScreen();
}

// Registers the component's state and operations by name. The six player handlers must stay
// listed, since Follow refers to them by these strings.
HUNT_REFLECT(CrossPromotion) {
  r.Instance(&CrossPromotion::instance)
      .Field("configFileUrl", &CrossPromotion::configFileUrl)
      .JsonField("_currentDesc",
                 [](CrossPromotion& self) -> Json {
                   // Gives null while no descriptor is loaded, which keeps that state distinct
                   // from a descriptor with no apps.
                   if (!self._currentDesc) return nullptr;
                   // Created as an array so that an empty list is written as [].
                   Json apps = Json::array();
                   for (const CrossPromotion::AppItem& a : self._currentDesc->Items)
                     apps.push_back({{"AppTitle", a.AppTitle}, {"VideoURL", a.VideoURL}, {"IconURL", a.IconURL},
                                     {"LoadingImageURL", a.LoadingImageURL}, {"Id", a.Id}, {"AccountName", a.AccountName}});
                   return {{"AppsCount", self._currentDesc->AppsCount}, {"Version", self._currentDesc->Version},
                           {"Items", std::move(apps)}};
                 })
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
      .Op("DownloadData", &CrossPromotion::DownloadData)
      .Op("HomePlayerPrepared", &CrossPromotion::HomePlayerPrepared)
      .Op("LoadingVideoPlayerPrepared", &CrossPromotion::LoadingVideoPlayerPrepared)
      .Op("FullscreenPlayerPrepared", &CrossPromotion::FullscreenPlayerPrepared)
      .Op("HomeVideoPlayerCompleted", &CrossPromotion::HomeVideoPlayerCompleted)
      .Op("LoadingVideoPlayerCompleted", &CrossPromotion::LoadingVideoPlayerCompleted)
      .Op("FullscreenVideoPlayerCompleted", &CrossPromotion::FullscreenVideoPlayerCompleted);
}

}  // namespace hunt
