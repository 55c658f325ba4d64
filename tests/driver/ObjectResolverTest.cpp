/*
 * Checks how ObjectResolver turns an address into a scene object, or into a holder and a member
 * name, and which sentence it answers when it cannot. The fixture loads the DriverTest scene, and
 * its Resolve helper folds both outcomes of FindObject into one string, so tables of addresses can
 * be compared with paths or with pieces of an error. FindTarget is judged on its holder, type,
 * member and error instead. Tests that create or destroy objects change which names are ambiguous
 * for the lookups after them.
 */
#include "driver/ObjectResolver.h"

#include <gtest/gtest.h>

#include "driver/DriverMarker.h"
#include "driver/DriverProbe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

class ObjectResolverTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(SceneManager::LoadScene("DriverTest"));
    Frame();
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
    // DriverProbe::instance without a null check.
    ASSERT_NE(DriverProbe::instance, nullptr);
  }
  // The path found for `address`, or "error: <sentence>".
  static std::string Resolve(const std::string& address) {
    ObjectLookup found = ObjectResolver::FindObject(address);
    if (!found.object) {
      EXPECT_FALSE(found.error.empty()) << address;
      return "error: " + found.error;
    }
    return found.object->Path();
  }
};

TEST_F(ObjectResolverTest, FindsObjectsByPathNameAndField) {
  // A leading '/' changes nothing, a bare name is found below the root too, and a field address
  // follows the reference held by the instance. List elements count from 0: markers[1] is the
  // second one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Probe", "Probe"},
      {"/Probe", "Probe"},
      {"Probe/Child/Marker", "Probe/Child/Marker"},
      {"/Probe/Child", "Probe/Child"},
      {"Child", "Probe/Child"},
      {"DriverProbe.child", "Probe/Child"},
      {"DriverProbe.markers[0]", "Probe/Marker"},
      {"DriverProbe.markers[1]", "Probe/Child/Marker"},
  };
  for (const auto& [address, path] : cases) EXPECT_EQ(Resolve(address), path) << address;
}

TEST_F(ObjectResolverTest, NamesWhatIsWrongWhenNothingOrSeveralMatch) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Marker", "ambiguous: it matches Probe/Marker, Probe/Child/Marker"},
      {"Nothing", "No object named \"Nothing\""},
      {"Probe/Nothing", "No object at path \"Probe/Nothing\""},
      {"Child/Marker", "No object at path \"Child/Marker\""},  // a path starts at a root
      {"Probe/Child/", "No object at path \"Probe/Child/\""},
      {"DriverProbe.markers", "is a list"},
      {"DriverProbe.markers[2]", "DriverProbe.markers[2] holds no object"},
      {"DriverProbe.count", "does not hold objects"},
      {"DriverProbe.nothing", "has no field nothing"},
      {"DriverMarker.index", "no registered single instance"},
      {"", "empty"},
  };
  for (const auto& [address, fragment] : cases) {
    const std::string got = Resolve(address);
    // Searching the whole result also catches a lookup that wrongly succeeds, since the path it
    // returns does not contain the fragment.
    EXPECT_NE(got.find(fragment), std::string::npos) << address << " -> " << got;
  }
  // Two objects under one parent with one name share their path.
  Transform& probe = GameObject::Find("Probe")->transform();
  GameObject::Create("Twin", &probe);
  GameObject::Create("Twin", &probe);
  // The sentence gives a count, because a list would only print Probe/Twin twice.
  EXPECT_EQ(Resolve("Probe/Twin"), "error: The path \"Probe/Twin\" is ambiguous: 2 objects have it.");
}

TEST_F(ObjectResolverTest, FindsInactiveObjectsButNotDestroyedOnes) {
  DriverProbe::instance->ShowChild(false);
  EXPECT_EQ(Resolve("Child"), "Probe/Child");
  EXPECT_EQ(Resolve("Probe/Child/Marker"), "Probe/Child/Marker");
  GameObject::Destroy(GameObject::Find("Probe/Marker"));
  // The lookup follows a full frame, so nothing is settled here about an object destroyed within
  // the current one.
  Frame();
  EXPECT_EQ(Resolve("Marker"), "Probe/Child/Marker");  // no longer ambiguous
}

// A dot alone does not make a field address: DriverProbe.nothing gets a field error because its
// class is registered, while Sign is no class and the whole text is taken as a name.
TEST_F(ObjectResolverTest, DottedNameOfNoRegisteredClassIsAnObjectName) {
  GameObject::Create("Sign.v2");
  EXPECT_EQ(Resolve("Sign.v2"), "Sign.v2");
}

TEST_F(ObjectResolverTest, ObjectsKeptAcrossLoadsAreFound) {
  GameObject& keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(&keeper);
  EXPECT_EQ(Resolve("Keeper"), "Keeper");
}

TEST_F(ObjectResolverTest, TargetsAreTheInstanceOrTheComponentOnAnObject) {
  TargetLookup t = ObjectResolver::FindTarget("DriverProbe.count");
  EXPECT_EQ(t.holder, DriverProbe::instance);
  EXPECT_EQ(t.member, "count");
  ASSERT_NE(t.type, nullptr);
  EXPECT_EQ(t.type->name, "DriverProbe");

  t = ObjectResolver::FindTarget("Probe/Child/Marker:DriverMarker.index");
  // Fatal, because the next line dereferences the holder through an unchecked cast that relies on
  // the address having named DriverMarker.
  ASSERT_NE(t.holder, nullptr) << t.error;
  EXPECT_EQ(static_cast<DriverMarker*>(t.holder)->index, 1);
  EXPECT_EQ(t.member, "index");

  t = ObjectResolver::FindTarget("Child:DriverProbe.count");  // a bare name works before the colon too
  EXPECT_EQ(t.holder, nullptr);
  EXPECT_NE(t.error.find("Probe/Child has no DriverProbe component"), std::string::npos) << t.error;
}

TEST_F(ObjectResolverTest, MalformedOrUnknownTargetsAreErrors) {
  // Unlike in FindObject, an unknown class before the dot is an error here: Nope.count does not
  // fall back to an object name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"count", "is not a target"},
      {":DriverProbe.count", "is not a target"},
      {"DriverProbe.", "is not a target"},
      {"Nope.count", "No class named Nope"},
      {"DriverMarker.index", "no registered single instance"},
      {"Marker:DriverMarker.index", "ambiguous"},
      {"Probe/Gone:DriverMarker.index", "No object at path"},
  };
  for (const auto& [address, fragment] : cases) {
    TargetLookup t = ObjectResolver::FindTarget(address);
    EXPECT_EQ(t.holder, nullptr) << address;
    EXPECT_NE(t.error.find(fragment), std::string::npos) << address << " -> " << t.error;
  }
}

TEST(ObjectResolver, InstanceTargetWithNoLiveInstanceSaysSo) {
  Engine engine;  // nothing loaded: the probe does not exist
  // The class is known but its instance is null, which is reported differently from DriverMarker,
  // a class with no single instance registered.
  TargetLookup t = ObjectResolver::FindTarget("DriverProbe.count");
  EXPECT_EQ(t.holder, nullptr);
  EXPECT_NE(t.error.find("no DriverProbe instance right now"), std::string::npos) << t.error;
}

}  // namespace
}  // namespace hunt
