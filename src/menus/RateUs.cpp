/*
 * Drives the rating popup from a star count that is passed along and not stored. OpenRateUs and
 * Rate both hand it to FillStars for the pictures and settle through OfferSubmit which of the two
 * buttons shows. The one lasting state is the stored flag: Submit writes it and OpenRateUs reads
 * it.
 */
#include "menus/RateUs.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/Keys.h"

namespace hunt {

RateUs* RateUs::instance = nullptr;

namespace {

constexpr int kSubmitFrom = 4;  // stars from which the player is sent to the store

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

std::string RateUs::StoreAddress(const std::string& prefix, const std::string& packageId) {
  // Only the id is encoded, so a character with a meaning in addresses cannot change the link: "a
  // b" is appended as "a%20b". The prefix is used as it stands and must already be a valid
  // beginning.
  return prefix + Application::PercentEncoded(packageId);
}

void RateUs::Start() { instance = this; }

void RateUs::OnDestroy() {
  // A popup that a later one has replaced must not clear the newer pointer when it goes.
  if (instance == this) instance = nullptr;
}

void RateUs::OpenRateUs() {
  // Any non-zero value keeps the popup shut, not just the 1 that Submit stores.
  if (PlayerPrefs::GetInt(keys::kRateUs) != 0) return;
  Show(MainPanel, true);
  FillStars(static_cast<int>(Stars.size()));
  // Submit is offered from the outset to match the filled stars, so the player can accept without
  // pressing a star.
  OfferSubmit(true);
}

void RateUs::Rate(int n) {
  FillStars(n);
  // With 3 the first three stars fill and Thanks shows; with 4 Submit takes its place.
  OfferSubmit(n >= kSubmitFrom);
}

void RateUs::Submit() {
  const std::string address = StoreAddress(Settings::GetString("links.storeAppDetailsPrefix", ""),
                                           Settings::GetString("app.packageId", ""));
  if (!Application::OpenURL(address)) {
    Log::Warning("RateUs: the store page {} could not be opened; the popup stays available", address);
    return;
  }
  // Reached only after the address was opened. The panel is left as it is, since hiding it is the
  // work of Thanks and Close.
  PlayerPrefs::SetInt(keys::kRateUs, 1);
}

// The stored flag is not touched, so a popup dismissed here or by Close can open again.
void RateUs::Thanks() { Show(MainPanel, false); }

void RateUs::Close() { Show(MainPanel, false); }

void RateUs::FillStars(int below) {
  // Indices count from 0, so `below` = 3 fills 0, 1 and 2. Zero or a negative number empties the
  // whole row, and a number beyond the row fills it.
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Image* image = Stars[i].get()) image->sprite = static_cast<int>(i) < below ? FilledStar : star;
}

void RateUs::OfferSubmit(bool submit) {
  Show(SubmitButton, submit);
  Show(ThanksButton, !submit);
}

void RateUs::RemapRefs(const CloneMap& map) {
  // The two pictures are names held as strings, so only the object references are redirected to
  // the copies.
  for (auto& image : Stars) image.Remap(map);
  ThanksButton.Remap(map);
  SubmitButton.Remap(map);
  MainPanel.Remap(map);
}

HUNT_REFLECT(RateUs) {
  r.Instance(&RateUs::instance)
      .Field("star", &RateUs::star)
      .Field("FilledStar", &RateUs::FilledStar)
      .Field("Stars", &RateUs::Stars)
      .Field("ThanksButton", &RateUs::ThanksButton)
      .Field("SubmitButton", &RateUs::SubmitButton)
      .Field("MainPanel", &RateUs::MainPanel)
      .Op("OpenRateUs", &RateUs::OpenRateUs)
      .Op("Rate", &RateUs::Rate)
      .Op("Submit", &RateUs::Submit)
      .Op("Thanks", &RateUs::Thanks)
      .Op("Close", &RateUs::Close);
}

}  // namespace hunt
