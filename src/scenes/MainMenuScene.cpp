// The "MainMenu" scene: the main menu, the gun selection with its carousel and upgrade screen, the
// mode and level selection, the season grid and the exit dialog, laid out as a designer would in the
// scene editor, with one gun display and one info panel per gun of the gun content (data/guns.json):
//
//   Menu_Manager        Menu_Manager, the click sound (every button clicks it)
//   MenuMusic           the menu's music (the settings' music channel)
//   MenuCamera          "MainCamera": Camera, CamLerp (switched on by playbtnfunc) over CameraStations
//   GunsObj/GunsArray   the 3D gun row: one display "Gun<g>" per gun (StoreObject)
//   Canvas
//     MainMenuobj       Play, GunSelectionBtn, ShopBtn, SettingsBtn, MoreGames, RateUs, Privacy, Exit, the
//                       home cross promotion "HomeCrossPromotion" (its slot: the root "HomeCrossPromotionSlot")
//     ExitDialog        Yes, No
//     GunSelection/StoreObj  the carousel: info panels "GunObj"+(g+1) (stat panel, status text as child 1,
//                       four bars), lock badge, buy, buy by video, select, the arrows, the buy confirmation,
//                       the not-enough-coins notice, the upgrade screen (four rows of 11 pips)
//     ModeSelection     the mode buttons Mode0..Mode3 (mode 0's with its progress text and bar), the season
//                       grid's button
//     LevelSelection    ten level buttons with their marks and try buttons, skip by video, the scroll bar
//     SeasonGrid        five pages of ten buttons named by level index, page buttons, backgrounds, lock
//                       notices and covers, the paged view, the play button, the typed description
//     ShopPanel         the shop (opened by ShopBtn)
//     Setting           the settings panel "SettingPanel" (opened by SettingsBtn)
//     RateUs            the rating popup (opened by RateUsPopupBtn)
//     balance texts, the loading overlay, the scene loader
//
// A gun content that fails to load leaves the scene empty (the catalogue logs the one error). Panels slide
// or fade in when shown, the exit dialog pops up, Play breathes, and the newest level's button pulses
// (BubbleFastNew, switched on by the level list).
#include <string>
#include <vector>

#include "hunt/CamLerp.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/UITextTypeWriter1.h"
#include "menus/LevelSelectionNew.h"
#include "menus/LoadingManager.h"
#include "menus/RateUs.h"
#include "menus/Setting.h"
#include "menus/Shop.h"
#include "menus/Menu_Manager.h"
#include "menus/ModeSelectionNew.h"
#include "menus/SpecificationsHandler.h"
#include "menus/Upgradation.h"
#include "menus/_CarSpecification.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "scenes/MenuShopPanels.h"
#include "ui_anim/BubbleFastNew.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "progress/Progress.h"
#include "scenes/MainMenuLook.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

constexpr int kListButtons = progress::kLevelsPerMode;
constexpr int kSeasonPages = 5;
constexpr int kSeasonButtonsPerPage = 10;
constexpr int kPips = Upgradation::kMaxLevel + 1;

class MainMenuBuild {
 public:
  MainMenuBuild(Scene& scene, const LevelCatalogue& content) : scene_(scene), content_(content) {}

  void Build() {
    GameObject& holder = kit::Make(scene_, "Menu_Manager");
    menu_ = &holder.AddComponent<Menu_Manager>();
    AudioSource& click = holder.AddComponent<AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;

    Camera();
    canvas_ = &kit::MakeCanvas(scene_);
    MainPanel();
    ExitDialog();
    GunSelection();
    ModeSelection();
    LevelSelection();
    SeasonGrid();
    SidePanels(click);
    menu_->Levelcoins = &kit::MakeText(scene_, "Levelcoins", *canvas_);
    menu_->shoppanelearning = &kit::MakeText(scene_, "shoppanelearning", *canvas_);
    menu_->Loading = &kit::Make(scene_, "Loading", canvas_, false);
    list_->Loading = menu_->Loading;
    LayOutMainMenu(scene_, *canvas_, *menu_);
    kit::MakeLoader(scene_, *canvas_);
  }

 private:
  // A button that clicks and then runs `op` of `target` (when one is named).
  Button& Btn(const std::string& name, GameObject& parent, Component* target = nullptr, const char* op = nullptr) {
    Button& button = kit::MakeButton(scene_, name, parent);
    kit::OnTap(button, *menu_, "ClickSound");
    if (target && op) kit::OnTap(button, *target, op);
    return button;
  }
  GameObject& Panel(const std::string& name, GameObject& parent, bool active) {
    return kit::Make(scene_, name, &parent, active);
  }

  // The shop, the settings (muting the menu's click and music) and the rating popup, each opened from
  // the main panel and closed by its own buttons.
  void SidePanels(AudioSource& click) {
    GameObject& musicObject = kit::Make(scene_, "MenuMusic");
    AudioSource& music = musicObject.AddComponent<AudioSource>();
    music.clip = "menu_music";
    music.loop = true;
    music.playOnAwake = true;
    Shop& shop = kit::MakeShopPanel(scene_, *canvas_);
    kit::ShowsOnTap(*shopButton_, shop.gameObject(), true);
    Setting& settings = kit::MakeSettingPanel(scene_, *canvas_);
    settings.MenuMusic = &music;
    settings.clicksoundaudio = &click;
    kit::ShowsOnTap(*settingsButton_, kit::SettingWindow(settings), true);
    RateUs& rating = kit::MakeRateUsPopup(scene_, *canvas_);
    kit::OnTap(Btn("RateUsPopupBtn", *menu_->MainMenuobj), rating, "OpenRateUs");
  }

  void Camera() {
    GameObject& stations = kit::Make(scene_, "CameraStations");
    kit::Make(scene_, "Station0", &stations);
    kit::Make(scene_, "Station1", &stations).transform().SetLocalPosition({0, 1, -3});
    GameObject& cam = kit::Make(scene_, "MenuCamera");
    cam.SetTag("MainCamera");
    cam.AddComponent<hunt::Camera>();
    CamLerp& glide = cam.AddComponent<CamLerp>();
    glide.parent = &stations;
    glide.SetEnabled(false);
  }

  void MainPanel() {
    GameObject& main = Panel("MainMenuobj", *canvas_, true);
    kit::FadeIn(main);
    menu_->MainMenuobj = &main;
    playButton_ = &Btn("Play", main, menu_, "MainMenuPlay");
    kit::Pulse(*playButton_);
    gunButton_ = &Btn("GunSelectionBtn", main, menu_, "StoreBtn");
    shopButton_ = &Btn("ShopBtn", main, menu_, "ShopAnylisticsFunc");
    settingsButton_ = &Btn("SettingsBtn", main, menu_, "SettingOpen");
    Btn("MoreGames", main, menu_, "MoreGameBtn");
    Btn("RateUs", main, menu_, "RateUSBtn");
    Btn("Privacy", main, menu_, "PrivacyPolicyBtn");
    Btn("CoinsReward", main, menu_, "Coins_Reward");
    exitButton_ = &Btn("Exit", main, menu_, "exitBtn");
    menu_->coins = &kit::MakeText(scene_, "coins", main);
    // The publisher's other apps, filled by the cross-promotion module when the menu comes up.
    CrossPromotionSlot& promotion = kit::MakeCrossPromotion(
        scene_, "HomeCrossPromotion", main, kit::Make(scene_, "HomeCrossPromotionSlot"), CrossPromotionSlot::Kind::Home);
    kit::Place(*promotion.panel.get(), {1, 0.5f}, {-kit::look::kMargin, 60}, {560, 440});  // above Play and Guns
  }

  void ExitDialog() {
    GameObject& dialog = Panel("ExitDialog", *canvas_, false);
    kit::PopIn(dialog);
    kit::ShowsOnTap(*exitButton_, dialog, true);
    Btn("Yes", dialog, menu_, "Quityes");
    kit::ShowsOnTap(Btn("No", dialog, menu_, "exitNo"), dialog, false);
  }

  // ---- Gun selection ----

  void GunSelection() {
    GameObject& outer = Panel("GunSelection", *canvas_, true);
    GameObject& store = Panel("StoreObj", outer, false);
    kit::SlideIn(store, 1920, 0);
    GameObject& stage = kit::Make(scene_, "GunsObj");
    GameObject& row = kit::Make(scene_, "GunsArray", &stage, false);
    menu_->GunSelection = &outer;
    menu_->StoreObj = &store;
    menu_->GunsObj = &stage;
    menu_->GunsArray = &row;
    for (Button* opener : {playButton_, gunButton_}) {
      kit::ShowsOnTap(*opener, *menu_->MainMenuobj, false);
      kit::ShowsOnTap(*opener, store, true);
      kit::ShowsOnTap(*opener, row, true);
    }

    const auto& guns = content_.guns();
    for (std::size_t g = 0; g < guns.size(); ++g) {
      const GunRecord& gun = guns[g];
      GameObject& display = kit::Make(scene_, "Gun" + std::to_string(g), &row, g == 0);
      menu_->StoreObject.push_back(&display);
      menu_->InfoPanel.push_back(&InfoPanel(store, static_cast<int>(g), gun));
      menu_->VehiclePrice.push_back(gun.price);
    }
    menu_->PriceTxt = &kit::MakeText(scene_, "PriceTxt", store);
    menu_->GunVideoText = &kit::MakeText(scene_, "GunVideoText", store);
    menu_->Lock = &kit::Make(scene_, "Lock", &store, false);
    Button& buy = Btn("Buybtn", store, menu_, "BuyBtnFunc");
    buy.gameObject().SetActive(false);
    menu_->Buybtn = &buy.gameObject();
    Button& video = Btn("buyWithVideo", store, menu_, "VideoGunUnlockBefore");
    video.gameObject().SetActive(false);
    menu_->buyWithVideo = &video.gameObject();
    Button& select = Btn("SelectBtn", store, menu_, "SelectionBtn");
    menu_->SelectBtn = &select.gameObject();
    Button& left = Btn("StoreLeftbtn", store, menu_, "LeftBtn");
    left.gameObject().SetActive(false);
    menu_->StoreLeftbtn = &left.gameObject();
    menu_->StoreRightbtn = &Btn("StoreRightbtn", store, menu_, "Rightbtn").gameObject();
    Button& back = Btn("Backselection", store, menu_, "Backselection");
    kit::ShowsOnTap(back, store, false);
    kit::ShowsOnTap(back, row, false);
    kit::ShowsOnTap(back, *menu_->MainMenuobj, true);

    GameObject& confirm = Panel("BuyConfirmationDialog", store, false);
    menu_->BuyConfirmationDialog = &confirm;
    Btn("BuyConfirm", confirm, menu_, "BuyConfirm");
    kit::ShowsOnTap(Btn("BuyCancel", confirm), confirm, false);
    GameObject& noCash = Panel("NoCash", store, false);
    menu_->NoCash = &noCash;
    Btn("Nocashwait", noCash, menu_, "Nocashwait");

    UpgradeScreen(store);
    selectButton_ = &select;
  }

  GameObject& InfoPanel(GameObject& store, int g, const GunRecord& gun) {
    GameObject& panel = kit::Make(scene_, "GunObj" + std::to_string(progress::GunNumberOfIndex(g)), &store, g == 0);
    kit::MakeText(scene_, "Name", panel, gun.name);
    kit::MakeText(scene_, "Status", panel, g == 0 ? "OWN" : "");  // child 1
    SpecificationsHandler& stats = panel.AddComponent<SpecificationsHandler>();
    stats.Power = gun.power;
    stats.Scope = gun.scope;
    stats.Infrared = gun.infrared;
    stats.Accuracy = gun.accuracy;
    stats.PowerTxt = &StatBar(panel, "PowerTxt");
    stats.ScopeTxt = &StatBar(panel, "ScopeTxt");
    stats.InfraredTxt = &StatBar(panel, "InfraredTxt");
    stats.AccuracyTxt = &StatBar(panel, "AccuracyTxt");
    return panel;
  }

  _CarSpecification& StatBar(GameObject& panel, const std::string& name) {
    Image& fill = kit::MakeImage(scene_, name, panel, true);
    _CarSpecification& bar = fill.gameObject().AddComponent<_CarSpecification>();
    bar.preShow = &kit::MakeText(scene_, "Value", fill.gameObject());
    return bar;
  }

  void UpgradeScreen(GameObject& store) {
    GameObject& screenObject = Panel("Upgradation", store, true);
    Upgradation& screen = screenObject.AddComponent<Upgradation>();
    menu_->Upgrade = &screen;
    screen.UpgradeAS = &screenObject.AddComponent<AudioSource>();
    screen.UpgradeAS->playOnAwake = false;
    struct RowRefs {
      const char* stat;
      Ref<GameObject>* pips;
      Ref<Text>* price;
      Ref<GameObject>* coin;
      Ref<GameObject>* video;
      const char* coinOp;
    };
    const RowRefs rows[] = {
        {"Power", &screen.PowerBar, &screen.PowerPriceTxt, &screen.BuyCoinPower, &screen.VideoPower, "PowerUpgrade"},
        {"Scope", &screen.ScopeBar, &screen.ScopePriceTxt, &screen.BuyCoinScope, &screen.VideoScope, "ScopeUpgrade"},
        {"Infrared", &screen.InfraredBar, &screen.InfraredPriceTxt, &screen.BuyCoinInfrared, &screen.VideoInfrared,
         "InfraredUpgrade"},
        {"Accuracy", &screen.AccuracyBar, &screen.AccuracyPriceTxt, &screen.BuyCoinAccuracy, &screen.VideoAccuracy,
         "AccuracyUpgrade"},
    };
    for (int stat = 0; stat < 4; ++stat) {
      const RowRefs& row = rows[stat];
      const std::string name = row.stat;
      GameObject& rowObject = Panel(name + "Row", screenObject, true);
      GameObject& pips = Panel(name + "Bar", rowObject, true);
      for (int pip = 0; pip < kPips; ++pip) kit::MakeImage(scene_, "Pip" + std::to_string(pip), pips, false, false);
      *row.pips = &pips;
      *row.price = &kit::MakeText(scene_, name + "PriceTxt", rowObject);
      Button& coin = Btn("BuyCoin" + name, rowObject, &screen, row.coinOp);
      *row.coin = &coin.gameObject();
      Button& video = Btn("Video" + name, rowObject);
      kit::OnTap(video, screen, "BeforeVideoWatch", stat);
      video.gameObject().SetActive(false);
      *row.video = &video.gameObject();
      menu_->Upgrades.push_back(&coin);
      screen.UpgradeSounds.push_back("upgrade_" + name);
    }
  }

  // ---- Mode and level selection ----

  void ModeSelection() {
    GameObject& panel = Panel("ModeSelection", *canvas_, false);
    kit::SlideIn(panel, 1920, 0);
    menu_->ModeSelection = &panel;
    ModeSelectionNew& modes = panel.AddComponent<ModeSelectionNew>();
    Button& mode0 = Btn("Mode0", panel);
    kit::OnTap(mode0, modes, "ModeSelected", 0);
    modes.Mode0 = &mode0.gameObject();
    modes.Mode0ProgressBarPercent = &kit::MakeText(scene_, "Mode0ProgressBarPercent", mode0.gameObject());
    modes.Mode0ProgressBar = &kit::MakeImage(scene_, "Mode0ProgressBar", mode0.gameObject(), true);
    modeButtons_.push_back(&mode0);
    // The other modes, each with its own run of ten levels and its own counter.
    for (int m = 1; m < progress::kModeCount; ++m) {
      Button& mode = Btn("Mode" + std::to_string(m), panel);
      kit::OnTap(mode, modes, "ModeSelected", m);
      modeButtons_.push_back(&mode);
    }
    seasonsButton_ = &Btn("SeasonsBtn", panel);
  }

  void LevelSelection() {
    GameObject& panel = Panel("LevelSelection", *canvas_, false);
    kit::SlideIn(panel, 1920, 0);
    menu_->LevelSelection = &panel;
    list_ = &panel.AddComponent<LevelSelectionNew>();
    menu_->LvlObj = list_;
    list_->UnLocked = "level_done";
    list_->NewUnlocked = "level_new";
    list_->Locked = "level_locked";
    GameObject& content = Panel("LevelList", panel, true);
    for (int i = 0; i < kListButtons; ++i) {
      Button& button = Btn("Level" + std::to_string(i), content);
      kit::OnTap(button, *list_, "SelectLevel", i);
      GameObject& b = button.gameObject();
      kit::Make(scene_, "NewMark", &b, false);                         // 0
      kit::MakeText(scene_, "Number", b, std::to_string(i + 1));       // 1
      kit::Make(scene_, "Lock", &b, true);                             // 2
      kit::Make(scene_, "Mark3", &b, false);                           // 3
      kit::Make(scene_, "Mark4", &b, false);                           // 4
      Button& tryButton = Btn("TryLevel", b);                          // 5: try this level once by video
      kit::OnTap(tryButton, *list_, "TryLevelBefore", i);
      list_->Levels.push_back(&button);
      list_->LevelPulse.push_back(&b.AddComponent<BubbleFastNew>());
    }
    list_->Scroller = &kit::Make(scene_, "Scroller", &panel).AddComponent<Scrollbar>();
    Btn("SkipLevel", panel, list_, "SkipLevelBefore");
    Button& back = Btn("BackLevel", panel, menu_, "BackLevel");
    kit::ShowsOnTap(back, panel, false);
    kit::ShowsOnTap(back, *menu_->StoreObj, true);
    kit::ShowsOnTap(back, *menu_->GunsArray, true);
    Button& modes = Btn("Modes", panel);
    kit::ShowsOnTap(modes, panel, false);
    kit::ShowsOnTap(modes, *menu_->ModeSelection, true);

    // The select button leaves the gun selection for the level list; mode 0's button opens it too.
    kit::ShowsOnTap(*selectButton_, *menu_->StoreObj, false);
    kit::ShowsOnTap(*selectButton_, *menu_->GunsArray, false);
    kit::ShowsOnTap(*selectButton_, panel, true);
    for (Button* mode : modeButtons_) {
      kit::ShowsOnTap(*mode, *menu_->ModeSelection, false);
      kit::ShowsOnTap(*mode, panel, true);
    }
  }

  void SeasonGrid() {
    GameObject& grid = Panel("SeasonGrid", *canvas_, false);
    kit::FadeIn(grid);
    kit::ShowsOnTap(*seasonsButton_, *menu_->ModeSelection, false);
    kit::ShowsOnTap(*seasonsButton_, grid, true);
    kit::ShowsOnTap(Btn("SeasonBack", grid), grid, false);

    GameObject& view = Panel("SeasonPages", grid, true);
    GameObject& pages = Panel("Pages", view, true);
    const int levelCount = static_cast<int>(content_.levels().size());
    for (int p = 0; p < kSeasonPages; ++p) {
      const std::string page = std::to_string(p);
      menu_->SeasonsBG.push_back(&kit::MakeImage(scene_, "SeasonBG" + page, grid, false, p == 0).gameObject());
      GameObject& season = Panel("Season" + page, pages, p == 0);
      menu_->Seasons.push_back(&season);
      for (int k = 0; k < kSeasonButtonsPerPage; ++k) {
        const int level = p * kSeasonButtonsPerPage + k;
        const std::string name = std::to_string(level);
        Button& button = Btn(name, season);
        kit::OnTap(button, *menu_, "LevelBtnFunc", name);
        GameObject& b = button.gameObject();
        kit::Make(scene_, "Open", &b, false);                                       // 0
        kit::MakeText(scene_, "Number", b, std::to_string(level + 1), false);       // 1
        kit::Make(scene_, "Lock", &b, true);                                        // 2
        kit::Make(scene_, "LockShade", &b, true);                                   // 3
        kit::MakeText(scene_, "Name", b, level < levelCount ? content_.levels()[level].name : "", true);  // 4
        kit::Make(scene_, "Frame", &b, true);                                       // 5
        kit::Make(scene_, "Chosen", &b, false);                                     // 6
        kit::Make(scene_, "Closed", &b, true);                                      // 7
      }
      menu_->lockdescription.push_back(&kit::MakeText(scene_, "LockNotice" + page, season, "Locked", p != 0).gameObject());
      if (p > 0) menu_->LockRender.push_back(&kit::Make(scene_, "LockCover" + page, &season));
      kit::OnTap(Btn("SeasonBtn" + page, grid), *menu_, "SeasonBtn", p);
    }
    PagedScrollView& scroll = view.AddComponent<PagedScrollView>();
    scroll.content = &pages;
    scroll.scrollbar = &kit::Make(scene_, "SeasonScrollbar", &grid).AddComponent<Scrollbar>();
    scroll.onPageChanged.AddPersistentListener(*menu_, "PageHower");
    menu_->SeasonScroll = &scroll;

    GameObject& next = Btn("Levelbtnnextbtn", grid, menu_, "LevelBtnnext").gameObject();
    next.SetActive(false);
    menu_->Levelbtnnextbtn = &next;

    Text& description = kit::MakeText(scene_, "Description", grid);
    UITextTypeWriter1& typer = description.gameObject().AddComponent<UITextTypeWriter1>();
    typer.txt = &description;
    // Entry n (from 1) describes the level of index n, as the grid's buttons are named.
    for (int level = 1; level < levelCount; ++level) typer.story.push_back(content_.levels()[level].name);
    menu_->LevelDescription = &typer;
  }

  Scene& scene_;
  const LevelCatalogue& content_;
  Menu_Manager* menu_ = nullptr;
  LevelSelectionNew* list_ = nullptr;
  GameObject* canvas_ = nullptr;
  Button* playButton_ = nullptr;
  Button* gunButton_ = nullptr;
  Button* shopButton_ = nullptr;
  Button* settingsButton_ = nullptr;
  Button* exitButton_ = nullptr;
  Button* selectButton_ = nullptr;
  std::vector<Button*> modeButtons_;  // Mode0 .. Mode3
  Button* seasonsButton_ = nullptr;
};

void BuildMainMenu(SceneBuild& build) {
  const std::string folder = Settings::GetString("gameplay.contentFolder", "");
  LevelCatalogue content;
  if (!(folder.empty() ? content.Load() : content.Load(folder))) return;  // logged by the catalogue
  MainMenuBuild(build.scene(), content).Build();
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("MainMenu", BuildMainMenu);
  return true;
}();

}  // namespace
}  // namespace hunt
