/*
 * Passes a scene's promotion widgets to the run-long module as the slot wakes, and lists the
 * widget references by name for reflection and for remapping.
 */
#include "crosspromo/CrossPromotionSlot.h"

#include "crosspromo/CrossPromotion.h"
#include "platform/core/Reflection.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace hunt {

void CrossPromotionSlot::Awake() {
  // The hand-over happens only here, so the module has to exist before the slot wakes; a slot that
  // finds no instance does not try again.
  if (CrossPromotion* module = CrossPromotion::instance) module->Attach(*this);
}

void CrossPromotionSlot::RemapRefs(const CloneMap& map) {
  panel.Remap(map);
  image.Remap(map);
  icon.Remap(map);
  nameText.Remap(map);
  accountText.Remap(map);
  button.Remap(map);
  player.Remap(map);
}

HUNT_REFLECT(CrossPromotionSlot) {
  r.Field("panel", &CrossPromotionSlot::panel)
      .Field("image", &CrossPromotionSlot::image)
      .Field("icon", &CrossPromotionSlot::icon)
      .Field("nameText", &CrossPromotionSlot::nameText)
      .Field("accountText", &CrossPromotionSlot::accountText)
      .Field("button", &CrossPromotionSlot::button)
      .Field("player", &CrossPromotionSlot::player);
}

}  // namespace hunt
