// UITextTypeWriter1: the story entry by its 1-based number, the saved "UnlockLevel" when shown, and
// numbers outside the list.
#include "hunt/UITextTypeWriter1.h"

#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class UITextTypeWriter1Test : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& object = GameObject::Create("Description");
    // Kept inactive while it is put together, so a test can save its progress before the writer is
    // shown and reads it.
    object.SetActive(false);
    text = &object.AddComponent<Text>();
    writer = &object.AddComponent<UITextTypeWriter1>();
    writer->story = {"one", "two", "three"};
    writer->Speed = 0.01f;
  }

  Text* text = nullptr;
  UITextTypeWriter1* writer = nullptr;
};

TEST_F(UITextTypeWriter1Test, ShownItTypesTheEntryOfTheSavedProgress) {
  PlayerPrefs::SetInt(keys::kUnlockLevel, 3);
  writer->gameObject().SetActive(true);
  // Ample for "three", five letters at a step of 0.01 s.
  Advance(0.2);
  EXPECT_EQ(writer->Value, 3);
  EXPECT_EQ(text->text, "three");
}

TEST_F(UITextTypeWriter1Test, EntriesCountFromOneAndOthersTypeNothing) {
  writer->gameObject().SetActive(true);
  struct Case {
    int entry;
    // Entries 1 and 2 lie inside the three-entry story; 0, 4 and -1 fall just outside either end
    // or below zero.
    const char* typed;
  } cases[] = {{1, "one"}, {2, "two"}, {0, ""}, {4, ""}, {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Old text tells a cleared field from an untouched one: a number outside the list must still
    // empty it.
    text->text = "old";
    writer->TypingEffect(c.entry);
    Advance(0.2);
    EXPECT_EQ(writer->Value, c.entry);
    EXPECT_EQ(text->text, c.typed);
  }
}

TEST_F(UITextTypeWriter1Test, ANewEntryReplacesTheOneBeingTyped) {
  writer->gameObject().SetActive(true);
  writer->story = {"a long description", "b"};
  writer->TypingEffect(1);
  // Leaves the 18-letter entry half typed. The 0.5 s that follow would let it finish, so a first
  // run still alive would spoil the "b".
  Advance(0.05);
  writer->TypingEffect(2);
  Advance(0.5);
  EXPECT_EQ(text->text, "b");
}

}  // namespace
}  // namespace hunt::test
