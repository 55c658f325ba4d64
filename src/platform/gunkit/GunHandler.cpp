/*
 * Keeps a list of guns and the index of the one in use, and turns input or outside calls into
 * calls on that gun. Awake collects the guns if the list is empty, and both Awake and Start show
 * the gun at the index and hide the others. The actions look the gun up through currentGun at the
 * moment of the call, so with an empty list or a destroyed gun they do nothing or return false.
 * SwitchTo moves the index, and Show applies the change to the scene.
 */
#include "platform/gunkit/GunHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/gunkit/Gun.h"
#include "platform/input/Input.h"

namespace hunt {

HUNT_REFLECT(GunHandler) {
  r.Field("guns", &GunHandler::guns)
      .Field("readInput", &GunHandler::readInput)
      .Property("currentIndex", [](GunHandler& h) { return h.currentIndex(); })
      .Property("currentGun", [](GunHandler& h) { return h.currentGun(); })
      .Property("zooming", [](GunHandler& h) { return h.zooming(); })
      .Op("Fire", &GunHandler::Fire)
      .Op("Switch", &GunHandler::Switch)
      .Op("SwitchTo", &GunHandler::SwitchTo)
      .Op("Reload", &GunHandler::Reload)
      .Op("SetZooming", &GunHandler::SetZooming)
      .Op("ToggleZoom", &GunHandler::ToggleZoom)
      .Op("SetZoomIndex", &GunHandler::SetZoomIndex)
      .Op("ZoomStep", &GunHandler::ZoomStep)
      .Op("AimOffset", &GunHandler::AimOffset)
      .Op("PlayImpactEffect", &GunHandler::PlayImpactEffect);
}

void GunHandler::RemapRefs(const CloneMap& map) {
  for (auto& g : guns) g.Remap(map);
}

void GunHandler::Awake() {
  if (guns.empty())
    for (Gun* g : gameObject().GetComponentsInChildren<Gun>(true)) guns.emplace_back(g);
  current_ = 0;
  for (int i = 0; i < static_cast<int>(guns.size()); ++i) Show(i, i == current_);
}

// An index picked since Awake is kept if the list still reaches it; with current_ 2 and only two
// guns left, it falls back to 0.
void GunHandler::Start() {
  if (current_ >= static_cast<int>(guns.size())) current_ = 0;
  for (int i = 0; i < static_cast<int>(guns.size()); ++i) Show(i, i == current_);
}

void GunHandler::Update() {
  if (!readInput) return;
  // Runs on each frame the button is held, so the pace of shots comes from the fire rate check in
  // Gun::Fire, not from here.
  if (Input::GetButton("Fire1")) Fire();
  if (Input::GetButtonDown("Fire2")) ToggleZoom();
  const float scroll = Input::GetAxis("Mouse ScrollWheel");
  // Only the sign of the scroll counts: an axis value of 0.3 moves the zoom one step, just as 1.0
  // does.
  if (scroll < 0) ZoomStep(-1);
  else if (scroll > 0) ZoomStep(1);
  if (Input::GetKeyDown(KeyCode::R)) Reload();
  // Reload comes before the switch and the nudges after it, so R and Q in one frame reload the old
  // gun, while Z, X, C or V in that frame move the new one.
  if (Input::GetKeyDown(KeyCode::Q)) Switch();
  if (Input::GetKeyDown(KeyCode::Z)) AimOffset(0, -1);
  if (Input::GetKeyDown(KeyCode::X)) AimOffset(0, 1);
  if (Input::GetKeyDown(KeyCode::C)) AimOffset(-1, 0);
  if (Input::GetKeyDown(KeyCode::V)) AimOffset(1, 0);
}

Gun* GunHandler::currentGun() const {
  if (current_ < 0 || current_ >= static_cast<int>(guns.size())) return nullptr;
  return guns[static_cast<std::size_t>(current_)].get();
}

bool GunHandler::Fire() {
  Gun* g = currentGun();
  return g && g->Fire();
}

void GunHandler::Switch() {
  if (guns.size() < 2) return;
  // The remainder wraps the index: with three guns, 2 goes to 0. The size check above also keeps
  // this from dividing by zero.
  SwitchTo((current_ + 1) % static_cast<int>(guns.size()));
}

void GunHandler::SwitchTo(int index) {
  if (index < 0 || index >= static_cast<int>(guns.size())) {
    Log::Warning("GunHandler on '{}': no gun {} to take out (it holds {})", gameObject().Path(), index, guns.size());
    return;
  }
  // Picking the gun already out returns before the zoom is touched, so a zoomed gun stays zoomed.
  if (index == current_) return;
  // The zoom is lowered and the old gun hidden while current_ still names it; once the index
  // moves, currentGun gives the new gun.
  if (Gun* old = currentGun()) old->SetZooming(false);
  Show(current_, false);
  current_ = index;
  Show(current_, true);
}

bool GunHandler::Reload() {
  Gun* g = currentGun();
  return g && g->Reload();
}

bool GunHandler::zooming() const {
  Gun* g = currentGun();
  return g && g->zooming();
}

void GunHandler::SetZooming(bool on) {
  if (Gun* g = currentGun()) g->SetZooming(on);
}

void GunHandler::ToggleZoom() {
  if (Gun* g = currentGun()) g->ToggleZoom();
}

void GunHandler::SetZoomIndex(int index) {
  if (Gun* g = currentGun()) g->SetZoomIndex(index);
}

void GunHandler::ZoomStep(int delta) {
  if (Gun* g = currentGun()) g->ZoomStep(delta);
}

void GunHandler::AimOffset(float x, float y) {
  if (Gun* g = currentGun()) g->AddAimOffset({x, y});
}

void GunHandler::PlayImpactEffect(Vector3 point, Vector3 normal) {
  if (Gun* g = currentGun()) g->PlayImpactEffect(point, normal);
}

void GunHandler::Show(int index, bool shown) {
  // A gun destroyed while in the list gives null here, so SwitchTo can still leave its slot and
  // show another.
  Gun* g = index >= 0 && index < static_cast<int>(guns.size()) ? guns[static_cast<std::size_t>(index)].get() : nullptr;
  if (!g) return;
  // A gun on the handler's own object (or above it) is switched as a component, so that putting it
  // away does not put the handler away too.
  if (transform().IsChildOf(g->transform()) || &g->gameObject() == &gameObject()) g->SetEnabled(shown);
  else g->gameObject().SetActive(shown);
}

}  // namespace hunt
