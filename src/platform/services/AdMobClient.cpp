/*
 * Turns the app-state, banner-size and banner-position enums into fixed text; the sandbox puts the
 * size and position names in its record of ad calls.
 */
#include "platform/services/AdMobClient.h"

namespace hunt {

std::string_view AdMobAppStateName(AdMobAppState state) {
  return state == AdMobAppState::Background ? "Background" : "Foreground";
}

std::string_view AdMobAdSizeName(AdMobAdSize size) {
  switch (size) {
    case AdMobAdSize::Banner: return "Banner";
    case AdMobAdSize::MediumRectangle: return "MediumRectangle";
    case AdMobAdSize::SmartBanner: return "SmartBanner";
    case AdMobAdSize::AdaptiveLandscape: return "AdaptiveLandscape";
    case AdMobAdSize::Adaptive: return "Adaptive";
  }
  // Reached only by a value outside the enum, such as a cast integer. With no default case,
  // compilers can warn when a new enumerator has no name here.
  return "Unknown";
}

std::string_view AdMobPositionName(AdMobPosition position) {
  switch (position) {
    case AdMobPosition::Top: return "Top";
    case AdMobPosition::Bottom: return "Bottom";
    case AdMobPosition::TopLeft: return "TopLeft";
    case AdMobPosition::TopRight: return "TopRight";
    case AdMobPosition::BottomLeft: return "BottomLeft";
    case AdMobPosition::BottomRight: return "BottomRight";
    case AdMobPosition::Center: return "Center";
  }
  return "Unknown";
}

}  // namespace hunt
