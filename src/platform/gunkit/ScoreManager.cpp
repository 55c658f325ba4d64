/*
 * Turns hits and kills into points. AddHit and AddScore each build a non-negative award in long
 * long from a base value plus SuffixBonus and hand it to Add, which clamps the running total. They
 * return the award, not what the total gained, so the two differ once the total is full.
 */
#include "platform/gunkit/ScoreManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(ScoreManager) {
  r.Instance(&ScoreManager::instance)
      .Field("score", &ScoreManager::score)
      .Field("hits", &ScoreManager::hits)
      .Field("kills", &ScoreManager::kills)
      .Field("hitScore", &ScoreManager::hitScore)
      .Field("headBonus", &ScoreManager::headBonus)
      .Field("heartBonus", &ScoreManager::heartBonus)
      .Field("lungsBonus", &ScoreManager::lungsBonus)
      .Field("distanceBonus", &ScoreManager::distanceBonus)
      .Op("ResetScore", &ScoreManager::ResetScore);
}

void ScoreManager::Awake() { instance = this; }

void ScoreManager::OnDestroy() {
  // A manager already replaced by a newer one must leave the newer one registered.
  if (instance == this) instance = nullptr;
}

int ScoreManager::SuffixBonus(HitSuffix suffix) const {
  switch (suffix) {
    case HitSuffix::Head: return headBonus;
    case HitSuffix::Heart: return heartBonus;
    case HitSuffix::Lungs: return lungsBonus;
    case HitSuffix::Body: break;
  }
  return 0;
}

int ScoreManager::AddHit(HitSuffix suffix) {
  if (hits < std::numeric_limits<int>::max()) ++hits;
  // The wide sum cannot overflow, and a negative bonus can cancel the award but not take points
  // away.
  const long long points = std::max(0LL, static_cast<long long>(hitScore) + SuffixBonus(suffix));
  Add(points);
  return static_cast<int>(std::min<long long>(points, std::numeric_limits<int>::max()));
}

int ScoreManager::AddScore(int killScore, float distance, HitSuffix suffix) {
  if (kills < std::numeric_limits<int>::max()) ++kills;
  if (!(distance > 0)) distance = 0;  // NaN too
  // The cap keeps an infinite distance finite before the cast. With the default bonuses, a 100
  // point kill to the head at 257 m gives 100 + 20 + 25 = 145, as 25.7 is truncated.
  const double metres = std::min<double>(distance, 1e6);
  const long long fromDistance = static_cast<long long>(metres * std::max(0.0f, distanceBonus));
  const long long points =
      std::max(0LL, static_cast<long long>(std::max(0, killScore)) + SuffixBonus(suffix) + fromDistance);
  Add(points);
  return static_cast<int>(std::min<long long>(points, std::numeric_limits<int>::max()));
}

void ScoreManager::ResetScore() {
  score = 0;
  hits = 0;
  kills = 0;
}

void ScoreManager::Add(long long points) {
  // score is a public field, so the lower bound also lifts a total that was set negative from
  // outside.
  score = static_cast<int>(std::clamp<long long>(score + points, 0, std::numeric_limits<int>::max()));
}

}  // namespace hunt
