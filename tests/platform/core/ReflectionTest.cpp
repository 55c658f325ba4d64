/*
 * Checks that a component can be inspected and driven by name through the table its HUNT_REFLECT
 * block fills. Counters registers plain members, values reached through functions, overloaded
 * operations and an operation with a callback, and the tests look these up in the TypeInfo and use
 * them on a live component. Reads give Json, writes give back an error text that is empty on
 * success, and operations take their arguments as strings. A refused write or call must leave the
 * component unchanged.
 */
#include "platform/core/Reflection.h"

#include <gmock/gmock.h>

#include <functional>

#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// The sample component: its members cover the kinds of field the table handles, and its methods
// change them in ways that are easy to add up.
class Counters : public Component {
  HUNT_COMPONENT(Counters)
 public:
  // The table stores the address of this pointer, so instance() follows it to whichever component
  // is current.
  static Counters* instance;
  int KillAnimalNo = 0;
  float zoom = 1.5f;
  bool LevelCom = false;
  std::string ModeName = "Deer_Mode";
  Vector3 aim;
  std::vector<int> targets{1, 2, 3};
  Ref<GameObject> panel;
  std::vector<Ref<GameObject>> shots;

  void AnimalKill() { ++KillAnimalNo; }
  // Shares its name with the method above, so a lookup needs the argument count as well.
  void AnimalKill(int n) { KillAnimalNo += n; }
  void Add(int a, float b) { zoom = static_cast<float>(a) + b; }
  int Total() const { return KillAnimalNo * 10; }
  std::string Name(const std::string& prefix) { return prefix + ModeName; }

  // Reached through functions only: the fill stays within [0, 1].
  float fill() const { return fill_; }
  // Limits instead of refusing: 3 is stored as 1, and -2 as 0.
  void SetFill(float f) { fill_ = f < 0 ? 0 : f > 1 ? 1 : f; }
  // Takes a callback, which no driver argument can carry.
  void Reward(int coins, const std::function<void(int)>& paid) { paid(coins * 2); }

 private:
  float fill_ = 0;
};
Counters* Counters::instance = nullptr;

// The calls chain on one builder. An overloaded method needs a cast to choose which one is meant,
// and Reward needs a lambda that supplies the callback itself and leaves coins as the only
// argument.
HUNT_REFLECT(Counters) {
  r.Instance(&Counters::instance)
      .Field("KillAnimalNo", &Counters::KillAnimalNo)
      .Field("zoom", &Counters::zoom)
      .Field("LevelCom", &Counters::LevelCom)
      .Field("ModeName", &Counters::ModeName)
      .Field("aim", &Counters::aim)
      .Field("targets", &Counters::targets)
      .Field("panel", &Counters::panel)
      .Field("shots", &Counters::shots)
      .Property("Total", [](Counters& c) { return c.Total(); })
      .Op("AnimalKill", static_cast<void (Counters::*)()>(&Counters::AnimalKill))
      .Op("AnimalKill", static_cast<void (Counters::*)(int)>(&Counters::AnimalKill))
      .Op("Add", &Counters::Add)
      .Op("Total", &Counters::Total)
      .Op("Name", &Counters::Name)
      .Field("fill", [](const Counters& c) { return c.fill(); }, [](Counters& c, float f) { c.SetFill(f); })
      .JsonField(
          "score", [](Counters& c) { return Json{{"kills", c.KillAnimalNo}}; },
          [](Counters& c, const Json& j) -> std::string {
            // Tested before the lookup, so a missing member comes back as an error text and the
            // count keeps its value.
            if (!j.contains("kills")) return "score needs \"kills\".";
            c.KillAnimalNo = j["kills"].get<int>();
            return "";
          })
      .Op("Reward", [](Counters& c, int coins) { c.Reward(coins, [&c](int paid) { c.KillAnimalNo += paid; }); });
}

class ReflectionTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    c = &GameObject::Create("GameManager").AddComponent<Counters>();
    // Counters doesn't set the pointer itself, so the fixture does it before any test asks the
    // table for the instance.
    Counters::instance = c;
    type = Reflection::Find("Counters");
    // A fatal failure in SetUp skips the test body, so no test uses a null type.
    ASSERT_NE(type, nullptr);
  }
  void TearDown() override {
    // The static pointer outlives the component, so it is cleared before the world is torn down.
    Counters::instance = nullptr;
    TestWorld::TearDown();
  }
  Counters* c = nullptr;
  const TypeInfo* type = nullptr;
};

TEST_F(ReflectionTest, FieldsReadAsJson) {
  GameObject& p = GameObject::Create("Canvas");
  GameObject& panel = GameObject::Create("Panel", &p.transform());
  c->panel = &panel;
  c->shots = {Ref<GameObject>(&p), Ref<GameObject>(&panel)};
  EXPECT_EQ(type->FindField("KillAnimalNo")->get(*c), Json(0));
  EXPECT_EQ(type->FindField("zoom")->get(*c), Json(1.5f));
  EXPECT_EQ(type->FindField("ModeName")->get(*c), Json("Deer_Mode"));
  EXPECT_EQ(type->FindField("targets")->get(*c), Json::parse("[1,2,3]"));
  // An object reads as its path from the root, with the parent's name first.
  EXPECT_EQ(type->FindField("panel")->get(*c), Json("Canvas/Panel"));
  EXPECT_EQ(type->FindField("shots")->objectAt(*c, 1), &panel);
  // Two shots have indexes 0 and 1; an index past the end gives null.
  EXPECT_EQ(type->FindField("shots")->objectAt(*c, 2), nullptr);
  EXPECT_EQ(type->FindField("Total")->get(*c), Json(0));
  EXPECT_EQ(type->instance(), c);
}

TEST_F(ReflectionTest, FieldWritesCheckTheType) {
  struct Case {
    const char* field;
    Json value;
    bool ok;
  };
  const Case cases[] = {
      {"KillAnimalNo", 4, true},        {"KillAnimalNo", "four", false}, {"KillAnimalNo", 1.5, false},
      {"KillAnimalNo", 5000000000LL, false}, {"zoom", 3, true},          {"LevelCom", true, true},
      {"LevelCom", "yes", false},       {"ModeName", "x", true},         {"aim", Json::parse("[1,2,3]"), true},
      {"aim", Json::parse("[1,2]"), false},  {"targets", Json::parse("[4]"), true},
      {"targets", Json::parse("[\"a\"]"), false},
      // Regression: read as -1 once, through the wrap of an unsigned 64-bit number.
      {"KillAnimalNo", Json::parse("18446744073709551615"), false},
      {"zoom", 1e300, false},
  };
  // The writes run in order on one component, so refused ones are tested against earlier good
  // ones: KillAnimalNo becomes 4 and must still be 4 after four refusals. 5000000000 is whole but
  // above an int's 2147483647.
  for (const Case& k : cases) {
    std::string err = type->FindField(k.field)->set(*c, k.value);
    EXPECT_EQ(err.empty(), k.ok) << k.field << " = " << k.value.dump() << ": " << err;
  }
  EXPECT_EQ(c->KillAnimalNo, 4);
  EXPECT_EQ(c->zoom, 3.0f);
  EXPECT_EQ(c->aim, (Vector3{1, 2, 3}));
  EXPECT_EQ(c->targets, std::vector<int>{4});
  // A read-only field has an empty setter, so callers must test it before calling.
  EXPECT_FALSE(type->FindField("panel")->set) << "object fields are read-only";
  EXPECT_FALSE(type->FindField("Total")->set);
}

TEST_F(ReflectionTest, OperationsPickTheOverloadByArgumentCountAndParseArguments) {
  EXPECT_TRUE(type->FindOp("AnimalKill", 0)->call(*c, {}).ok);
  EXPECT_TRUE(type->FindOp("AnimalKill", 1)->call(*c, {"5"}).ok);
  // The overload without arguments adds 1 and the other adds 5, giving 6 from 0.
  EXPECT_EQ(c->KillAnimalNo, 6);
  EXPECT_TRUE(type->FindOp("Add", 2)->call(*c, {"2", "0.25"}).ok);
  EXPECT_FLOAT_EQ(c->zoom, 2.25f);
  OpResult total = type->FindOp("Total", 0)->call(*c, {});
  // An operation that returns something puts it in value, here 6 * 10.
  ASSERT_TRUE(total.value);
  EXPECT_EQ(*total.value, Json(60));
  EXPECT_EQ(*type->FindOp("Name", 1)->call(*c, {"Mode: "}).value, Json("Mode: Deer_Mode"));

  OpResult bad = type->FindOp("AnimalKill", 1)->call(*c, {"five"});
  EXPECT_FALSE(bad.ok);
  EXPECT_THAT(bad.error, ::testing::HasSubstr("Argument 1 of AnimalKill must be a int"));
  EXPECT_EQ(type->FindOp("AnimalKill", 3), nullptr);
  // "five" was refused before the method ran, so the count didn't move.
  EXPECT_EQ(c->KillAnimalNo, 6);
}

TEST_F(ReflectionTest, FieldsThroughFunctionsAndBodiesOfTheirOwn) {
  // Written through the setter, so its limit holds; a wrong type is refused in the members' words.
  const FieldInfo* fill = type->FindField("fill");
  // A value beyond the limit isn't an error: the write succeeds and the setter stores 1.
  EXPECT_EQ(fill->set(*c, 3), "");
  EXPECT_EQ(c->fill(), 1.0f);
  EXPECT_EQ(fill->get(*c), Json(1.0f));
  EXPECT_EQ(fill->set(*c, "full"), "Field fill takes a float value, not \"full\".");
  EXPECT_EQ(c->fill(), 1.0f);

  const FieldInfo* score = type->FindField("score");
  EXPECT_EQ(score->set(*c, Json{{"kills", 3}}), "");
  EXPECT_EQ(score->get(*c), Json::parse(R"({"kills": 3})"));
  EXPECT_EQ(score->set(*c, Json::object()), "score needs \"kills\".");

  const OpInfo* reward = type->FindOp("Reward", 1);
  ASSERT_NE(reward, nullptr);
  // The component the lambda takes first isn't an argument, so it isn't listed.
  EXPECT_EQ(reward->parameterTypes, std::vector<std::string>{"int"});
  EXPECT_TRUE(reward->call(*c, {"5"}).ok);
  // The count was 3 from the write to score, and the callback adds twice the 5 coins: 3 + 10 = 13.
  EXPECT_EQ(c->KillAnimalNo, 13);
  EXPECT_EQ(reward->call(*c, {"five"}).error, "Argument 1 of Reward must be a int, not \"five\".");
  // The call checks the number of arguments itself, so a wrong list is refused even after a lookup
  // with the right count.
  EXPECT_EQ(reward->call(*c, {}).error, "Reward takes 1 arguments.");
  EXPECT_EQ(c->KillAnimalNo, 13);
}

TEST_F(ReflectionTest, BoundOperationsAreSafeAfterTheirComponentDies) {
  auto call = Reflection::BindOperation(*c, "AnimalKill");
  ASSERT_TRUE(call);
  call();
  EXPECT_EQ(c->KillAnimalNo, 1);
  // An unknown name gives an empty callable, which can be tested before use.
  EXPECT_FALSE(Reflection::BindOperation(*c, "Missing"));
  GameObject::Destroy(&c->gameObject());
  // The component is freed in this frame, so c must not be used from here on; only the bound call
  // may be.
  Frame();
  call();  // no target: does nothing
}

}  // namespace
}  // namespace hunt::test
