/*
 * Checks how poses combine down a chain of parents, how reparenting treats them, and when a
 * watcher is told of a change. The tests build small hierarchies of game objects, set poses in
 * world or local space and read them back in the other. Expected values are worked out by hand
 * from right-angle turns and simple scales where possible. The watcher test depends on the order
 * of its steps, since reading a pose is what lets the next change be heard.
 */
#include "platform/core/Transform.h"

#include <gmock/gmock.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Compares axis by axis with expectations that do not stop the test, so a failure shows each axis
// that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = TestWorld;

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  GameObject& parent = GameObject::Create("P");
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("C", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // Forward of a parent turned 90 degrees about y is +x; scaled by 2.
  ExpectNear(child.transform().position(), {3, 2, 3});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  // The child's own scale is untouched, so the 2 comes from the parent alone.
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  // The child is now 2 m along world +z from the parent. Under the 90 degree turn the parent's +x
  // points to world -z, so this is local -x, and the scale of 2 halves it to -1.
  child.transform().SetPosition({1, 2, 5});
  ExpectNear(child.transform().localPosition(), {-1, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({4, 5, 6})), {4, 5, 6});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseWhenAsked) {
  GameObject& parent = GameObject::Create("P");
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetRotation(Quaternion::Euler(0, 45, 0));
  GameObject& child = GameObject::Create("C");
  child.transform().SetPosition({1, 1, 1});
  // With true the local pose is worked out anew so that the world position stays.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {1, 1, 1});
  GameObject& other = GameObject::Create("O");
  other.transform().SetLocalPosition({1, 0, 0});
  // With false the local values are kept as they are, and the object moves in the world with its
  // new parent.
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().localPosition(), {1, 0, 0});
  EXPECT_EQ(parent.transform().childCount(), 2);
}

TEST_F(TransformTest, ParentingThatWouldMakeACycleIsIgnored) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B", &a.transform());
  // B already hangs from A, so this would make each the ancestor of the other. The request is
  // dropped and both links stay as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  // Includes a pitch above 180, a yaw of three quarters of a turn and a pitch close to straight
  // down, where Euler angles become hard to recover.
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 5, 0}, Vector3{0, 270, 45}, Vector3{89, 0, 0}}) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Compares the rotations and not the angles, because different triples can describe the same
    // turn, such as 350 and -10.
    EXPECT_LT(Quaternion::Angle(q, back), 0.1f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject& a = GameObject::Create("A");
  a.transform().SetPosition({0, 0, 0});
  // Equal height and depth call for a 45 degree upward pitch, so turning about y alone would not
  // pass.
  a.transform().LookAt({0, 10, 10});
  ExpectNear(a.transform().forward(), Vector3{0, 1, 1}.normalized());
}

// What a watcher hears: a change of the pose (its own, a parent's, a new parent) or of the layer, each
// once until the pose is read again, so a watcher that reads what it is told of misses nothing.
TEST_F(TransformTest, AWatcherHearsOfEveryChangeItHasNotReadYet) {
  struct Heard : TransformWatcher {
    void TransformChanged(std::uint32_t tag) override { tags.push_back(tag); }
    std::vector<std::uint32_t> tags;
  } heard;
  // Three levels, so that a change two steps up has to reach the watched child too.
  GameObject& root = GameObject::Create("Root");
  GameObject& parent = GameObject::Create("P", &root.transform());
  GameObject& child = GameObject::Create("C", &parent.transform());
  Transform& t = child.transform();
  t.Watch(&heard, 7);
  EXPECT_THAT(heard.tags, ::testing::ElementsAre(7u)) << "never read: it may have changed";

  // Counts what one change makes the watcher hear. The read of the position rearms it: a change
  // left unread by the previous step would otherwise keep this one silent.
  auto heardAfter = [&](auto change) {
    heard.tags.clear();
    (void)t.position();
    change();
    return heard.tags.size();
  };
  EXPECT_EQ(heardAfter([&] { t.SetLocalPosition({1, 0, 0}); }), 1u);
  // Three moves by two different ancestors with no read between them are heard as one.
  EXPECT_EQ(heardAfter([&] {
              root.transform().SetPosition({0, 0, 5});
              parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
              root.transform().SetLocalScale({2, 2, 2});
            }),
            1u)
      << "moves of the ancestors, once until read";
  // The read after the first move rearms the watcher, so the second is heard as well.
  EXPECT_EQ(heardAfter([&] {
              root.transform().SetPosition({0, 0, 6});
              (void)t.position();
              root.transform().SetPosition({0, 0, 7});
            }),
            2u)
      << "read in between: both";
  EXPECT_EQ(heardAfter([&] { t.SetParent(&root.transform()); }), 1u);
  // Setting the layer to the value it already has adds nothing.
  EXPECT_EQ(heardAfter([&] {
              child.SetLayer(4);
              child.SetLayer(4);
            }),
            1u)
      << "a layer change, however often the pose was read";
  // The child was moved to `root` above, so its former parent must no longer reach it.
  EXPECT_EQ(heardAfter([&] { parent.transform().SetPosition({9, 9, 9}); }), 0u) << "no longer its parent";
  // A null watcher ends the watch. `heard` is a local of this test, while the transform belongs to
  // the fixture's world and outlives it.
  t.Watch(nullptr, 0);
  EXPECT_EQ(heardAfter([&] { t.SetPosition({3, 3, 3}); }), 0u);
}

}  // namespace
}  // namespace hunt::test
