#include "hunt/CameraFollow.h"

#include <gtest/gtest.h>

#include "hunt/ShotWorld.h"

namespace hunt::test {
namespace {

using CameraFollowTest = ShotWorld;

TEST_F(CameraFollowTest, ChasesTheAnimalBeingShot) {
  Build();
  Animal deer = AddAnimal();
  deer.root->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
  cam->HitAnimal = deer.root;
  GameObject& chase = GameObject::Create("ChaseCam");
  chase.transform().SetPosition({0, 1, 0});
  auto& follow = chase.AddComponent<CameraFollow>();
  follow.rotationDamping = 1000;  // turns all the way each frame
  Frame();
  ASSERT_EQ(follow.target.get(), deer.root);

  // The wanted point: 3 up and 3 behind the deer, behind meaning -x for a deer facing +x.
  const Vector3 wanted{-3, 4, kAnimalZ};
  const float share = 5.0f / 60;
  // Start moved nothing; the first Update ran in the same frame.
  EXPECT_LT((chase.transform().position() - Vector3::Lerp({0, 1, 0}, wanted, share)).magnitude(), 1e-3f);
  Advance(3);
  EXPECT_LT((chase.transform().position() - wanted).magnitude(), 0.01f);
  const Vector3 look = (deer.root->transform().position() - chase.transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(chase.transform().forward(), look), 0.999f);

  follow.followBehind = false;
  Advance(3);
  EXPECT_LT((chase.transform().position() - Vector3{3, 4, kAnimalZ}).magnitude(), 0.01f);
}

}  // namespace
}  // namespace hunt::test
