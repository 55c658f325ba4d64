#pragma once
// A scene's place for a cross promotion: the main menu's home promotion, or the promotion on a scene's
// loading screen. The run-long module cannot hold a scene's widgets from the start, so each scene hands
// its own over when it comes up; the module fills them from then on (and forgets them with the scene).
//
// Put it on an object that is active when the scene loads (the panel itself may start hidden, as a
// loading screen does).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class Button;
class RawImage;
class Text;
class VideoPlayer;

class CrossPromotionSlot : public Component {
  HUNT_COMPONENT(CrossPromotionSlot)

 public:
  enum class Kind { Home, Loading };

  Kind kind = Kind::Home;
  Ref<GameObject> panel;       // the promotion's panel
  Ref<RawImage> image;         // the large picture: an icon or a video at home, a promo image or video when loading
  Ref<RawImage> icon;          // the app's icon [loading only]
  Ref<Text> nameText;          // the app's (or the publisher's) name
  Ref<Text> accountText;       // the publisher account's name [loading only]
  Ref<Button> button;          // opens the store page
  Ref<VideoPlayer> player;     // plays the promoted video into `image`

  // Hands the widgets to CrossPromotion::instance [nothing when there is no module].
  void Awake() override;
  void RemapRefs(const CloneMap& map) override;
};

}  // namespace hunt
