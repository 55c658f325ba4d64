#pragma once
// Physics layers and every layer mask the game uses, in one place.
//
// A game object's layer (0..31) is one bit. A mask is a set of layers: a ray cast sees a collider
// when the bit of the collider's object is in the ray's mask; two colliders touch (contacts and
// trigger entries) when each one's layer is in the other's collision mask (Bullet's two-way
// group/mask test).
//
// How an animal is laid out, so that the two rays of a shot find what they look for:
//  - the body collider (tag "Enemy", the hit receiver) sits on AnimalBody (3);
//  - the lungs, head and heart colliders sit inside the body on SpecialParts (9).
//  The special-part ray uses kAllButLayers0And3: it passes through the body (3) and finds the part
//  inside. The bullet-camera ray and the gun's own bullets use kDefaultRaycastLayers: they meet the
//  body first, because the parts lie inside it. (With the parts on layer 3 the special-part ray
//  could never reach them: it skips layer 3 by design.)
//  Scenery that must stop the special-part ray (trees, rocks) goes on Scenery or Terrain, not on
//  Default: Default is skipped by that ray too.
#include <cstdint>

namespace hunt {

// A set of layers, one bit each. Signed, so that masks the game writes as numbers (-10) read as-is.
using LayerMask = std::int32_t;

namespace layers {

inline constexpr int kDefault = 0;         // everything without a layer of its own
inline constexpr int kTransparentFX = 1;   // effects that rays should still see
inline constexpr int kIgnoreRaycast = 2;   // never hit by rays cast with the default mask
inline constexpr int kAnimalBody = 3;      // the shootable body collider of an animal (tag "Enemy")
inline constexpr int kWater = 4;           // water surfaces
inline constexpr int kUI = 5;              // world-space UI: no contacts, no triggers
inline constexpr int kTerrain = 8;         // the level's ground
inline constexpr int kSpecialParts = 9;    // lungs, head and heart inside an animal's body: rays only
inline constexpr int kPlayer = 10;         // the player rig
inline constexpr int kScenery = 11;        // trees, rocks, fences: stop every ray
inline constexpr int kCount = 32;

// The bit of `layer` [Limit: 0..31; other values give an empty mask].
constexpr LayerMask Bit(int layer) {
  return layer >= 0 && layer < kCount ? static_cast<LayerMask>(std::uint32_t{1} << layer) : 0;
}

// Every layer.
inline constexpr LayerMask kEverything = ~LayerMask{0};
// Ray casts without a mask of their own: every layer but IgnoreRaycast (2).
inline constexpr LayerMask kDefaultRaycastLayers = ~Bit(kIgnoreRaycast);
// The special-part ray of a shot: every layer but Default (0) and AnimalBody (3), written -10 in the
// game's data.
inline constexpr LayerMask kAllButLayers0And3 = -10;
static_assert(kAllButLayers0And3 == ~(Bit(kDefault) | Bit(kAnimalBody)));
static_assert(kDefaultRaycastLayers == -5);

// The layers that colliders on `layer` touch (contacts and trigger entries) [Limit: 0..31].
// SpecialParts and UI touch nothing: they exist for rays only, so a body that walks into a trigger
// enters it once, with its body collider, not once more for each part inside it.
constexpr LayerMask CollisionMask(int layer) {
  if (layer == kSpecialParts || layer == kUI) return 0;
  return kEverything & ~Bit(kSpecialParts) & ~Bit(kUI);
}

}  // namespace layers
}  // namespace hunt
