#include "menus/_CarSpecification.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hunt {

namespace {
constexpr float kStep = 0.01f;  // one percentage point a frame
}  // namespace

void _CarSpecification::WaitforStart() {
  Bar = gameObject().GetComponent<Image>();
  barfloat = static_cast<float>(BarValue) / 100.0f;
  prevalueTemp = std::clamp(prevalue / 100.0f, 0.0f, 1.0f);
  if (Image* bar = Bar.get()) bar->SetFillAmount(prevalueTemp);
  if (Text* shown = preShow.get()) shown->text = std::to_string(BarValue) + "%";
  check = true;
}

void _CarSpecification::CallOnStart() {
  check = false;
  WaitforStart();
}

void _CarSpecification::LateUpdate() {
  Image* bar = Bar.get();
  if (!check || !bar) return;
  // The current fill is kept inside the image's own range, so a target above 100 % rests at full
  // instead of counting on for ever behind a full bar.
  if (bar->fillAmount() <= barfloat) {
    prevalueTemp = std::min(prevalueTemp + kStep, 1.0f);
    bar->SetFillAmount(prevalueTemp);
  }
  if (bar->fillAmount() >= barfloat) {
    prevalueTemp = std::max(prevalueTemp - kStep, 0.0f);
    bar->SetFillAmount(prevalueTemp);
  }
}

void _CarSpecification::OnDestroy() { check = false; }

HUNT_REFLECT(_CarSpecification) {
  r.Field("prevalue", &_CarSpecification::prevalue)
      .Field("BarValue", &_CarSpecification::BarValue)
      .Field("preShow", &_CarSpecification::preShow)
      .Field("Bar", &_CarSpecification::Bar)
      .Field("barfloat", &_CarSpecification::barfloat)
      .Field("check", &_CarSpecification::check)
      .Field("prevalueTemp", &_CarSpecification::prevalueTemp)
      .Op("WaitforStart", &_CarSpecification::WaitforStart)
      .Op("CallOnStart", &_CarSpecification::CallOnStart);
}

}  // namespace hunt
