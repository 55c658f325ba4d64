#pragma once
// The second road of a rewarded video's reward: GiveReward reads the pending-reward flags that the offers
// set before their videos, grants each one to the screen that made the offer, and clears the flags. The
// first road, the callback each offer hands to the ad controller with its request, is the one the game
// uses; no control of the game triggers this one, so no reward is granted twice.
//
// A flag is granted only to the very screen that set it in this run. The router watches the flags every
// frame and notes which live screen was there when each one went up; a flag left over from a screen that
// is gone (a scene change, or a restart of the app, since the flags are saved) is cleared and grants
// nothing, instead of paying another level's reward or raising another gun's stat.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class OnRewardedComplete : public Component {
  HUNT_COMPONENT(OnRewardedComplete)

 public:
  static OnRewardedComplete* instance;

  // Grants every pending reward to the screen that offered it, in a fixed order, then clears the flags.
  void GiveReward();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // One pending reward: the flag and the value that marks it pending.
  struct Offer {
    std::string_view key;
    int pending;
  };

 private:
  // Notes the offering screen of every flag that went up since the last look.
  void Watch();

  static constexpr std::size_t kOffers = 13;
  std::array<bool, kOffers> seen_{};           // the flag was pending at the last look
  std::array<Ref<Component>, kOffers> owner_;  // the screen that was live when it went up
};

}  // namespace hunt
