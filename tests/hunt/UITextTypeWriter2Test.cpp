// UITextTypeWriter2: typing on game time half a second after it is shown, restarts, whole UTF-8 letters.
#include "hunt/UITextTypeWriter2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class UITextTypeWriter2Test : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& object = GameObject::Create("LevelInstruction");
    object.SetActive(false);
    text = &object.AddComponent<Text>();
    writer = &object.AddComponent<UITextTypeWriter2>();
    writer->story = "Hunt 3 deer!";  // 12 letters
    writer->Speed = 0.05f;
  }
  // Shown, with the show's own delayed start called off, so the test starts the typing itself.
  void Show() {
    writer->gameObject().SetActive(true);
    writer->CancelInvoke("waitforone");
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }

  Text* text = nullptr;
  UITextTypeWriter2* writer = nullptr;
};

TEST_F(UITextTypeWriter2Test, TypesHalfASecondAfterItIsShownOneLetterPerStep) {
  text->text = "old";
  writer->gameObject().SetActive(true);
  Advance(0.45);
  EXPECT_EQ(text->text, "old") << "typing waits 0.5 s";
  Advance(0.1);
  EXPECT_GE(text->text.size(), 1u);
  EXPECT_LE(text->text.size(), 2u);
  EXPECT_EQ(text->text, std::string("Hunt 3 deer!").substr(0, text->text.size()));
  Advance(0.6);
  EXPECT_EQ(text->text, "Hunt 3 deer!");
  EXPECT_FALSE(writer->IsCoroutineRunning("PlayText"));
}

TEST_F(UITextTypeWriter2Test, TwelveLettersTakeSixTenthsOfGameTime) {
  Show();
  Frame();
  const double started = Time::time();
  writer->TypingEffect();
  // Frames of 1/1024 s (exact in binary), so each letter's wait overshoots by less than a frame.
  while (writer->IsCoroutineRunning("PlayText") && Time::time() - started < 5) Frame(1.0 / 1024);
  EXPECT_NEAR(Time::time() - started, 0.6, 0.02);
  EXPECT_EQ(text->text, "Hunt 3 deer!");
}

TEST_F(UITextTypeWriter2Test, PausedClockHoldsTheTyping) {
  Show();
  writer->TypingEffect();
  Advance(0.12);
  const std::string sofar = text->text;
  Time::SetTimeScale(0);
  Advance(2);
  EXPECT_EQ(text->text, sofar);
  Time::SetTimeScale(1);
  Advance(1);
  EXPECT_EQ(text->text, "Hunt 3 deer!");
}

TEST_F(UITextTypeWriter2Test, CallingAgainHalfWayRestartsFromAnEmptyText) {
  Show();
  writer->TypingEffect();
  Advance(0.3);
  ASSERT_GT(text->text.size(), 3u);
  writer->story = "Go";
  writer->TypingEffect();
  EXPECT_EQ(text->text, "G");
  Advance(1);
  EXPECT_EQ(text->text, "Go") << "the old run does not carry on";
}

TEST_F(UITextTypeWriter2Test, TypesWholeLettersOfAnyScript) {
  Show();
  writer->story = "Öl€";
  writer->TypingEffect();
  EXPECT_EQ(text->text, "Ö");
  Frame(0.051);
  EXPECT_EQ(text->text, "Öl");
  Frame(0.051);
  EXPECT_EQ(text->text, "Öl€");
}

}  // namespace
}  // namespace hunt::test
