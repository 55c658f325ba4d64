#pragma once
// Put on a loading panel: shows the loading square banner each time the panel is shown and hides it
// each time the panel is hidden, through RemoteValues::Instance when there is one. No fields.
#include "platform/core/Component.h"

namespace hunt {

class ShowLoagingAds : public Component {
  HUNT_COMPONENT(ShowLoagingAds)

 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hunt
