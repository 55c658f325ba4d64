#pragma once
// The cross-promotion of the publisher's other apps. Its data side downloads a descriptor that lists the
// apps with a video, an icon and a promo image each, keeps it in a cache file, fetches the media into cache
// files named by each app's position, replaces them all when the descriptor's version grows, and keeps
// three availability flags for the display side: the home promotion and the loading screen's promotion,
// with the publisher's own account as their fallback.
//
// One module for the whole run: the start-up scene creates it and keeps it across loads; the first one
// that comes to life is `instance`, later ones do not replace it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/ui/Event.h"

namespace hunt {

class Button;
class CrossPromotionSlot;
class RawImage;
class Text;
class VideoPlayer;
struct Texture;

class CrossPromotion : public Component {
  HUNT_COMPONENT(CrossPromotion)

 public:
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_ANDROID = "-Android";
  static constexpr const char* KEY_IOS = "-iOS";
  static constexpr const char* KEY_VERSION = "Version";

  struct AppItem {
    std::string AppTitle, VideoURL, IconURL, LoadingImageURL, Id, AccountName;
  };
  struct CrossPromoDescriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItem> Items;
  };

  static CrossPromotion* instance;

  // Starts the data flow: the cached descriptor, then the download of the current one.
  void LoadJsonFile();
  // Parses a descriptor's text [none, logged, when it is not one].
  static std::optional<CrossPromoDescriptor> parseResponse(const std::string& text);
  // Decides on a downloaded descriptor: first one, newer version, or nothing new.
  void DownloadData(const std::string& text);
  // Sets the three flags from the files of each listed app in turn (the last app decides).
  void CheckDataStatus();
  // Refreshes the home promotion: a cached app's video, else its icon, else the publisher's own account.
  void UpdateHomeScreen();
  // Fills the loading screen's promotion (the scene loader calls it when a load starts).
  void ShowLoadingCrossPromotion();
  // The full-screen promotion has a player and no behaviour of its own.
  void ShowFullScreenCrossPromotion() {}
  // Fills the home promotion from a random cached app: its video or its icon.
  void LoadHomeCP(bool loadVideo);
  // A click that opens the store page of the app `id` (setting "crossPromotion.storePageAddress" + the
  // percent-encoded id).
  std::function<void()> getBtnAction(const std::string& id) const;
  // A click that opens the publisher's developer page.
  std::function<void()> AccountLink() const;
  // A listed app other than the running one, drawn at random [none when there is no such app].
  std::optional<int> PickApp() const;
  // True when the descriptor lists an app other than the running one.
  bool HasOtherApp() const { return !OtherApps().empty(); }

  // Takes over the widgets of a scene's home or loading promotion (the scene hands them over as it comes
  // up). A home promotion is refreshed at once, or hidden while the module is off.
  void Attach(CrossPromotionSlot& slot);

  // The players' events: prepared, it plays; at its end, it is stopped and prepared again.
  void HomePlayerPrepared();
  void LoadingVideoPlayerPrepared();
  void FullscreenPlayerPrepared();
  void HomeVideoPlayerCompleted();
  void LoadingVideoPlayerCompleted();
  void FullscreenVideoPlayerCompleted();

  std::string configFileUrl;  // the descriptor's address (setting "crossPromotion.url"; empty: off)
  Ref<GameObject> HomeCrossPromotionGameObject;
  Ref<GameObject> LoadingCrossPromotionGameObject;
  Ref<VideoPlayer> HomeVideoPlayer;
  Ref<VideoPlayer> LoadingVideoPlayer;
  Ref<VideoPlayer> FullscreenVideoPlayer;
  std::shared_ptr<const Texture> AccountIcon;
  std::shared_ptr<const Texture> AccountPromoImage;
  std::string AccountVideo;  // a video file of the publisher ["": none]
  std::string AccountName;
  std::string PlayAccountUrl;
  Ref<RawImage> HomeImage;
  Ref<Text> HomeGameNameText;
  Ref<Button> HomeButton;
  Ref<RawImage> LoadingImage;
  Ref<RawImage> LoadingScreenIcon;
  Ref<Text> LoadingGameNameText;
  Ref<Text> LoadingAccountText;
  Ref<Button> LoadingButton;

  std::optional<CrossPromoDescriptor> _currentDesc;
  bool _updatesChecked = false;
  bool isCrossPromotionEnabled = true;
  bool isVideoAvailable = false;
  bool isPromoAvailable = false;
  bool isIconAvailable = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  // The positions of the listed apps other than the running one.
  std::vector<int> OtherApps() const;
  // Subscribes the module's looping to `player`'s events.
  void Follow(VideoPlayer* player, const char* prepared, const char* completed);
  // Sets the one click action of `button`, replacing the one an earlier fill set.
  void SetClick(Ref<Button>& button, ListenerId& id, std::function<void()> action);

  ListenerId homeClick_ = 0;
  ListenerId loadingClick_ = 0;

  Routine DownloadJsonDescriptor();
  Routine DownloadVideos(bool force);
  Routine DownloadImages(bool force);
  // One file: GETs `url` into `path` [true when the file was written].
  Routine DownloadVideo(int index, std::shared_ptr<bool> written);
  Routine DownloadPromos(int index, std::shared_ptr<bool> written);
  Routine DownloadIcons(int index, std::shared_ptr<bool> written);
};

}  // namespace hunt
