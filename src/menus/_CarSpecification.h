#pragma once
// One animated stat bar of a gun's stat panel: it starts at `prevalue` percent and moves one percentage
// point a frame (in the late update) towards `BarValue`, then rests within one point below it. A target
// above 100 % leaves the bar full. The text `preShow` reads the target, "35%".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class Image;
class Text;

class _CarSpecification : public Component {
  HUNT_COMPONENT(_CarSpecification)

 public:
  void LateUpdate() override;  // the animation, while `check`
  void OnDestroy() override;   // stops it

  // Starts the bar: takes its own object's image, fills it to prevalue, shows BarValue and animates.
  void WaitforStart();
  // Stops the animation and starts the bar again from prevalue.
  void CallOnStart();

  // ---- Fields, in the design's order ----
  float prevalue = 0;       // start value [percent]
  int BarValue = 0;         // target value [percent]
  Ref<Text> preShow;        // shows the target
  Ref<Image> Bar;           // the fill image of the bar's own object
  float barfloat = 0;       // target fill [BarValue / 100]
  bool check = false;       // animating
  float prevalueTemp = 0;   // current fill [0..1]
};

}  // namespace hunt
