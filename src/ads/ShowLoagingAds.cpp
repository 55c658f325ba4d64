/*
 * Ties the loading square banner to this component's enabled state; with no RemoteValues instance,
 * both calls do nothing.
 */
#include "ads/ShowLoagingAds.h"

#include "ads/RemoteValues.h"
#include "platform/core/Reflection.h"

namespace hunt {

void ShowLoagingAds::OnEnable() {
  if (RemoteValues::Instance) RemoteValues::Instance->Show_LoadingScreen_SquareBanner_Ad();
}

void ShowLoagingAds::OnDisable() {
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_LoadingScreen_SquareBanner_Ad();
}

HUNT_REFLECT(ShowLoagingAds) {}

}  // namespace hunt
