/*
 * Checks how GameObjects are destroyed, found, switched on and off, and copied, together with the
 * Ref handles that point at them. Destruction is queued and carried out by a frame, so tests call
 * Frame or Advance between Destroy and their checks. Ref is what makes those checks possible,
 * since it reads as null once its target is gone, whereas a plain pointer would dangle. Lookups
 * through GameObject skip whatever is inactive in the hierarchy, while those through a scene or a
 * transform do not.
 */
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

// Carries one reference to an object, one to a component and a plain value, so the copy test can
// see how each kind is treated.
class Holder : public Component {
  HUNT_COMPONENT(Holder)
 public:
  Ref<GameObject> target;
  Ref<Holder> sibling;
  int value = 0;
  // Each Ref a component holds has to be passed on here; one left out would go on pointing into
  // the original after a copy. Targets that are not part of the copied hierarchy stay as they are.
  void RemapRefs(const CloneMap& map) override {
    target.Remap(map);
    sibling.Remap(map);
  }
};

using GameObjectTest = TestWorld;

TEST_F(GameObjectTest, RefReadsNullOnlyAfterTheEndOfTheFrame) {
  GameObject& a = GameObject::Create("A");
  Ref<GameObject> ref(&a);
  Ref<Holder> comp(&a.AddComponent<Holder>());
  GameObject::Destroy(&a);
  EXPECT_TRUE(ref) << "destruction is queued, not immediate";
  // The request can be seen at once, though the object stays usable until the frame ends.
  EXPECT_TRUE(a.destroyRequested());
  Frame();
  EXPECT_FALSE(ref);
  // A reference to a component goes null along with the object that owned it.
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(GameObjectTest, DestroyingAParentTakesItsChildren) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", &parent.transform());
  GameObject& grandchild = GameObject::Create("Grand", &child.transform());
  Ref<GameObject> c(&child), g(&grandchild);
  GameObject::Destroy(&parent);
  Frame();
  EXPECT_FALSE(c);
  EXPECT_FALSE(g);
  // The scene must let go of its entries too, and not just leave the references null.
  EXPECT_TRUE(SceneManager::GetActiveScene().objects().empty());
}

TEST_F(GameObjectTest, DestroyingAChildDetachesItFromItsParent) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", &parent.transform());
  GameObject::Destroy(&child);
  Frame();
  // The surviving parent must lose its entry for the child, or it would be left with a pointer to
  // a destroyed object.
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(GameObjectTest, DestroyWithDelayCountsGameTime) {
  GameObject& a = GameObject::Create("A");
  Ref<GameObject> ref(&a);
  GameObject::Destroy(&a, 1.0f);
  // Two seconds pass while paused and count for nothing. After that 0.9 s is still short of the 1
  // s delay, and 0.2 s more takes it to 1.1 s.
  Time::SetTimeScale(0);
  Advance(2);
  EXPECT_TRUE(ref) << "a paused clock holds the delay";
  Time::SetTimeScale(1);
  Advance(0.9);
  EXPECT_TRUE(ref);
  Advance(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(GameObjectTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& hud = GameObject::Create("HUD", &canvas.transform());
  GameObject& kill = GameObject::Create("Akill", &hud.transform());
  kill.SetTag("Enemy");
  // A name without a slash matches at any depth; with a slash it is a path from a root, and a
  // leading slash changes nothing.
  EXPECT_EQ(GameObject::Find("Akill"), &kill);
  EXPECT_EQ(GameObject::Find("Canvas/HUD/Akill"), &kill);
  EXPECT_EQ(GameObject::Find("/Canvas/HUD/Akill"), &kill);
  EXPECT_EQ(GameObject::Find("HUD/Akill"), nullptr) << "a path starts at a root";
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), &kill);
  // Switching off the parent is enough to hide the child from both searches, although the child's
  // own flag stays on.
  hud.SetActive(false);
  EXPECT_EQ(GameObject::Find("Akill"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().FindByPath("Canvas/HUD/Akill"), &kill) << "the scene sees inactive ones";
  // This path is relative to the transform it is called on, so it leaves out "Canvas", and it
  // finds inactive children as well.
  EXPECT_EQ(canvas.transform().Find("HUD/Akill"), &kill.transform());
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B", &a.transform());
  GameObject& c = GameObject::Create("C", &b.transform());
  a.SetActive(false);
  // An object's own flag does not change with its ancestors; only activeInHierarchy combines them.
  EXPECT_TRUE(c.activeSelf());
  EXPECT_FALSE(c.activeInHierarchy());
  a.SetActive(true);
  // With the root on again, an ancestor in the middle is still enough to switch off what lies
  // below it, but nothing above it.
  b.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(a.activeInHierarchy());
}

TEST_F(GameObjectTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  GameObject& root = GameObject::Create("Root");
  GameObject& off = GameObject::Create("Off", &root.transform());
  Holder& h = off.AddComponent<Holder>();
  off.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Holder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Holder>(true), &h);
  EXPECT_EQ(root.GetComponentsInChildren<Holder>(true).size(), 1u);
  // The search upwards begins with the object itself, and here it finds the component though that
  // object is inactive.
  EXPECT_EQ(off.GetComponentInParent<Holder>(), &h);
}

TEST_F(GameObjectTest, InstantiateCopiesTheHierarchyAndPointsInnerRefsAtTheCopy) {
  GameObject& animal = GameObject::Create("Deer");
  animal.SetTag("Enemy");
  animal.SetLayer(9);
  GameObject& head = GameObject::Create("Head", &animal.transform());
  head.transform().SetLocalPosition({0, 1, 0.5f});
  GameObject& outside = GameObject::Create("Player");
  Holder& body = animal.AddComponent<Holder>();
  Holder& headHolder = head.AddComponent<Holder>();
  // Two references point inside the hierarchy to be copied and one, from the head, points outside
  // it, so a single copy shows both rules.
  body.target = &head;
  body.sibling = &headHolder;
  body.value = 7;
  headHolder.target = &outside;

  // The position and rotation given here replace those of the root; children keep their local
  // placement under it.
  GameObject& copy = GameObject::Instantiate(animal, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_NE(&copy, &animal);
  EXPECT_EQ(copy.name(), "Deer");
  EXPECT_EQ(copy.tag(), "Enemy");
  EXPECT_EQ(copy.layer(), 9);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copyHead = copy.transform().GetChild(0)->gameObject();
  Holder* copyBody = copy.GetComponent<Holder>();
  ASSERT_NE(copyBody, nullptr);
  EXPECT_EQ(copyBody->value, 7);
  EXPECT_EQ(copyBody->target.get(), &copyHead) << "inner references follow the copy";
  EXPECT_EQ(copyBody->sibling.get(), copyHead.GetComponent<Holder>());
  EXPECT_EQ(copyHead.GetComponent<Holder>()->target.get(), &outside) << "outer references stay";
  Vector3 p = copyHead.transform().position();
  EXPECT_NEAR(p.x, 10.5f, 1e-4);  // (0,1,0.5) turned 90 degrees about y, moved by (10,0,0)
  EXPECT_NEAR(p.y, 1.0f, 1e-4);
  EXPECT_NEAR(p.z, 0.0f, 1e-4);
}

TEST_F(GameObjectTest, LayersOutsideTheRangeAreRefused) {
  GameObject& a = GameObject::Create("A");
  a.SetLayer(31);
  // 31 is the highest layer, so both later calls must leave it in place: a refused value is
  // logged, not moved to the nearest limit.
  a.SetLayer(32);
  a.SetLayer(-1);
  EXPECT_EQ(a.layer(), 31);
  EXPECT_TRUE(Logged("range [0...31]"));
}

TEST_F(GameObjectTest, PathJoinsNamesFromTheRoot) {
  GameObject& a = GameObject::Create("Canvas");
  GameObject& b = GameObject::Create("HUD", &a.transform());
  // The result has no leading slash and has the form that the path lookups accept.
  EXPECT_EQ(b.Path(), "Canvas/HUD");
}

}  // namespace
}  // namespace hunt::test
