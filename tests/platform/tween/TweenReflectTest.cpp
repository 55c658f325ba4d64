// Reflected fields of the tween library's types: eases and loop types by name, tween handles as the id of
// the running tween.
#include "platform/tween/TweenReflect.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// One member for each kind of field the tween library can reflect.
class Wobble : public Component {
  HUNT_COMPONENT(Wobble)

 public:
  Ease ease = Ease::Linear;
  LoopType loops = LoopType::Restart;
  TweenHandle running;
};

HUNT_REFLECT(Wobble) {
  EaseField(r, "ease", &Wobble::ease);
  LoopTypeField(r, "loops", &Wobble::loops);
  TweenHandleField(r, "running", &Wobble::running);
}

class TweenReflect : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    wobble = &GameObject::Create("Wobbler").AddComponent<Wobble>();
  }
  // Both lookups are dereferenced unchecked, so the name must be one registered above.
  static const FieldInfo& F(const char* name) { return *Reflection::Find("Wobble")->FindField(name); }
  Wobble* wobble = nullptr;
};

// A setter returns an error text, empty on success. Loose spellings are accepted, but the getter
// gives back the enum's own spelling.
TEST_F(TweenReflect, EaseAndLoopTypeAreReadAndWrittenByName) {
  Wobble& w = *wobble;
  EXPECT_EQ(F("ease").get(w), Json("Linear"));
  EXPECT_EQ(F("ease").set(w, Json("in-out sine")), "");
  EXPECT_EQ(w.ease, Ease::InOutSine);
  EXPECT_EQ(F("ease").get(w), Json("InOutSine"));
  EXPECT_EQ(F("loops").set(w, Json("yoyo")), "");
  EXPECT_EQ(w.loops, LoopType::Yoyo);
  EXPECT_EQ(F("loops").get(w), Json("Yoyo"));
}

TEST_F(TweenReflect, UnknownNamesAndOtherTypesAreRefusedAndChangeNothing) {
  Wobble& w = *wobble;
  // Neither value is its member's default, so a refused write that reset the field would show as
  // well.
  w.ease = Ease::OutBack;
  w.loops = LoopType::Incremental;
  // An unknown name, a number and null: each must give an error text from both setters.
  for (const Json& bad : {Json("sideways"), Json(3), Json(nullptr)}) {
    EXPECT_NE(F("ease").set(w, bad), "") << bad.dump();
    EXPECT_NE(F("loops").set(w, bad), "") << bad.dump();
  }
  EXPECT_EQ(w.ease, Ease::OutBack);
  EXPECT_EQ(w.loops, LoopType::Incremental);
}

TEST_F(TweenReflect, HandleReadsAsTheRunningTweensIdThenNull) {
  Wobble& w = *wobble;
  EXPECT_EQ(F("running").get(w), Json(nullptr));
  // The setter itself is an empty function here, so callers must test it before calling.
  EXPECT_FALSE(F("running").set) << "read-only";
  w.running = Tweens::Scale(w.transform(), 2, 0.1f);
  EXPECT_EQ(F("running").get(w), Json(w.running.id()));
  // 0.2 s outlasts the 0.1 s tween. The member still holds its handle, but the getter reports null
  // once the tween is dead.
  Advance(0.2);
  EXPECT_EQ(F("running").get(w), Json(nullptr));
}

}  // namespace
}  // namespace hunt::test
