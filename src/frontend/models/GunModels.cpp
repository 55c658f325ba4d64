/*
 * Builds the rifle and the bullet out of simple solids that a MeshBuilder appends to a mesh. Both
 * functions keep no state, so each call makes new geometry, and both lay round parts along +z with
 * AlongY. The rifle's record and index change only its stock colour, barrel and scope; the rest is
 * fixed, in metres.
 */
#include "frontend/models/GunModels.h"

#include <algorithm>

#include "frontend/models/AnimalModels.h"
#include "frontend/models/Palette.h"
#include "hunt/LevelCatalogue.h"
#include "platform/render/MeshBuilder.h"

namespace hunt::models {

GunRig BuildGun(const GunRecord* record, int index) {
  // Stocks by gun: walnut, black synthetic, olive; metal stays dark.
  static constexpr std::uint32_t kStocks[] = {0x6B4A2E, 0x26282B, 0x4F5A3A, 0x8A5A34};
  // Wraps round the four colours, with negative indices taken as 0: index 5 gives the second.
  const Color stock = Srgb(kStocks[static_cast<std::size_t>(std::max(index, 0)) % std::size(kStocks)]);
  const Color metal = Srgb(0x2E3033), barrel = Srgb(0x222427), glass = Srgb(0x39566E), knob = Srgb(0x3A3C40);
  const float power = record ? static_cast<float>(record->power) / 45 : 0.3f;  // base stats are 0..45
  const float scope = record ? static_cast<float>(record->scope) / 45 : 0.3f;
  // Cylinders are built along y, so the middle value of their size is the length along the gun.
  const Quaternion alongZ = AlongY({0, 0, 1});
  auto at = [](Vector3 p, Vector3 size, Quaternion r = Quaternion::identity()) { return MeshPlacement{p, r, size}; };

  GunRig rig;
  MeshBuilder b(rig.body);
  // Stock and grip behind the receiver, fore-end under the barrel.
  b.Box(stock, at({0, -0.035f, -0.2f}, {0.045f, 0.09f, 0.3f}));
  b.Box(stock, at({0, -0.07f, -0.36f}, {0.045f, 0.14f, 0.1f}));
  b.Box(stock, at({0, -0.06f, 0.02f}, {0.04f, 0.06f, 0.12f}, Quaternion::Euler(-20, 0, 0)));
  b.Box(stock, at({0, -0.025f, 0.25f}, {0.042f, 0.045f, 0.32f}));
  b.Box(metal, at({0, 0.005f, 0.08f}, {0.05f, 0.05f, 0.24f}));     // receiver
  b.Box(metal, at({0, -0.035f, 0.02f}, {0.012f, 0.035f, 0.05f}));  // trigger guard
  const float barrelLength = 0.5f + 0.04f * static_cast<float>(index % 4);
  const float bore = 0.014f + 0.008f * power;
  b.Cylinder(barrel, at({0, 0.01f, 0.2f + barrelLength / 2}, {bore * 2, barrelLength, bore * 2}, alongZ), 8);
  // Same sum as the barrel's far end, so change both together: index 1 gives 0.54 m and a muzzle
  // at z 0.74.
  rig.muzzle = {0, 0.01f, 0.2f + barrelLength};
  // The scope on two rings: tube, objective bell ahead, eyepiece behind.
  const float tube = 0.22f + 0.12f * scope;
  b.Cylinder(metal, at({0, 0.075f, 0.1f}, {0.032f, tube, 0.032f}, alongZ), 10);
  b.Cylinder(metal, at({0, 0.075f, 0.1f + tube / 2 + 0.02f}, {0.05f, 0.06f, 0.05f}, alongZ), 10);
  b.Cylinder(metal, at({0, 0.075f, 0.1f - tube / 2 - 0.015f}, {0.042f, 0.04f, 0.042f}, alongZ), 10);
  // Sits just proud of the bell's front face, which would otherwise hide it.
  b.Cylinder(glass, at({0, 0.075f, 0.1f + tube / 2 + 0.051f}, {0.044f, 0.003f, 0.044f}, alongZ), 10);
  for (float z : {0.02f, 0.18f}) b.Box(metal, at({0, 0.045f, z}, {0.02f, 0.03f, 0.02f}));

  // The bolt handle sticks out to the right of the receiver and ends in a knob.
  rig.boltPivot = {0.025f, 0.015f, 0.0f};
  // Placed relative to boltPivot, not the gun's origin, so the handle can move on its own.
  MeshBuilder bolt(rig.bolt);
  bolt.Capsule(knob, 0.006f, 0.07f, at({0.035f, -0.01f, 0}, Vector3::one(), AlongY({1, -0.5f, 0})), 5, 1);
  bolt.Ellipsoid(knob, at({0.065f, -0.025f, 0}, {0.022f, 0.022f, 0.022f}), 6, 4);
  return rig;
}

MeshData BuildBullet() {
  const Color brass = Srgb(0xC9A441), copper = Srgb(0xB8703A);
  const Quaternion alongZ = AlongY({0, 0, 1});
  MeshData mesh;
  MeshBuilder b(mesh);
  b.Cylinder(brass, {{0, 0, 0.025f}, alongZ, {0.014f, 0.05f, 0.014f}}, 8);
  // Centred at 0.065 and 0.03 long, so it starts where the case ends, at 0.05.
  b.Cone(copper, {{0, 0, 0.065f}, alongZ, {0.013f, 0.03f, 0.013f}}, 8);
  return mesh;
}

}  // namespace hunt::models
