// The "Gameover" scene: the results screen after a level, laid out as a designer would in the scene
// editor. Every object the controller holds is named after its field:
//
//   StartCam            results camera with its starFxController and the three stars Star1..Star3
//   GunsObj/GunsObj<n>  gun models by gun number, one per gun of the game's gun content (GunsObj0: no gun)
//   GameOver            _GameOver with the click sound
//   Canvas
//     GameOverThingsPanel  victory and defeat, the bonus counters, the balance, the coin effect, the
//                          milestone bar, continue and replay, the featured gun, the won-level panel
//                          (GameClearPanel: Next, replay, home, triple reward, the double-reward offer) and
//                          the lost-level panel (GameOverPanel: the skip offer or the other buttons), the
//                          shop button and the links
//     GunUnlockPanel       the milestone guns' pictures, unlock by video, no thanks
//     ShopPanel            the shop, with its back button
//     LoadingCrossPromo    overlay shown before a scene change
//     LoadingWindow        the loader's panel and bar
//   LoadingManager      the scene's loader
//
// Every button plays the click sound, then runs its operation. Victory or defeat pops up, the button
// panels fade in, the double-reward offer slides up, Next, the double reward and the skip breathe, the
// gun models turn. The gun content is read from the setting
// "gameplay.contentFolder" when it is given, else from the game's data folder; a content that fails to
// load leaves the scene empty (the catalogue logs the one error).
#include <string>
#include <vector>

#include "hunt/CoinAnim.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/ScoreCounter1.h"
#include "menus/Shop.h"
#include "menus/_GameOver.h"
#include "menus/starFxController.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuShopPanels.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

constexpr int kStars = 3;
constexpr int kCoins = 6;           // coin pictures of the coin effect
constexpr float kStarDelay = 0.3f;  // [s] between stars

struct GameoverBuild {
  Scene& scene;
  _GameOver& screen;

  // A button that clicks, then runs `op` of the screen.
  Button& Press(const std::string& name, GameObject& parent, const char* op) {
    Button& button = kit::MakeButton(scene, name, parent, &screen, "ClickSound");
    kit::OnTap(button, screen, op);
    return button;
  }
  GameObject& Panel(const std::string& name, GameObject& parent, bool active = false) {
    return kit::Make(scene, name, &parent, active);
  }
  // A text that counts up from 0.
  ScoreCounter1& Counter(const std::string& name, GameObject& parent) {
    Text& text = kit::MakeText(scene, name, parent, "0");
    ScoreCounter1& counter = text.gameObject().AddComponent<ScoreCounter1>();
    counter.Counter = &text;
    return counter;
  }
  // Replay and home, as the lost-level panel shows them with or without the skip offer.
  void ReplayAndHome(const std::string& prefix, GameObject& parent) {
    Press(prefix + "ReplayBtn", parent, "ReplyBtn");
    Press(prefix + "HomeBtn", parent, "MainMenu");
  }

  void StarCamera();
  void GunModels(const LevelCatalogue& content);
  void Results(GameObject& canvas);
  void Panels(GameObject& results);
  void FeaturedGun(GameObject& results);
  void MilestonePanel(GameObject& canvas, const LevelCatalogue& content);
  void Shop(GameObject& canvas, GameObject& results);
};

void GameoverBuild::StarCamera() {
  GameObject& cam = kit::Make(scene, "StartCam");
  cam.AddComponent<hunt::Camera>();
  starFxController& stars = cam.AddComponent<starFxController>();
  stars.delay = kStarDelay;
  for (int s = 1; s <= kStars; ++s)
    stars.starFX.emplace_back(&kit::Make(scene, "Star" + std::to_string(s), &cam, false));
  screen.StartCam = &cam;
}

void GameoverBuild::GunModels(const LevelCatalogue& content) {
  GameObject& holder = kit::Make(scene, "GunsObj");
  screen.GunsObj.emplace_back(&kit::Make(scene, "GunsObj0", &holder, false));
  for (std::size_t g = 0; g < content.guns().size(); ++g) {
    const std::string name = "GunsObj" + std::to_string(g + 1);
    GameObject& model = kit::MakeText(scene, name, holder, content.guns()[g].name, false).gameObject();
    kit::Spin(model);  // the featured gun turns on its stand
    screen.GunsObj.emplace_back(&model);
  }
}

void GameoverBuild::Results(GameObject& canvas) {
  GameObject& results = Panel("GameOverThingsPanel", canvas, true);
  screen.GameOverThingsPanel = &results;
  screen.Victory = &Panel("Victory", results);
  kit::PopIn(*screen.Victory, 0.45f);
  GameObject& lost = Panel("LoosePanel", results);
  screen.LoosePanel = &lost;
  screen.Loose = &Panel("Loose", lost);
  kit::PopIn(*screen.Loose, 0.45f);
  screen.FlareCircle = &Panel("FlareCircle", results, true);

  screen.Totalkill = &Counter("Totalkill", results);
  screen.LungsShot = &Counter("LungsShot", results);
  screen.HeadShot = &Counter("HeadShot", results);
  screen.HeartShot = &Counter("HeartShot", results);
  screen.NetReward = &Counter("NetReward", results);
  ScoreCounter1& balance = Counter("OverAllTotalCoins", results);
  screen.OverAllTotalCoins = balance.Counter;

  GameObject& coins = Panel("CoinsAnim", results);
  coins.AddComponent<CoinAnim>().upperCoinPos = &balance.gameObject();
  for (int c = 0; c < kCoins; ++c) kit::MakeImage(scene, "Coin" + std::to_string(c), coins, false, false);
  screen.CoinsAnim = &coins;

  GameObject& bar = Panel("GunUnlockBar", results, true);
  screen.GunUnlockFillerBgLevevl1 = &kit::MakeImage(scene, "GunUnlockFillerBgLevevl1", bar, true);
  screen.GunUnlockFillerBgLevevl2 = &kit::MakeImage(scene, "GunUnlockFillerBgLevevl2", bar, true);
  screen.GunUnlockFillerBgLevevl3 = &kit::MakeImage(scene, "GunUnlockFillerBgLevevl3", bar, true);

  screen.continuebtnobj = &Press("continuebtnobj", results, "ContinueBtn").gameObject();
  screen.replybtnobj = &Press("replybtnobj", results, "ReplyBtn").gameObject();
  FeaturedGun(results);
  Panels(results);
  Press("MoreGameBtn", results, "MoreGameBtn");
  Press("RateUSBtn", results, "RateUSBtn");
  Press("PrivacyPolicyBtn", results, "PrivacyPolicyBtn");
}

void GameoverBuild::FeaturedGun(GameObject& results) {
  GameObject& featured = Panel("FeaturedGun", results, true);
  screen.TryGunTxt = &kit::MakeText(scene, "TryGunTxt", featured, "WATCH VIDEO TO TRY THIS GUN");
  screen.Heading = &kit::MakeText(scene, "Heading", featured);
  screen.AdsCounter = &kit::MakeText(scene, "AdsCounter", featured);
  screen.GunBtn = &Press("GunBtn", featured, "ShowRewardedVideo").gameObject();
  GameObject& tryIt = Press("LetsTryButton", featured, "LetsTry").gameObject();
  tryIt.SetActive(false);
  screen.LetsTryButton = &tryIt;
  Press("TryGunGOBtn", featured, "TryGunCallGO");
}

void GameoverBuild::Panels(GameObject& results) {
  GameObject& won = Panel("GameClearPanel", results);
  kit::FadeIn(won);
  screen.GameClearPanel = &won;
  Button& next = Press("LevelNextBtn", won, "Nextbtn");
  kit::Pulse(next);
  screen.LevelNextBtn = &next.gameObject();
  ReplayAndHome("Won", won);
  Press("TripleRewardBtn", won, "TripleRewardBtn");
  GameObject& doubleOffer = Panel("DoubleRewardObj", won);
  screen.DoubleRewardObj = &doubleOffer;
  kit::SlideIn(doubleOffer, 0, -300);
  Button& doubleIt = Press("DoubleRewardBtn", doubleOffer, "DoubleRewardBefore");
  kit::Pulse(doubleIt, 0.9f);
  screen.DoubleRewardText = &kit::MakeText(scene, "DoubleRewardText", doubleIt.gameObject());
  // No thanks puts the offer away and opens the milestone panel when one is due.
  kit::ShowsOnTap(Press("NoThanksBtn", doubleOffer, "NoThanksDoubleReward"), doubleOffer, false);
  GameObject& afterDouble = Panel("OtherButtonComplete", won);
  screen.OtherButtonComplete = &afterDouble;
  Press("ContinueAfterDoubleBtn", afterDouble, "NoThanksDoubleReward");

  GameObject& lost = Panel("GameOverPanel", results);
  kit::FadeIn(lost);
  screen.GameOverPanel = &lost;
  GameObject& skip = Panel("SkipLevelObj", lost);
  screen.SkipLevelObj = &skip;
  kit::Pulse(Press("SkipLevelBtn", skip, "SkipLevelBefore"));
  ReplayAndHome("Skip", skip);
  GameObject& others = Panel("SkipLevelOtherBtns", lost);
  screen.SkipLevelOtherBtns = &others;
  ReplayAndHome("Lost", others);
}

void GameoverBuild::MilestonePanel(GameObject& canvas, const LevelCatalogue& content) {
  GameObject& panel = Panel("GunUnlockPanel", canvas);
  kit::PopIn(panel);
  screen.GunUnlockPanel = &panel;
  for (std::size_t g = 0; g < content.guns().size(); ++g) {
    const std::string name = "GunsObjectsUnlockPanel" + std::to_string(g + 1);  // the picture of gun g + 1
    Text& picture = kit::MakeText(scene, name, panel, content.guns()[g].name, false);
    screen.GunsObjectsUnlockPanel.emplace_back(&picture.gameObject());
  }
  Press("WatchVideoToUnlockGunBtn", panel, "WatchVideoToUnlockGun");
  Press("NoThanksGunUnlockBtn", panel, "NoThanksGunUnlock");
}

// The shop as the menu has it; the results screen opens it and closes it with its own back button.
void GameoverBuild::Shop(GameObject& canvas, GameObject& results) {
  GameObject& shop = kit::MakeShopPanel(scene, canvas).gameObject();
  kit::SlideIn(shop, 0, -1080);
  kit::ShowsOnTap(Press("ShopBtn", results, "ShopBtn"), shop, true);
  kit::ShowsOnTap(Press("ShopBackBtn", shop, "ShopBackBtn"), shop, false);
}

void BuildGameover(SceneBuild& build) {
  const std::string folder = Settings::GetString("gameplay.contentFolder", "");
  LevelCatalogue content;
  if (!(folder.empty() ? content.Load() : content.Load(folder))) return;  // logged by the catalogue

  Scene& scene = build.scene();
  GameObject& controller = kit::Make(scene, "GameOver");
  _GameOver& screen = controller.AddComponent<_GameOver>();
  AudioSource& click = controller.AddComponent<AudioSource>();
  click.playOnAwake = false;
  click.clip = "click";

  GameoverBuild b{scene, screen};
  b.StarCamera();
  b.GunModels(content);
  GameObject& canvas = kit::MakeCanvas(scene);
  b.Results(canvas);
  b.MilestonePanel(canvas, content);
  b.Shop(canvas, *screen.GameOverThingsPanel);
  screen.LoadingCrossPromo = &kit::Make(scene, "LoadingCrossPromo", &canvas, false);
  kit::MakeLoader(scene, canvas);
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Gameover", BuildGameover);
  return true;
}();

}  // namespace
}  // namespace hunt
