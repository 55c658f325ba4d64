#pragma once
// The first-person rifles: stock, receiver, barrel and scope in one mesh, the bolt handle in another so it
// can work after a shot. Gun space: +z along the barrel, origin at the grip.
#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt {
struct GunRecord;
}

namespace hunt::models {

struct GunRig {
  MeshData body, bolt;
  Vector3 boltPivot;         // where the bolt handle turns and slides from [m, gun space]
  Vector3 muzzle;            // the end of the barrel [m, gun space]
  float boltTravel = 0.08f;  // how far the bolt is drawn back [m]
};

// The model of gun `index` of the content [record: its entry (power thickens the barrel, scope lengthens
// the scope); null: a plain rifle].
GunRig BuildGun(const GunRecord* record, int index);

// The bullet the bullet camera follows, pointing along +z, its base at the origin [a little larger than
// life, so that it reads from the camera a metre behind it].
MeshData BuildBullet();

}  // namespace hunt::models
