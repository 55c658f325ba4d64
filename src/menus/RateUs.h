#pragma once
// The five-star rating popup. It opens with every star filled, until the player has once been sent to the
// store page ("RateUs"); four stars or more offer Submit, which opens the app's page on the store, fewer
// offer Thanks, which closes the popup.
//
// The popup that starts last is `instance`.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class GameObject;
class Image;

class RateUs : public Component {
  HUNT_COMPONENT(RateUs)

 public:
  void Start() override;  // instance
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

  void OpenRateUs();
  // The n-th star pressed [n from 1 to the number of stars; any other n fills what lies below it].
  void Rate(int n);
  // Opens the store's page of this app (the app-details address for its package id); "RateUs" is stored
  // once the page was opened, so a refused address leaves the popup to open again.
  void Submit();
  void Thanks();
  void Close();

  // The store's app-details address of the package `packageId`: `prefix` and the id percent-encoded.
  static std::string StoreAddress(const std::string& prefix, const std::string& packageId);

  static RateUs* instance;
  // ---- Fields, in the design's order ----
  std::string star;        // the empty star's picture
  std::string FilledStar;  // the filled star's picture
  std::vector<Ref<Image>> Stars;  // in order, first to last
  Ref<GameObject> ThanksButton;
  Ref<GameObject> SubmitButton;
  Ref<GameObject> MainPanel;

 private:
  void FillStars(int below);
  void OfferSubmit(bool submit);
};

}  // namespace hunt
