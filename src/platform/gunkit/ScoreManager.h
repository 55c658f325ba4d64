#pragma once
// The kit's score keeper: points for every hit a receiver takes and for every kill the game reports,
// with a bonus for the body part (suffix) and for the distance of the shot. One per level scene,
// reached through `instance`; a scene without one simply scores nothing.
#include "platform/core/Component.h"
#include "platform/gunkit/HitInfo.h"

namespace hunt {

class ScoreManager : public Component {
  HUNT_COMPONENT(ScoreManager)

 public:
  // The newest score manager to wake (a newcomer replaces the previous one); null when none is alive.
  static inline ScoreManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Counts a hit: hitScore plus the suffix bonus [returns the points added, >= 0].
  int AddHit(HitSuffix suffix);
  // Counts a kill worth `score` points [Limit: >= 0; negative taken as 0], plus the suffix bonus and
  // distanceBonus points per metre of `distance` [m; negative and NaN taken as 0], truncated
  // [returns the points added; the total stops at the int range].
  int AddScore(int score, float distance, HitSuffix suffix);
  // The bonus of a body part [points].
  int SuffixBonus(HitSuffix suffix) const;
  // Back to no score, no hits, no kills.
  void ResetScore();

  int score = 0;                // points so far [>= 0]
  int hits = 0;                 // hits counted [>= 0]
  int kills = 0;                // kills counted [>= 0]
  int hitScore = 1;             // points per hit
  int headBonus = 20;           // extra points for a head (hit or kill)
  int heartBonus = 15;          // extra points for a heart
  int lungsBonus = 10;          // extra points for lungs
  float distanceBonus = 0.1f;   // points per metre of a kill shot [Limit: >= 0]

 private:
  void Add(long long points);
};

}  // namespace hunt
