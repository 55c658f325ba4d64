/*
 * Places and styles the main menu's existing objects: anchors, sizes, colours, fonts and button
 * looks, with the fixed titles and labels added on the way. LayOutMainMenu is the one entry; it
 * hands the scene and the Menu_Manager to one helper per screen, and each helper finds its objects
 * through the manager's references or by child name or position. A missing panel ends its helper
 * early and most missing parts are passed over, so a menu with fewer objects still gets the rest
 * laid out. Nothing here switches an object on or off. The lookups by position rely on the child
 * order that the menu was built with.
 */
#include "scenes/MainMenuLook.h"

#include <string>

#include "menus/Menu_Manager.h"
#include "menus/ModeSelectionNew.h"
#include "menus/SpecificationsHandler.h"
#include "menus/Upgradation.h"
#include "menus/_CarSpecification.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

using namespace kit::look;

// A null parent gives null just as a path that is not found does, so lookups can be chained
// without a test between them. Many callers hand the result straight to Btn, so a null travels on
// to kit::PlaceButton.
GameObject* Under(GameObject* parent, const char* path) {
  Transform* t = parent ? parent->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}
// Finds by sibling position, not by name, so inserting or reordering children changes what the
// callers get.
GameObject* ChildAt(GameObject& parent, int index) {
  Transform* t = parent.transform().GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

using Kind = kit::ButtonLook;
// The two overloads differ only in how the object arrives: a plain pointer from Under or ChildAt
// here, a menu field below, whose reference is unwrapped on the call. An empty reference is passed
// on as null.
void Btn(Scene& scene, GameObject* object, Vector2 anchor, Vector2 at, Vector2 size, Kind kind, const std::string& label) {
  kit::PlaceButton(scene, object, anchor, at, size, kind, label);
}
void Btn(Scene& scene, const Ref<GameObject>& object, Vector2 anchor, Vector2 at, Vector2 size, Kind kind,
         const std::string& label) {
  kit::PlaceButton(scene, object.get(), anchor, at, size, kind, label);
}

// A filled bar in amber, outlined where it is still empty.
void Track(Image& bar) {
  // Only the colour and the border change; how far the bar is filled stays with whoever sets its
  // value.
  bar.SetColor(kAmber);
  bar.borderWidth = 2;
  bar.borderColor = {1, 1, 1, 0.35f};
}

// A screen's title along the top.
void Title(Scene& scene, GameObject& screen, const std::string& line) {
  GameObject& head = kit::Make(scene, "Title", &screen);
  kit::Place(head, {0.5f, 1}, {0, -kMargin}, {1000, 110});
  kit::Style(head.AddComponent<Text>(), 80, true, TextAnchor::MiddleCenter).text = line;
}

// The balance as a pill with its coin.
void Balance(Scene& scene, Text* text, bool pill) {
  if (!text) return;
  kit::Place(text->gameObject(), {1, 1}, {-kMargin, -kMargin}, {340, 96});
  kit::Style(*text, 44, true, TextAnchor::MiddleCenter, kGold);
  // The balance is only read, so it must not take taps meant for what lies beneath it.
  text->raycastTarget = false;
  if (!pill) return;
  // The radius of 48 is half the height of 96, which turns both ends into half circles. The
  // 64-unit coin then stands 16 from the left end, with 16 free above and below.
  kit::Fill(text->gameObject(), kPanel, 48).raycastTarget = false;
  kit::Place(kit::MakeIcon(scene, "Icon", text->gameObject(), "coin", 64, kGold).gameObject(), {0, 0.5f}, {16, 0},
             {64, 64}, {0, 0.5f});
}

void MainPanel(Scene& scene, Menu_Manager& menu) {
  GameObject* main = menu.MainMenuobj.get();
  if (!main) return;
  kit::Stretch(*main);
  GameObject& name = kit::Make(scene, "GameTitle", main);
  kit::Place(name, {0, 1}, {kMargin, -kMargin}, {1000, 130});
  kit::Style(name.AddComponent<Text>(), 104, true, TextAnchor::MiddleLeft).text = "DEER HUNTER";
  Btn(scene, Under(main, "Play"), {1, 0}, {-kMargin, kMargin}, {560, 170}, Kind::Primary, "PLAY");
  // Raised by the 170 height of PLAY plus a gap of 30, so a change to PLAY's height has to be
  // repeated here.
  Btn(scene, Under(main, "GunSelectionBtn"), {1, 0}, {-kMargin, kMargin + 170 + 30}, {560, 120}, Kind::Secondary, "GUNS");
  // The extra 120 drops the button below the 96-high balance that shares this corner.
  Btn(scene, Under(main, "CoinsReward"), {1, 1}, {-kMargin, -kMargin - 120}, {340, 120}, Kind::Primary, "FREE COINS");
  // The small buttons in a grid of two columns at the bottom left.
  const std::pair<const char*, const char*> small[] = {{"ShopBtn", "SHOP"},       {"SettingsBtn", "SETTINGS"},
                                                       {"MoreGames", "MORE GAMES"}, {"RateUs", "RATE US"},
                                                       {"Privacy", "PRIVACY"},      {"Exit", "EXIT"},
                                                       {"RateUsPopupBtn", "RATE"}};
  // Fills from the bottom row up, left to right: i = 5 (EXIT) is column 1, row 2, so it stands 340
  // right of and 280 above the first button. The last one, i = 6, is alone in row 3. Steps of 340
  // and 140 leave gaps of 20 around the 320 by 120 buttons. The bound must match the length of the
  // table.
  for (int i = 0; i < 7; ++i)
    Btn(scene, Under(main, small[i].first), {0, 0}, {kMargin + (i % 2) * 340.0f, kMargin + (i / 2) * 140.0f},
        {320, 120}, Kind::Secondary, small[i].second);
  Balance(scene, menu.coins.get(), false);
}

void ExitDialog(Scene& scene, GameObject& canvas) {
  GameObject* dialog = Under(&canvas, "ExitDialog");
  if (!dialog) return;
  kit::Card(scene, *dialog, {900, 460}, "QUIT THE GAME?");
  // Centres at -200 and 200 with a width of 320 leave 80 between the two buttons.
  Btn(scene, Under(dialog, "Yes"), {0.5f, 0}, {-200, 56}, {320, 120}, Kind::Secondary, "YES");
  Btn(scene, Under(dialog, "No"), {0.5f, 0}, {200, 56}, {320, 120}, Kind::Primary, "NO");
}

// A gun's stats: its name, whether it is owned, four labelled bars.
void InfoPanel(Scene& scene, GameObject& panel) {
  kit::Place(panel, {0, 0.5f}, {kMargin, 0}, {520, 700}, {0, 0.5f});
  kit::PanelLook(panel);
  if (Text* name = Under(&panel, "Name") ? Under(&panel, "Name")->GetComponent<Text>() : nullptr) {
    kit::Place(name->gameObject(), {0.5f, 1}, {0, -36}, {480, 80});
    kit::Style(*name, 56, true, TextAnchor::MiddleCenter);
  }
  // The ownership line is taken by position: it has to stay the panel's second child.
  if (GameObject* status = ChildAt(panel, 1))
    if (Text* text = status->GetComponent<Text>()) {
      kit::Place(*status, {0.5f, 1}, {0, -116}, {480, 60});
      kit::Style(*text, 40, true, TextAnchor::MiddleCenter, kGold);
    }
  const SpecificationsHandler* stats = panel.GetComponent<SpecificationsHandler>();
  // A panel without the stats component keeps its name and status but gets no bars or labels.
  if (!stats) return;
  // The bars and the names are parallel arrays: entry i of one belongs to entry i of the other, so
  // they must be reordered together. The infrared stat is shown to the player as NIGHT VISION.
  const Ref<_CarSpecification>* bars[4] = {&stats->PowerTxt, &stats->ScopeTxt, &stats->InfraredTxt, &stats->AccuracyTxt};
  const char* names[4] = {"POWER", "SCOPE", "NIGHT VISION", "ACCURACY"};
  for (int i = 0; i < 4; ++i) {
    _CarSpecification* bar = bars[i]->get();
    if (!bar) continue;
    // The line each stat is built around, measured down from the panel's top. For i = 0 it is
    // -230: the label is centred at -206 and the bar at -250, which leaves 11 between them. For i
    // = 3 it is -530, and the bar ends at -561, inside the 700-high panel.
    const float y = -230.0f - 100.0f * i;
    GameObject& label = kit::Make(scene, std::string("Stat") + std::to_string(i), &panel);
    kit::Place(label, {0, 1}, {40, y + 24}, {440, 44}, {0, 0.5f});
    kit::Style(label.AddComponent<Text>(), 32, true, TextAnchor::MiddleLeft).text = names[i];
    kit::Place(bar->gameObject(), {0, 1}, {40, y - 20}, {340, 22}, {0, 0.5f});
    if (Image* fill = bar->gameObject().GetComponent<Image>()) Track(*fill);
    // The number is set against its parent's right edge: with its own right edge 90 past it and a
    // width of 80, it begins 10 beyond it.
    if (Text* value = bar->preShow.get()) {
      kit::Place(value->gameObject(), {1, 0.5f}, {90, 0}, {80, 44}, {1, 0.5f});
      kit::Style(*value, 32, true, TextAnchor::MiddleRight);
    }
  }
}

// The upgrades: a card at the right with a row a stat (name, pips, price, buy or video).
void Upgrades(Scene& scene, Upgradation& screen) {
  GameObject& card = screen.gameObject();
  kit::Place(card, {1, 0.5f}, {-kMargin, 0}, {600, 700}, {1, 0.5f});
  kit::PanelLook(card);
  GameObject& head = kit::Make(scene, "Title", &card);
  kit::Place(head, {0.5f, 1}, {0, -30}, {600, 80});
  kit::Style(head.AddComponent<Text>(), 52, true, TextAnchor::MiddleCenter).text = "UPGRADES";
  // Five parallel arrays, one entry per stat in the same order; a new stat needs an entry in each
  // of them and a higher loop bound.
  const Ref<GameObject>* pips[4] = {&screen.PowerBar, &screen.ScopeBar, &screen.InfraredBar, &screen.AccuracyBar};
  const Ref<Text>* prices[4] = {&screen.PowerPriceTxt, &screen.ScopePriceTxt, &screen.InfraredPriceTxt,
                                &screen.AccuracyPriceTxt};
  const Ref<GameObject>* coins[4] = {&screen.BuyCoinPower, &screen.BuyCoinScope, &screen.BuyCoinInfrared,
                                     &screen.BuyCoinAccuracy};
  const Ref<GameObject>* videos[4] = {&screen.VideoPower, &screen.VideoScope, &screen.VideoInfrared,
                                      &screen.VideoAccuracy};
  const char* names[4] = {"POWER", "SCOPE", "NIGHT VISION", "ACCURACY"};
  for (int i = 0; i < 4; ++i) {
    GameObject* bar = pips[i]->get();
    // The row is reached through its pip bar, so without the bar the whole stat is skipped: label,
    // price and buttons too.
    if (!bar) continue;
    GameObject& row = bar->transform().parent()->gameObject();
    // Rows are 130 high at a step of 140, so the fourth begins 540 down and ends at 670, within
    // the 700-high card.
    kit::Place(row, {0.5f, 1}, {0, -120.0f - 140.0f * i}, {540, 130});
    GameObject& label = kit::Make(scene, "Label", &row);
    kit::Place(label, {0, 1}, {0, 0}, {320, 48});
    kit::Style(label.AddComponent<Text>(), 32, true, TextAnchor::MiddleLeft).text = names[i];
    // The pips: a row of small rounded bars, lit as the level rises.
    kit::Place(*bar, {0, 0}, {0, 16}, {320, 34});
    const int count = bar->transform().childCount();
    // The pips share the width of 320 equally, however many there are. With five, each gets 64:
    // pip 2 starts at 128 and is 58 wide, which leaves a gap of 6. An empty bar never enters the
    // loop, so the division by count is not reached with zero.
    for (int k = 0; k < count; ++k) {
      GameObject& pip = *ChildAt(*bar, k);
      const float w = 320.0f / static_cast<float>(count);
      kit::Place(pip, {0, 0.5f}, {w * k, 0}, {w - 6, 30}, {0, 0.5f});
      kit::Fill(pip, kAmber, 6);
    }
    if (Text* price = prices[i]->get()) {
      kit::Place(price->gameObject(), {1, 1}, {-200, 0}, {120, 48});
      kit::Style(*price, 32, true, TextAnchor::MiddleRight, kGold);
    }
    // Both buttons get the same spot and size, so they would cover each other if shown together;
    // which one shows is not decided here.
    Btn(scene, *coins[i], {1, 0}, {0, 4}, {180, 120}, Kind::Primary, "UP");
    Btn(scene, *videos[i], {1, 0}, {0, 4}, {180, 120}, Kind::Secondary, "VIDEO");
  }
}

void GunSelection(Scene& scene, Menu_Manager& menu) {
  if (GameObject* outer = menu.GunSelection.get()) kit::Stretch(*outer);
  GameObject* store = menu.StoreObj.get();
  // Everything below belongs to the store, the two dialogs included, so without the store object
  // none of it is laid out.
  if (!store) return;
  kit::Stretch(*store);
  // Every info panel gets the same place at the left edge, so they lie on top of each other and
  // only one should be showing at a time.
  for (const Ref<GameObject>& panel : menu.InfoPanel)
    if (GameObject* p = panel.get()) InfoPanel(scene, *p);
  if (Upgradation* screen = menu.Upgrade.get()) Upgrades(scene, *screen);
  if (Text* price = menu.PriceTxt.get()) {
    kit::Place(price->gameObject(), {0.5f, 0}, {0, 400}, {600, 80});
    kit::Style(*price, 56, true, TextAnchor::MiddleCenter, kGold);
  }
  if (Text* videos = menu.GunVideoText.get()) {
    kit::Place(videos->gameObject(), {0.5f, 0}, {0, 334}, {600, 56});
    kit::Style(*videos, kBody, false, TextAnchor::MiddleCenter);
  }
  if (GameObject* lock = menu.Lock.get()) {
    kit::Place(*lock, {0.5f, 0.5f}, {0, 40}, {180, 180});
    kit::IconLook(*lock, "padlock", {1, 1, 1, 0.9f}).raycastTarget = false;
  }
  // SELECT and BUY share one spot, like the upgrade buttons; the video offer stands above them,
  // its 150 being their height of 130 plus a gap of 20.
  Btn(scene, menu.SelectBtn, {0.5f, 0}, {0, kMargin}, {460, 130}, Kind::Primary, "SELECT");
  Btn(scene, menu.Buybtn, {0.5f, 0}, {0, kMargin}, {460, 130}, Kind::Primary, "BUY");
  Btn(scene, menu.buyWithVideo, {0.5f, 0}, {0, kMargin + 150}, {460, 120}, Kind::Secondary, "UNLOCK BY VIDEO");
  // For a round button the last argument names an icon instead of a text. The arrows sit at the
  // lock's height, 240 to either side of it.
  Btn(scene, menu.StoreLeftbtn, {0.5f, 0.5f}, {-240, 40}, {130, 130}, Kind::Round, "arrow_left");
  Btn(scene, menu.StoreRightbtn, {0.5f, 0.5f}, {240, 40}, {130, 130}, Kind::Round, "arrow_right");
  Btn(scene, Under(store, "Backselection"), {0, 1}, {kMargin, -kMargin}, {kTouch, kTouch}, Kind::Round, "arrow_left");
  if (GameObject* confirm = menu.BuyConfirmationDialog.get()) {
    kit::Card(scene, *confirm, {900, 440}, "BUY THIS GUN?");
    Btn(scene, Under(confirm, "BuyCancel"), {0.5f, 0}, {-200, 56}, {320, 120}, Kind::Secondary, "CANCEL");
    Btn(scene, Under(confirm, "BuyConfirm"), {0.5f, 0}, {200, 56}, {320, 120}, Kind::Primary, "BUY");
  }
  if (GameObject* poor = menu.NoCash.get()) {
    kit::Card(scene, *poor, {900, 440}, "NOT ENOUGH COINS");
    Btn(scene, Under(poor, "Nocashwait"), {0.5f, 0}, {0, 56}, {320, 120}, Kind::Primary, "OK");
  }
}

void Modes(Scene& scene, Menu_Manager& menu) {
  GameObject* panel = menu.ModeSelection.get();
  if (!panel) return;
  kit::Stretch(*panel);
  // The dim is see-through and takes no taps itself; the cards and buttons on it do that.
  kit::Fill(*panel, {0.039f, 0.047f, 0.055f, 0.75f}).raycastTarget = false;
  Title(scene, *panel, "CHOOSE A HUNT");
  for (int m = 0; m < 4; ++m) {
    // The joined name is a temporary that lives until the end of this statement, which is long
    // enough for Under, as only the object found is kept.
    GameObject* mode = Under(panel, ("Mode" + std::to_string(m)).c_str());
    if (!mode) continue;
    // Four columns centred on the screen at -630, -210, 210 and 630; a width of 380 at a step of
    // 420 leaves gaps of 40.
    kit::Place(*mode, {0.5f, 0.5f}, {-630.0f + 420.0f * m, 20}, {380, 540});
    kit::PanelLook(*mode);
    kit::Place(kit::MakeIcon(scene, "Icon", *mode, "animal", 200, m == 0 ? kAmber : Color::white()).gameObject(),
               {0.5f, 1}, {0, -60}, {200, 200});
    // Modes count from 0 in the object names and from 1 on the screen: "Mode0" reads MODE 1.
    GameObject& name = kit::Make(scene, "Label", mode);
    kit::Place(name, {0.5f, 1}, {0, -290}, {360, 80});
    kit::Style(name.AddComponent<Text>(), 52, true, TextAnchor::MiddleCenter).text = "MODE " + std::to_string(m + 1);
  }
  // Progress is laid out for mode 0 alone, with the percentage 40 above the bar in their parent.
  if (ModeSelectionNew* modes = panel->GetComponent<ModeSelectionNew>()) {
    if (Text* percent = modes->Mode0ProgressBarPercent.get()) {
      kit::Place(percent->gameObject(), {0.5f, 0}, {0, 90}, {360, 56});
      kit::Style(*percent, 36, true, TextAnchor::MiddleCenter);
    }
    if (Image* bar = modes->Mode0ProgressBar.get()) {
      kit::Place(bar->gameObject(), {0.5f, 0}, {0, 50}, {320, 20});
      Track(*bar);
    }
  }
  Btn(scene, Under(panel, "SeasonsBtn"), {0.5f, 0}, {0, kMargin}, {520, 120}, Kind::Secondary, "ALL SEASONS");
}

// A level card of the list or the grid: the number large, the lock, the marks.
void LevelCard(GameObject& card, Vector2 at, Vector2 size) {
  // Shared by the level list and the season pages. It touches only the card itself and the
  // children named "Number" and "Lock"; the rest are styled by the callers by position, because
  // the two kinds of card order their children differently: child 4 is the star in the list but
  // the name on a season page.
  kit::Place(card, {0.5f, 0.5f}, at, size);
  if (Image* back = card.GetComponent<Image>()) {
    back->SetColor(kPanel);
    back->cornerRadius = 24;
    back->borderWidth = 2;
    back->borderColor = kPanelBorder;
  }
  if (Text* number = Under(&card, "Number") ? Under(&card, "Number")->GetComponent<Text>() : nullptr) {
    kit::Stretch(number->gameObject());
    kit::Style(*number, 80, true, TextAnchor::MiddleCenter);
    // The number is stretched over the whole card, so it would otherwise catch the taps meant for
    // the card.
    number->raycastTarget = false;
  }
  if (GameObject* lock = Under(&card, "Lock")) {
    kit::Place(*lock, {1, 1}, {-14, -14}, {64, 64});
    kit::IconLook(*lock, "padlock", {1, 1, 1, 0.85f}).raycastTarget = false;
  }
}

void Levels(Scene& scene, Menu_Manager& menu) {
  GameObject* panel = menu.LevelSelection.get();
  if (!panel) return;
  kit::Stretch(*panel);
  kit::Fill(*panel, {0.039f, 0.047f, 0.055f, 0.75f}).raycastTarget = false;
  Title(scene, *panel, "CHOOSE A LEVEL");
  if (GameObject* list = Under(panel, "LevelList")) {
    kit::Place(*list, {0.5f, 0.5f}, {0, 10}, {1500, 620});
    // Cards are the list's direct children, and each index below this count is dereferenced
    // without a test.
    const int count = list->transform().childCount();
    for (int i = 0; i < count; ++i) {
      GameObject& card = *ChildAt(*list, i);
      // Two rows of five: card 7 is column 2 of the lower row, at {0, -150}. The layout has room
      // for ten; index 10 would land on the spot of index 5. The outer cards end 730 from the
      // centre, inside the list's half width of 750.
      LevelCard(card, {-600.0f + 300.0f * (i % 5), i < 5 ? 150.0f : -150.0f}, {260, 260});
      // Children 0, 3, 4 and 5 are the new tag, the check mark, the star and the play button. What
      // is added here goes under the tag and not under the card, so these positions stay valid
      // through the loop.
      if (GameObject* fresh = ChildAt(card, 0)) {
        // The positive offset lifts the tag 18 above the card's top edge.
        kit::Place(*fresh, {0.5f, 1}, {0, 18}, {140, 50});
        kit::Fill(*fresh, kAmber, 25);
        kit::MakeLabel(scene, "Label", *fresh, "NEW", 30, true).SetColor(kDarkText);
      }
      if (GameObject* done = ChildAt(card, 3)) {
        kit::Place(*done, {0, 1}, {14, -14}, {60, 60});
        kit::IconLook(*done, "check", kNightGreen).raycastTarget = false;
      }
      if (GameObject* star = ChildAt(card, 4)) {
        kit::Place(*star, {0, 0}, {14, 14}, {56, 56});
        kit::IconLook(*star, "star", kGold).raycastTarget = false;
      }
      // Offset outwards, so the button hangs 30 past the card's lower right corner and leaves the
      // number free.
      Btn(scene, ChildAt(card, 5), {1, 0}, {30, -30}, {kTouch, kTouch}, Kind::Round, "play");
    }
  }
  if (GameObject* bar = Under(panel, "Scroller")) kit::Place(*bar, {1, 0.5f}, {-kMargin, 0}, {40, 600});
  Btn(scene, Under(panel, "BackLevel"), {0, 1}, {kMargin, -kMargin}, {kTouch, kTouch}, Kind::Round, "arrow_left");
  Btn(scene, Under(panel, "Modes"), {1, 1}, {-kMargin, -kMargin - 120}, {340, 120}, Kind::Secondary, "MODES");
  Btn(scene, Under(panel, "SkipLevel"), {1, 0}, {-kMargin, kMargin}, {400, 120}, Kind::Primary, "SKIP LEVEL");
}

void Seasons(Scene& scene, Menu_Manager& menu, GameObject& canvas) {
  // The grid is found by name under the canvas, while the pages, covers and notices come from the
  // manager; without the grid none of those is styled either.
  GameObject* grid = Under(&canvas, "SeasonGrid");
  if (!grid) return;
  kit::Stretch(*grid);
  kit::Fill(*grid, {0.039f, 0.047f, 0.055f, 0.9f}).raycastTarget = false;
  // One colour per season; the index wraps, so a sixth background would take the first colour
  // again.
  const Color tints[5] = {{0.08f, 0.15f, 0.09f, 1}, {0.15f, 0.12f, 0.07f, 1}, {0.07f, 0.1f, 0.17f, 1},
                          {0.16f, 0.08f, 0.08f, 1}, {0.1f, 0.1f, 0.12f, 1}};
  for (std::size_t p = 0; p < menu.SeasonsBG.size(); ++p)
    if (GameObject* bg = menu.SeasonsBG[p].get()) {
      // A season's colour along the bottom, behind the description and the play button (drawn after the
      // pages, it keeps off them).
      RectTransform& strip = RectTransform::Ensure(*bg);
      // With both anchors on the bottom edge, a size delta of {0, 210} means the parent's full
      // width and a height of 210, and the pivot at the bottom makes the strip grow upwards from
      // that edge.
      strip.Stretch({0, 0}, {1, 0});
      strip.sizeDelta = {0, 210};
      strip.pivot = {0.5f, 0};
      kit::Fill(*bg, tints[p % 5]).raycastTarget = false;
    }
  Btn(scene, Under(grid, "SeasonBack"), {0, 1}, {kMargin, -kMargin}, {kTouch, kTouch}, Kind::Round, "arrow_left");
  // The tabs along the top.
  for (int p = 0; p < 5; ++p)
    Btn(scene, Under(grid, ("SeasonBtn" + std::to_string(p)).c_str()), {0.5f, 1}, {-560.0f + 280.0f * p, -170},
        {260, 120}, Kind::Secondary, "SEASON " + std::to_string(p + 1));
  // The window onto the pages: only the page in front shows through it.
  if (GameObject* view = Under(grid, "SeasonPages")) {
    kit::Place(*view, {0.5f, 0.5f}, {0, -30}, {1640, 540});
    // Clips what is drawn below this object to its rectangle, which hides the pages beside the one
    // in front.
    view->AddComponent<RectMask2D>();
    if (GameObject* pages = Under(view, "Pages")) kit::Stretch(*pages);
    for (const Ref<GameObject>& season : menu.Seasons) {
      GameObject* page = season.get();
      if (!page) continue;
      kit::Stretch(*page);
      for (int k = 0; k < 10; ++k) {
        GameObject* card = ChildAt(*page, k);
        // A page may hold children that are not level cards; having a Button is what marks a card,
        // and the others are left as they are.
        if (!card || !card->GetComponent<Button>()) continue;
        // Columns run from -640 to 640. The outer cards end at 785 and the rows at 257 from the
        // centre, so the mask of 1640 by 540 (820 and 270 from the centre) does not cut them.
        LevelCard(*card, {-640.0f + 320.0f * (k % 5), k < 5 ? 132.0f : -132.0f}, {290, 250});
        // Child 3 darkens the whole card, with the card's own corner radius of 24 so that it does
        // not stick out at the corners. It lets taps through to the card's button.
        if (GameObject* shade = ChildAt(*card, 3)) {
          kit::Stretch(*shade);
          kit::Fill(*shade, {0, 0, 0, 0.45f}, 24).raycastTarget = false;
        }
        if (GameObject* name = ChildAt(*card, 4))
          if (Text* text = name->GetComponent<Text>()) {
            kit::Place(*name, {0.5f, 0}, {0, 16}, {270, 60});
            kit::Style(*text, 26, false, TextAnchor::MiddleCenter);
            text->raycastTarget = false;
          }
        if (GameObject* chosen = ChildAt(*card, 6)) {
          // The negative inset makes the ring 6 larger than the card on each side. Its radius of
          // 30 is the card's 24 plus those 6, so the two curves run parallel, and the clear fill
          // leaves the card visible inside.
          kit::Stretch(*chosen, -6);
          Image& ring = kit::Fill(*chosen, Color::clear(), 30);
          ring.borderWidth = 6;
          ring.borderColor = kAmber;
          ring.raycastTarget = false;
        }
      }
    }
  }
  // All notices are centred on the same spot, and one without a Text on the object itself is
  // skipped.
  for (const Ref<GameObject>& notice : menu.lockdescription)
    if (GameObject* n = notice.get())
      if (Text* text = n->GetComponent<Text>()) {
        kit::Place(*n, {0.5f, 0.5f}, {0, 0}, {800, 120});
        kit::Fill(*n, kPanel, 60);
        kit::Style(*text, kHeading, true, TextAnchor::MiddleCenter);
      }
  for (const Ref<GameObject>& cover : menu.LockRender)
    if (GameObject* c = cover.get()) {
      kit::Stretch(*c);
      // The cover only dims: with raycasts off, taps and drags still reach what is under it.
      kit::Fill(*c, {0, 0, 0, 0.35f}).raycastTarget = false;
    }
  if (PagedScrollView* scroll = menu.SeasonScroll.get())
    if (Scrollbar* bar = scroll->scrollbar.get()) kit::Place(bar->gameObject(), {0.5f, 0}, {0, 200}, {900, 24});
  Btn(scene, menu.Levelbtnnextbtn, {1, 0}, {-kMargin, kMargin}, {460, 140}, Kind::Primary, "PLAY");
  if (GameObject* text = Under(grid, "Description"))
    if (Text* description = text->GetComponent<Text>()) {
      // Moved 200 left of the centre, the text runs from -750 to 350, which keeps the right side
      // for PLAY.
      kit::Place(*text, {0.5f, 0}, {-200, kMargin}, {1100, 130});
      kit::Style(*description, kBody, false, TextAnchor::MiddleLeft);
    }
}

}  // namespace

// Call this once, when the menu's objects exist and the manager's fields are set: the helpers read
// both, and they add titles, labels and icons without looking for earlier ones. The two balances
// that belong to no single helper follow the screens, and the loading screen comes last. Only the
// level balance gets the pill and the coin.
void LayOutMainMenu(Scene& scene, GameObject& canvas, Menu_Manager& menu) {
  MainPanel(scene, menu);
  ExitDialog(scene, canvas);
  GunSelection(scene, menu);
  Modes(scene, menu);
  Levels(scene, menu);
  Seasons(scene, menu, canvas);
  Balance(scene, menu.Levelcoins.get(), true);
  Balance(scene, menu.shoppanelearning.get(), false);
  if (GameObject* loading = menu.Loading.get()) {
    kit::Stretch(*loading);
    // Nearly opaque, and the one full-screen fill here whose raycastTarget is left as kit::Fill
    // gives it; the other screens switch it off.
    kit::Fill(*loading, {0.039f, 0.047f, 0.055f, 0.96f});
    kit::MakeLabel(scene, "Title", *loading, "LOADING", kHeading, true);
  }
}

}  // namespace hunt
