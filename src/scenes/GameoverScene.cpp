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
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
  Button* shopButton = nullptr;  // made with the results, opens the shop made later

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

  // Places a button and gives it the primary or the secondary look with its label.
  void Look(const Ref<GameObject>& object, Vector2 anchor, Vector2 at, Vector2 size, bool primary, const char* label);
  void Look(GameObject* object, Vector2 anchor, Vector2 at, Vector2 size, bool primary, const char* label);
  void ResultsCard(GameObject& results);
  void LayOut(GameObject& canvas);

  void StarCamera();
  void GunModels(const LevelCatalogue& content);
  void Results(GameObject& canvas);
  void Panels(GameObject& results);
  void FeaturedGun(GameObject& results);
  void MilestonePanel(GameObject& canvas, const LevelCatalogue& content);
  void Shop(GameObject& canvas);
};

// ---- Layout (1920x1080 reference) ----
constexpr float kRow = 80;                        // a results row
constexpr Vector2 kCardAt{-330, 30}, kCard{760, 440};  // the results card, from the middle
constexpr Vector2 kBottom{0.5f, 0};
constexpr float kButtonsY = 64;

// Where a row of the results card sits, from the middle of the screen.
Vector2 RowAt(int row) { return {kCardAt.x, kCardAt.y + kCard.y / 2 - 60 - kRow * static_cast<float>(row)}; }

void GameoverBuild::Look(GameObject* object, Vector2 anchor, Vector2 at, Vector2 size, bool primary,
                         const char* label) {
  kit::PlaceButton(scene, object, anchor, at, size, primary ? kit::ButtonLook::Primary : kit::ButtonLook::Secondary,
                   label);
}
void GameoverBuild::Look(const Ref<GameObject>& object, Vector2 anchor, Vector2 at, Vector2 size, bool primary,
                         const char* label) {
  Look(object.get(), anchor, at, size, primary, label);
}

// The card the bonus counters are read on: a panel, its title, and a name at the left of each row (the
// counters stand at the right of the same rows).
void GameoverBuild::ResultsCard(GameObject& results) {
  GameObject& card = Panel("ResultsCard", results, true);
  kit::Place(card, {0.5f, 0.5f}, kCardAt, kCard);
  kit::PanelLook(card);
  const char* rows[5] = {"Kills", "Lung shots", "Head shots", "Heart shots", "Reward"};
  for (int i = 0; i < 5; ++i) {
    Text& name = kit::MakeText(scene, std::string("Row") + std::to_string(i), card, rows[i]);
    const Vector2 at = RowAt(i);
    kit::Place(name.gameObject(), {0.5f, 0.5f}, {at.x - kCardAt.x, at.y - kCardAt.y}, {kCard.x - 80, kRow - 10});
    kit::Style(name, 40, i == 4, TextAnchor::MiddleLeft, i == 4 ? kit::look::kGold : Color::white());
  }
}

void GameoverBuild::LayOut(GameObject& canvas) {
  using namespace kit::look;
  GameObject* results = screen.GameOverThingsPanel.get();
  if (!results) return;
  kit::Stretch(*results);
  kit::Fill(*results, {0.03f, 0.04f, 0.05f, 0.72f}).raycastTarget = false;
  // The title: won or lost, over a soft glow.
  if (GameObject* glow = screen.FlareCircle.get()) {
    kit::Place(*glow, {0.5f, 1}, {0, 250}, {900, 700});
    kit::IconLook(*glow, "disc", {kAmber.r, kAmber.g, kAmber.b, 0.12f}).raycastTarget = false;
  }
  auto title = [&](GameObject* holder, const char* line, Color color) {
    if (!holder) return;
    kit::Place(*holder, {0.5f, 1}, {0, -172}, {1200, 110});
    Text& t = kit::MakeLabel(scene, "Title", *holder, line, 80, true);
    t.SetColor(color);
  };
  title(screen.Victory.get(), "LEVEL COMPLETE", Color::white());
  title(screen.Loose.get(), "LEVEL FAILED", {1, 0.45f, 0.4f, 1});
  if (GameObject* lost = screen.LoosePanel.get()) kit::Stretch(*lost);

  // The counters at the right of their rows; the balance as a pill at the top right. The coin effect
  // moves its coins by position, from its own place to the balance's: it hangs from the same corner, so
  // the coins land where the balance is drawn at any window shape.
  const Ref<ScoreCounter1>* counters[5] = {&screen.Totalkill, &screen.LungsShot, &screen.HeadShot, &screen.HeartShot,
                                           &screen.NetReward};
  for (int i = 0; i < 5; ++i) {
    ScoreCounter1* c = counters[i]->get();
    Text* text = c ? c->gameObject().GetComponent<Text>() : nullptr;
    if (!text) continue;
    kit::Place(text->gameObject(), {0.5f, 0.5f}, RowAt(i), {kCard.x - 80, kRow - 10});
    kit::Style(*text, 44, true, TextAnchor::MiddleRight, i == 4 ? kGold : Color::white());
  }
  if (Text* balance = screen.OverAllTotalCoins.get()) {
    kit::Place(balance->gameObject(), {1, 1}, {-kMargin - 170, -kMargin - 48}, {340, 96}).pivot = {0.5f, 0.5f};
    kit::Fill(balance->gameObject(), kPanel, 48);
    kit::Style(*balance, 44, true, TextAnchor::MiddleCenter, kGold);
    kit::Place(kit::MakeIcon(scene, "Icon", balance->gameObject(), "coin", 64, kGold).gameObject(), {0, 0.5f},
               {16, 0}, {64, 64}).pivot = {0, 0.5f};
  }
  if (GameObject* coins = screen.CoinsAnim.get()) {
    kit::Place(*coins, {1, 1}, {-960, -540}, {1, 1});
    for (Transform* child : coins->transform().children()) {
      kit::Place(child->gameObject(), {0.5f, 0.5f}, {0, 0}, {72, 72});
      kit::IconLook(child->gameObject(), "coin", kGold).raycastTarget = false;
    }
  }
  // The milestone bar: three segments along the bottom, above the buttons.
  if (GameObject* bar = screen.GunUnlockFillerBgLevevl1.get() ? &screen.GunUnlockFillerBgLevevl1->gameObject() : nullptr) {
    GameObject& holder = bar->transform().parent()->gameObject();
    kit::Place(holder, kBottom, {0, 326}, {960, 20});
    const Ref<Image>* parts[3] = {&screen.GunUnlockFillerBgLevevl1, &screen.GunUnlockFillerBgLevevl2,
                                  &screen.GunUnlockFillerBgLevevl3};
    for (int i = 0; i < 3; ++i) {
      if (Image* part = parts[i]->get()) {
        kit::Place(part->gameObject(), {0, 0.5f}, {i * 330.0f, 0}, {300, 20}).pivot = {0, 0.5f};
        part->SetColor(kAmber);
      }
    }
    kit::Fill(holder, {1, 1, 1, 0.12f}, 10);
  }
  // The featured gun: a card at the right.
  if (GameObject* featured = screen.GunBtn.get() ? screen.GunBtn->transform().parent() ? &screen.GunBtn->transform().parent()->gameObject() : nullptr : nullptr) {
    kit::Place(*featured, {0.5f, 0.5f}, {430, kCardAt.y}, {640, kCard.y});
    kit::PanelLook(*featured);
    if (Text* heading = screen.Heading.get()) {
      kit::Place(heading->gameObject(), {0.5f, 1}, {0, -28}, {580, 80});
      kit::Style(*heading, 48, true, TextAnchor::MiddleCenter);
    }
    if (Text* caption = screen.TryGunTxt.get()) {
      kit::Place(caption->gameObject(), {0.5f, 1}, {0, -112}, {580, 70});
      kit::Style(*caption, 30, false, TextAnchor::MiddleCenter);
    }
    if (Text* left = screen.AdsCounter.get()) {
      kit::Place(left->gameObject(), {0.5f, 1}, {0, -186}, {580, 60});
      kit::Style(*left, 40, true, TextAnchor::MiddleCenter, kGold);
    }
    Look(screen.GunBtn, kBottom, {0, 160}, {460, 120}, true, "WATCH VIDEO");
    Look(screen.LetsTryButton, kBottom, {0, 160}, {460, 120}, true, "LET'S TRY");
    Look(featured->transform().Find("TryGunGOBtn") ? &featured->transform().Find("TryGunGOBtn")->gameObject() : nullptr,
         kBottom, {0, 24}, {460, 120}, false, "TRY THIS GUN");
  }
  // The buttons along the bottom, one set at a time.
  // Continue and replay stand above the won or lost panel's row until continue is tapped.
  Look(screen.continuebtnobj, kBottom, {200, kButtonsY + 136}, {400, 120}, true, "CONTINUE");
  Look(screen.replybtnobj, kBottom, {-200, kButtonsY + 136}, {360, 120}, false, "REPLAY");
  auto in = [](const Ref<GameObject>& panel, const char* name) -> GameObject* {
    Transform* t = panel.get() ? panel->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
  };
  for (const Ref<GameObject>* panel : {&screen.GameClearPanel, &screen.GameOverPanel, &screen.SkipLevelObj,
                                       &screen.SkipLevelOtherBtns, &screen.OtherButtonComplete})
    if (GameObject* p = panel->get()) kit::Stretch(*p);
  Look(in(screen.GameClearPanel, "WonHomeBtn"), kBottom, {-600, kButtonsY}, {300, 120}, false, "HOME");
  Look(in(screen.GameClearPanel, "WonReplayBtn"), kBottom, {-260, kButtonsY}, {320, 120}, false, "REPLAY");
  Look(screen.LevelNextBtn, kBottom, {160, kButtonsY}, {440, 120}, true, "NEXT LEVEL");
  Look(in(screen.GameClearPanel, "TripleRewardBtn"), kBottom, {580, kButtonsY}, {340, 120}, false, "x3 COINS");
  Look(in(screen.OtherButtonComplete, "ContinueAfterDoubleBtn"), kBottom, {160, kButtonsY + 136}, {440, 120}, true,
       "CONTINUE");
  Look(in(screen.SkipLevelObj, "SkipHomeBtn"), kBottom, {-600, kButtonsY}, {300, 120}, false, "HOME");
  Look(in(screen.SkipLevelObj, "SkipReplayBtn"), kBottom, {-260, kButtonsY}, {320, 120}, false, "REPLAY");
  Look(in(screen.SkipLevelObj, "SkipLevelBtn"), kBottom, {160, kButtonsY}, {440, 120}, true, "SKIP LEVEL");
  Look(in(screen.SkipLevelOtherBtns, "LostHomeBtn"), kBottom, {-260, kButtonsY}, {320, 120}, false, "HOME");
  Look(in(screen.SkipLevelOtherBtns, "LostReplayBtn"), kBottom, {160, kButtonsY}, {440, 120}, true, "REPLAY");
  // The double-reward offer: a card in the middle (it slides up to here: its place is its anchors).
  if (GameObject* offer = screen.DoubleRewardObj.get()) {
    RectTransform& r = RectTransform::Ensure(*offer);
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {900, 440};
    kit::PanelLook(*offer).backdrop = kDim;
    GameObject& head = kit::Make(scene, "Title", offer);
    kit::Place(head, {0.5f, 1}, {0, -40}, {820, 90});
    kit::Style(head.AddComponent<Text>(), kHeading, true, TextAnchor::MiddleCenter).text = "DOUBLE YOUR REWARD";
    if (Text* amount = screen.DoubleRewardText.get()) {
      GameObject& button = amount->transform().parent()->gameObject();
      kit::Place(button, kBottom, {0, 160}, {540, 120});
      kit::Fill(button, kAmber, 60);
      kit::Stretch(amount->gameObject());
      kit::Style(*amount, 44, true, TextAnchor::MiddleCenter, kDarkText);
    }
    Look(offer->transform().Find("NoThanksBtn") ? &offer->transform().Find("NoThanksBtn")->gameObject() : nullptr,
         kBottom, {0, 30}, {360, 120}, false, "NO THANKS");
  }
  // The links, small, at the top left; the shop at the top right under the balance.
  Look(results->transform().Find("MoreGameBtn") ? &results->transform().Find("MoreGameBtn")->gameObject() : nullptr,
       {0, 1}, {kMargin, -kMargin}, {300, 120}, false, "MORE GAMES");
  Look(results->transform().Find("RateUSBtn") ? &results->transform().Find("RateUSBtn")->gameObject() : nullptr,
       {0, 1}, {kMargin + 320, -kMargin}, {260, 120}, false, "RATE US");
  Look(results->transform().Find("PrivacyPolicyBtn") ? &results->transform().Find("PrivacyPolicyBtn")->gameObject() : nullptr,
       {0, 1}, {kMargin + 600, -kMargin}, {260, 120}, false, "PRIVACY");
  Look(results->transform().Find("ShopBtn") ? &results->transform().Find("ShopBtn")->gameObject() : nullptr, {1, 1},
       {-kMargin, -kMargin - 116}, {340, 120}, true, "SHOP");

  // The milestone gun: a card of its own, the gun's name large.
  if (GameObject* panel = screen.GunUnlockPanel.get()) {
    kit::Place(*panel, {0.5f, 0.5f}, {0, 0}, {1100, 700});
    kit::PanelLook(*panel).backdrop = kDim;
    GameObject& head = kit::Make(scene, "Title", panel);
    kit::Place(head, {0.5f, 1}, {0, -48}, {1000, 90});
    kit::Style(head.AddComponent<Text>(), kHeading, true, TextAnchor::MiddleCenter).text = "A NEW GUN AWAITS";
    for (const Ref<GameObject>& gun : screen.GunsObjectsUnlockPanel) {
      GameObject* g = gun.get();
      if (!g) continue;
      kit::Place(*g, {0.5f, 0.5f}, {0, 60}, {1000, 140});
      if (Text* name = g->GetComponent<Text>()) kit::Style(*name, 80, true, TextAnchor::MiddleCenter, kAmber);
    }
    Look(panel->transform().Find("WatchVideoToUnlockGunBtn") ? &panel->transform().Find("WatchVideoToUnlockGunBtn")->gameObject() : nullptr,
         kBottom, {0, 170}, {560, 120}, true, "WATCH VIDEO");
    Look(panel->transform().Find("NoThanksGunUnlockBtn") ? &panel->transform().Find("NoThanksGunUnlockBtn")->gameObject() : nullptr,
         kBottom, {0, 40}, {360, 120}, false, "NO THANKS");
  }
  if (GameObject* overlay = screen.LoadingCrossPromo.get()) {
    kit::Stretch(*overlay);
    kit::Fill(*overlay, {0.039f, 0.047f, 0.055f, 0.92f});
  }
  (void)canvas;
}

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
  ResultsCard(results);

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
  // The links and the shop's button before the panels: an offer's card, drawn later, dims them too.
  Press("MoreGameBtn", results, "MoreGameBtn");
  Press("RateUSBtn", results, "RateUSBtn");
  Press("PrivacyPolicyBtn", results, "PrivacyPolicyBtn");
  shopButton = &Press("ShopBtn", results, "ShopBtn");
  FeaturedGun(results);
  Panels(results);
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
void GameoverBuild::Shop(GameObject& canvas) {
  GameObject& shop = kit::MakeShopPanel(scene, canvas).gameObject();
  kit::SlideIn(shop, 0, -1080);
  kit::ShowsOnTap(*shopButton, shop, true);
  // Its back button stands where the shop's own close button is.
  Button& back = Press("ShopBackBtn", shop, "ShopBackBtn");
  kit::Place(back.gameObject(), {0, 1}, {kit::look::kMargin, -kit::look::kMargin}, {kit::look::kTouch, kit::look::kTouch});
  kit::RoundLook(back, scene, "close");
  kit::ShowsOnTap(back, shop, false);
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
  b.Shop(canvas);
  screen.LoadingCrossPromo = &kit::Make(scene, "LoadingCrossPromo", &canvas, false);
  b.LayOut(canvas);
  kit::MakeLoader(scene, canvas);
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Gameover", BuildGameover);
  return true;
}();

}  // namespace
}  // namespace hunt
