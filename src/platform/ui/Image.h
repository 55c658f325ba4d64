#pragma once
// A picture: a sprite by name, tinted, drawn whole or filled in part (charge bars, reload rings).
#include <string>

#include "platform/ui/Graphic.h"

namespace hunt {

class Image : public Graphic {
  HUNT_COMPONENT(Image)

 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // Part of the picture shown when the type is Filled [0..1]. Values outside are clamped, NaN gives 0.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The sprite's name, as the front end's atlas knows it ("" draws a plain rectangle).
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Edge or corner the fill starts from, per method [0..3].
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Rounded corners of a plain picture [canvas units; 0 square]; the front end keeps them within half the
  // shorter side.
  float cornerRadius = 0;
  // A border drawn inside the edge [canvas units; 0 none] in its own colour.
  float borderWidth = 0;
  Color borderColor = Color::clear();
  // Under a modal card: the whole screen behind the picture is covered in this colour and its taps land
  // on the picture [clear: none].
  Color backdrop = Color::clear();

 private:
  float fillAmount_ = 1;
};

}  // namespace hunt
