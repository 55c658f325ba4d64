#include "scenes/GameplayHud.h"

#include <string>

#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

using namespace kit::look;

constexpr float kFire = 220;       // the fire button, round
constexpr float kSide = 150;       // side-step arrows
constexpr float kRound = 140;      // scope, scope-out, night vision
constexpr float kGap = 36;         // between neighbouring controls
constexpr float kPillW = 200, kPillH = 88;
constexpr float kZoomY = 90, kZoomLength = 360;  // the zoom slider's middle above the screen's, its length

GameObject* Child(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* t = parent->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// A counter badge: a pill with an icon on the left and its text (the holder's first child) beside it.
void Pill(Scene& scene, GameObject* holder, float x, float y, const char* icon, Color iconColor) {
  if (!holder) return;
  kit::Place(*holder, {0.5f, 1}, {x, y}, {kPillW, kPillH});
  kit::Fill(*holder, kPanel, kPillH / 2).raycastTarget = false;
  if (Transform* first = holder->transform().GetChild(0)) {
    if (Text* text = first->gameObject().GetComponent<Text>()) {
      RectTransform::Ensure(text->gameObject()).Stretch({0, 0}, {1, 1}, 0);
      RectTransform::Ensure(text->gameObject()).sizeDelta = {-96, 0};
      RectTransform::Ensure(text->gameObject()).SetAnchoredPosition({36, 0});
      kit::Style(*text, 44, true, TextAnchor::MiddleLeft);
      text->raycastTarget = false;
    }
  }
  Image& badge = kit::MakeIcon(scene, "Icon", *holder, icon, 56, iconColor);
  kit::Place(badge.gameObject(), {0, 0.5f}, {20, 0}, {56, 56}).pivot = {0, 0.5f};
}

// A banner across the upper middle: a panel with a bold line, hidden until the game shows it.
void Banner(Scene& scene, GameObject* panel, const std::string& line, float y, const char* icon = nullptr) {
  if (!panel) return;
  kit::Place(*panel, {0.5f, 0.5f}, {0, y}, {980, 180});
  kit::PanelLook(*panel);
  kit::MakeLabel(scene, "Title", *panel, line, kHeading, true, TextAnchor::MiddleCenter, 24);
  if (icon) kit::Place(kit::MakeIcon(scene, "Icon", *panel, icon, 96, kAmber).gameObject(), {0, 0.5f}, {48, 0}, {96, 96}).pivot = {0, 0.5f};
}

// A modal panel over the whole screen: its "Window" child is the card in the middle with its title,
// dimming the hunt behind and taking its taps [returns the card, or null].
GameObject* Modal(Scene& scene, GameObject& panel, Vector2 size, const std::string& title) {
  kit::Stretch(panel);
  GameObject* window = Child(&panel, "Window");
  if (window) kit::Card(scene, *window, size, title);
  return window;
}

// An offer over the hunt: a card with a title, a line, and its two buttons below (watch, no thanks).
void Offer(Scene& scene, GameObject* panel, const std::string& title, const std::string& line, const char* watch,
           const char* close, const std::string& watchLabel) {
  if (!panel) return;
  if (GameObject* window = Modal(scene, *panel, {1000, 600}, title)) {
    GameObject& body = kit::Make(scene, "Body", window);
    kit::Place(body, {0.5f, 1}, {0, -150}, {860, 140});  // nearer the title than the buttons
    kit::Style(body.AddComponent<Text>(), kBody, false, TextAnchor::MiddleCenter).text = line;
  }
  // The buttons stand on the panel, over the card's lower part (from the middle of the screen).
  if (GameObject* w = Child(panel, watch)) {
    kit::Place(*w, {0.5f, 0.5f}, {0, -50}, {560, 120});
    kit::PrimaryLook(*w->GetComponent<Button>(), scene, watchLabel);
  }
  if (GameObject* c = Child(panel, close)) {
    kit::Place(*c, {0.5f, 0.5f}, {0, -184}, {420, 120});
    kit::SecondaryLook(*c->GetComponent<Button>(), scene, "NO THANKS");
  }
}

void Controls(Scene& scene, GameObject& canvas, UI_Manager& hud, const LevelRecord& level) {
  CanvasGroup* group = hud.ControlsPanel.get();
  GameObject* controls = group ? &group->gameObject() : Child(&canvas, "ControlsPanel");
  if (!controls) return;
  kit::Stretch(*controls);

  // The right half looks around; it draws nothing but catches the finger.
  if (GameObject* pad = Child(controls, "TrackPad")) {
    RectTransform::Ensure(*pad).Stretch({0.5f, 0}, {1, 1});
    kit::Fill(*pad, Color::clear());
  }
  // Bottom left: the side-steps.
  if (GameObject* left = hud.LeftBTn.get()) {
    kit::Place(*left, {0, 0}, {kMargin, kMargin}, {kSide, kSide});
    kit::RoundLook(*left->GetComponent<Button>(), scene, "arrow_left");
  }
  if (GameObject* right = hud.RightBtn.get()) {
    kit::Place(*right, {0, 0}, {kMargin + kSide + kGap, kMargin}, {kSide, kSide});
    kit::RoundLook(*right->GetComponent<Button>(), scene, "arrow_right");
  }
  // Top left: pause.
  if (GameObject* pause = Child(controls, "PauseBtn")) {
    kit::Place(*pause, {0, 1}, {kMargin, -kMargin}, {kTouch, kTouch});
    kit::RoundLook(*pause->GetComponent<Button>(), scene, "pause");
  }
  // Bottom right: the scope button (raises and lowers it) above the fire button.
  const float scopeY = kMargin + kFire + kGap;
  const float scopeX = -(kMargin + (kFire - kRound) / 2);
  if (GameObject* in = Child(controls, "ScopeIn")) {
    kit::Place(*in, {1, 0}, {scopeX, scopeY}, {kRound, kRound});
    kit::RoundLook(*in->GetComponent<Button>(), scene, "scope");
  }
  // Left of fire: night vision, its charge a ring around it (the toggle's child after its images: it
  // shows and hides with the toggle).
  const float nightX = -(kMargin + kFire + kGap), nightY = kMargin + (kFire - kRound) / 2;
  if (Toggle* night = hud.NightVisionBtn.get()) {
    GameObject& n = night->gameObject();
    kit::Place(n, {1, 0}, {nightX, nightY}, {kRound, kRound});
    const char* parts[3] = {"Background", "On", "Off"};
    for (int i = 0; i < 3; ++i) {
      Transform* t = n.transform().GetChild(i);
      if (!t || t->gameObject().name() != parts[i]) continue;
      kit::Stretch(t->gameObject());
      if (i == 0) kit::IconLook(t->gameObject(), "disc", kControl);
      else kit::IconLook(t->gameObject(), "nightvision", i == 1 ? kNightGreen : Color::white());
      if (i > 0) kit::Stretch(t->gameObject(), kRound * 0.22f);
    }
  }
  if (Image* charge = hud.NVFilBar.get()) {
    kit::Place(charge->gameObject(), {0.5f, 0.5f}, {0, 0}, {kRound + 28, kRound + 28});
    charge->sprite = "ring";
    charge->type = Image::Type::Filled;
    charge->fillMethod = Image::FillMethod::Radial360;
    charge->fillOrigin = 2;
    charge->SetColor({kNightGreen.r, kNightGreen.g, kNightGreen.b, 0.9f});
    charge->raycastTarget = false;
  }
  // When scoped: the zoom slider stands along the right edge, its readout beside its top.
  // (Below the coins that free coins show at the top right, above the scope button.)
  if (Slider* zoom = hud.Zominout.get())
    kit::Place(zoom->gameObject(), {1, 0.5f}, {-kMargin, kZoomY}, {110, kZoomLength});
  if (Text* readout = hud.ScopeValue.get()) {
    kit::Place(readout->gameObject(), {1, 0.5f}, {-kMargin - 110 - 16, kZoomY + kZoomLength / 2 - 20}, {220, 70});
    kit::Style(*readout, 48, true, TextAnchor::MiddleRight);
    readout->raycastTarget = false;
  }
  // Top right: the bullet camera's switch.
  if (Toggle* action = hud.ActioncamT.get()) {
    GameObject& a = action->gameObject();
    kit::Place(a, {1, 1}, {-kMargin, -kMargin}, {460, kTouch});
    GameObject& label = kit::Make(scene, "Label", &a);
    kit::Place(label, {0, 0.5f}, {170, 0}, {290, 60}).pivot = {0, 0.5f};
    Text& text = kit::Style(label.AddComponent<Text>(), 30, true, TextAnchor::MiddleLeft);
    text.text = "BULLET CAM";
    text.raycastTarget = false;
  }
  // Top centre: the counters as pills.
  const float pillY = -kMargin;
  auto holder = [](const Ref<Text>& t) -> GameObject* {
    Text* text = t.get();
    Transform* parent = text ? text->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
  };
  // The level's counters side by side about the middle; those it has no use for keep a place on the
  // right, hidden.
  struct Counter {
    GameObject* holder;
    const char* icon;
    Color tint;
    bool used;
  };
  const Counter counters[4] = {{holder(hud.Akill), "animal", Color::white(), true},
                               {holder(hud.LungsShot), "organ", {0.95f, 0.55f, 0.6f, 1}, level.lungs > 0},
                               {holder(hud.HeadShot), "organ", {0.95f, 0.75f, 0.45f, 1}, level.head > 0},
                               {holder(hud.HeartShot), "organ", {0.93f, 0.27f, 0.3f, 1}, level.heart > 0}};
  int used = 0;
  for (const Counter& c : counters) used += c.used ? 1 : 0;
  constexpr float kStep = kPillW + 20;
  float x = -(used - 1) * kStep / 2;
  float spare = x + used * kStep;
  for (const Counter& c : counters) {
    float& at = c.used ? x : spare;
    Pill(scene, c.holder, at, pillY, c.icon, c.tint);
    at += kStep;
  }
  Pill(scene, hud.deerInotherObj.get(), -(used - 1) * kStep / 2, pillY - kPillH - 16, "animal", kAmber);

  // The fire button: a finger on it holds the gun's trigger (Fire1) until it lifts.
  Button& fire = kit::MakeButton(scene, "FireBtn", *controls);
  kit::Place(fire.gameObject(), {1, 0}, {-kMargin, kMargin}, {kFire, kFire});
  kit::IconLook(fire.gameObject(), "disc", {0.86f, 0.26f, 0.2f, 0.9f});
  kit::MakeIcon(scene, "Ring", fire.gameObject(), "ring", kFire * 0.92f, {1, 1, 1, 0.45f});
  kit::MakeLabel(scene, "Label", fire.gameObject(), "FIRE", 44, true);
  fire.onPointerDown.AddListener([] { Input::SetButton("Fire1", true); });
  fire.onPointerUp.AddListener([] { Input::SetButton("Fire1", false); });

  // Scoped, above the side-steps (which stay): hold breath, which steadies the rifle while a finger is on
  // it (the player's held-breath key).
  if (GameObject* breath = hud.Breath.get()) {
    Button& hold = breath->GetComponent<Button>() ? *breath->GetComponent<Button>() : breath->AddComponent<Button>();
    kit::PlaceButton(scene, breath, {0, 0}, {kMargin, kMargin + kSide + kGap}, {2 * kSide + kGap, kSide},
                     kit::ButtonLook::Secondary, "HOLD BREATH");
    hold.onPointerDown.AddListener([] { Input::SetKey(KeyCode::LeftShift, true); });
    hold.onPointerUp.AddListener([] { Input::SetKey(KeyCode::LeftShift, false); });
  }
}

// The scope's view: black all round a round lens (85 % of the reference height), a faint dark tint at
// its rim, and the reticle: thin black lines across with small marks, a dot in the middle.
void Reticle(Scene& scene, GameObject* aim) {
  if (!aim) return;
  kit::Stretch(*aim);
  constexpr float kLens = 0.85f * 1080;
  GameObject& lens = kit::Make(scene, "Lens", aim);
  kit::Place(lens, {0.5f, 0.5f}, {0, 0}, {kLens, kLens});
  kit::IconLook(lens, "lens", Color::black()).raycastTarget = false;
  GameObject& rim = kit::Make(scene, "Rim", aim);
  kit::Place(rim, {0.5f, 0.5f}, {0, 0}, {kLens / 0.9f, kLens / 0.9f});
  kit::IconLook(rim, "ring", {0, 0, 0, 0.3f}).raycastTarget = false;
  // The black beyond the lens's square, to every edge of the screen.
  struct Band {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  };
  const Band bands[4] = {{"Left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {-kLens / 2, 0}},
                         {"Right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-kLens / 2, 0}},
                         {"Top", {0.5f, 0.5f}, {0.5f, 1}, {0.5f, 1}, {kLens, -kLens / 2}},
                         {"Bottom", {0.5f, 0}, {0.5f, 0.5f}, {0.5f, 0}, {kLens, -kLens / 2}}};
  for (const Band& b : bands) {
    GameObject& g = kit::Make(scene, b.name, aim);
    RectTransform& r = RectTransform::Ensure(g);
    r.anchorMin = b.anchorMin;
    r.anchorMax = b.anchorMax;
    r.pivot = b.pivot;
    r.sizeDelta = b.size;
    kit::Fill(g, Color::black()).raycastTarget = false;
  }
  const Color ink{0, 0, 0, 0.9f};
  auto line = [&](const char* name, Vector2 at, Vector2 size) {
    GameObject& g = kit::Make(scene, name, aim);
    kit::Place(g, {0.5f, 0.5f}, at, size);
    kit::Fill(g, ink).raycastTarget = false;
  };
  line("Horizontal", {0, 0}, {900, 3});
  line("Vertical", {0, 0}, {3, 900});
  for (int k = 1; k <= 4; ++k) {
    const float d = 90.0f * k;
    line(("MarkRight" + std::to_string(k)).c_str(), {d, 0}, {3, 24});
    line(("MarkLeft" + std::to_string(k)).c_str(), {-d, 0}, {3, 24});
    line(("MarkDown" + std::to_string(k)).c_str(), {0, -d}, {24, 3});
  }
  GameObject& dot = kit::Make(scene, "Dot", aim);
  kit::Place(dot, {0.5f, 0.5f}, {0, 0}, {12, 12});
  kit::IconLook(dot, "disc", {0.85f, 0.1f, 0.1f, 1}).raycastTarget = false;
}

// The tutorial's pointers, each at the control its hint names: rings around the side-steps (5, 6), the
// scope (1), fire (4, 8: an outer ring) and night vision (9); arrows at the scope (2, 7) and the zoom
// slider (3); a ring on the track pad for looking around (0). None of them takes a tap.
void TutorialPointers(UI_Manager& hud) {
  struct Pointer {
    Vector2 anchor, at;
    float size;
    const char* icon;
    Vector2 pivot;
  };
  const float scopeY = kMargin + kFire + kGap, scopeX = -(kMargin + (kFire - kRound) / 2);
  const float nightX = -(kMargin + kFire + kGap), nightY = kMargin + (kFire - kRound) / 2;
  const Pointer pointers[10] = {
      {{0.75f, 0.5f}, {0, 0}, 260, "ring", {0.5f, 0.5f}},
      {{1, 0}, {scopeX + 15, scopeY - 15}, kRound + 30, "ring", {1, 0}},
      {{1, 0}, {scopeX - kRound / 2 + 45, scopeY + kRound + 16}, 90, "arrow_down", {1, 0}},
      {{1, 0.5f}, {-kMargin - 110 - 16, kZoomY}, 90, "arrow_right", {1, 0.5f}},
      {{1, 0}, {-kMargin + 15, kMargin - 15}, kFire + 30, "ring", {1, 0}},
      {{0, 0}, {kMargin - 15, kMargin - 15}, kSide + 30, "ring", {0, 0}},
      {{0, 0}, {kMargin + kSide + kGap - 15, kMargin - 15}, kSide + 30, "ring", {0, 0}},
      {{1, 0}, {scopeX - kRound / 2 + 45, scopeY + kRound + 16}, 90, "arrow_down", {1, 0}},
      {{1, 0}, {-kMargin + 35, kMargin - 35}, kFire + 70, "ring", {1, 0}},
      {{1, 0}, {nightX + 15, nightY - 15}, kRound + 30, "ring", {1, 0}},
  };
  for (std::size_t i = 0; i < hud.TutorialImg.size() && i < 10; ++i) {
    GameObject* g = hud.TutorialImg[i].get();
    if (!g) continue;
    const Pointer& p = pointers[i];
    kit::Place(*g, p.anchor, p.at, {p.size, p.size}, p.pivot);
    Image& look = kit::IconLook(*g, p.icon, {kAmber.r, kAmber.g, kAmber.b, i == 8 ? 0.45f : 0.95f});
    look.raycastTarget = false;
  }
}

void Panels(Scene& scene, GameObject& canvas, UI_Manager& hud, GameManger& gm) {
  TutorialPointers(hud);
  // The instruction that opens the level: a panel in the middle, its text typed out, "OK" below.
  if (GameObject* instruction = Child(&canvas, "InstructionPanel")) {
    kit::Place(*instruction, {0.5f, 0.5f}, {0, 0}, {1200, 640});
    kit::PanelLook(*instruction);
    if (Text* text = hud.LevelInstruction.get()) {
      RectTransform& r = RectTransform::Ensure(text->gameObject());
      r.Stretch({0, 0}, {1, 1}, 64);
      r.sizeDelta = {-128, -128 - 150};
      r.SetAnchoredPosition({0, 75});
      kit::Style(*text, 44, false, TextAnchor::MiddleCenter);
      text->raycastTarget = false;
    }
    if (GameObject* close = Child(instruction, "InstructionClose")) {
      kit::Place(*close, {0.5f, 0}, {0, 56}, {360, 120});
      kit::PrimaryLook(*close->GetComponent<Button>(), scene, "OK");
    }
  }
  // Tutorial hints: a panel under the counters.
  if (GameObject* tips = hud.tutorialpanel.get()) {
    kit::Place(*tips, {0.5f, 1}, {0, -170}, {1100, 170});
    kit::PanelLook(*tips);
    if (Transform* first = tips->transform().GetChild(0))
      if (Text* text = first->gameObject().GetComponent<Text>()) {
        kit::Stretch(text->gameObject(), 28);
        kit::Style(*text, 40, false, TextAnchor::MiddleCenter);
      }
  }
  // Pause: over the dimmed hunt, a card in the middle with its title and the four buttons in a column.
  if (GameObject* resume = Child(&canvas, "PausePanel/ResumeBtn")) {
    GameObject& pause = resume->transform().parent()->gameObject();
    Modal(scene, pause, {720, 860}, "PAUSED");
    const char* names[4] = {"ResumeBtn", "ReplayBtn", "HomeBtn", "SettingsBtn"};
    const char* labels[4] = {"RESUME", "RESTART", "HOME", "SETTINGS"};
    for (int i = 0; i < 4; ++i) {
      GameObject* b = Child(&pause, names[i]);
      if (!b) continue;
      kit::Place(*b, {0.5f, 0.5f}, {0, 430 - 200.0f - 60 - 150.0f * i}, {560, 120});
      if (i == 0) kit::PrimaryLook(*b->GetComponent<Button>(), scene, labels[i]);
      else kit::SecondaryLook(*b->GetComponent<Button>(), scene, labels[i]);
    }
  }
  Banner(scene, hud.levelcomplete.get(), "LEVEL COMPLETE", 250, "star");
  Banner(scene, hud.MissionFailedDeer.get(), "THE ANIMAL GOT AWAY", 250);
  Banner(scene, hud.DeadPanel.get(), "YOU WERE ATTACKED", 250);
  const char* shots[3] = {"LUNG SHOT!", "HEAD SHOT!", "HEART SHOT!"};
  for (std::size_t i = 0; i < gm.SpecialShotTxt.size() && i < 3; ++i)
    Banner(scene, gm.SpecialShotTxt[i].get(), shots[i], 300, "organ");
  Offer(scene, gm.FreecashPanel.get(), "FREE COINS", "Watch a short video and the coins are yours.", "FreeCoinWatch",
        "FreeCoinClose", "WATCH VIDEO");
  Offer(scene, gm.TryGunPanel.get(), "TRY A BETTER GUN", "Watch a short video to hunt this level with a stronger rifle.",
        "TryGunWatch", "TryGunClose", "WATCH VIDEO");
  // The free coins granted: a small heap of coins under the bullet camera's switch.
  if (GameObject* coins = gm.Coins.get()) {
    kit::Place(*coins, {1, 1}, {-kMargin, -kMargin - 100}, {260, kPillH});
    const Vector2 heap[3] = {{-70, -6}, {70, -6}, {0, 6}};
    for (int i = 0; i < 3; ++i) {
      Image& coin = kit::MakeIcon(scene, ("Coin" + std::to_string(i + 1)).c_str(), *coins, "coin", 76, kGold);
      kit::Place(coin.gameObject(), {0.5f, 0.5f}, heap[i], {76, 76});
      coin.raycastTarget = false;
    }
  }
}

}  // namespace

void LayOutHud(Scene& scene, GameObject& canvas, UI_Manager& hud, GameManger& gm, const LevelRecord& level) {
  Controls(scene, canvas, hud, level);
  Reticle(scene, hud.Aim.get());
  Panels(scene, canvas, hud, gm);
}

}  // namespace hunt
