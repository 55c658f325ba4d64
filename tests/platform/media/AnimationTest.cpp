/*
 * Drives an Animation component through simulated time and checks which clip it reports as
 * playing. The fixture gives one object a looping clip of 1 s and a clip of 0.5 s that ends; tests
 * start clips by name, advance the world and read the state back. Requests are also read from the
 * component's history, failed ones included.
 */
#include "platform/media/Animation.h"

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class AnimationTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    animation = &GameObject::Create("Bird").AddComponent<Animation>();
    animation->AddClip("fly", 1.0f, true);
    animation->AddClip("land", 0.5f, false);
  }
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysByNameAndAClipThatDoesNotLoopStopsAtItsEnd) {
  EXPECT_TRUE(animation->Play("land"));
  EXPECT_TRUE(animation->IsPlaying("land"));
  Advance(0.4);
  EXPECT_TRUE(animation->isPlaying());
  // 0.4 s lies inside the 0.5 s clip; 0.15 s more makes 0.55 s, past its end.
  Advance(0.15);
  EXPECT_FALSE(animation->isPlaying());

  EXPECT_TRUE(animation->Play("fly"));
  Advance(3);
  EXPECT_TRUE(animation->IsPlaying("fly"));
  // After 3 s of a 1 s loop the time must have wrapped, not kept counting.
  EXPECT_LT(animation->time(), 1.0f);
}

TEST_F(AnimationTest, ClipsRunOnGameTime) {
  animation->Play("land");
  Time::SetTimeScale(0);
  Advance(2);
  EXPECT_TRUE(animation->IsPlaying("land")) << "paused game, frozen bird";
  Time::SetTimeScale(1);
  Advance(0.6);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, UnknownClipsChangeNothingAndEveryRequestIsRecorded) {
  animation->Play("fly");
  EXPECT_FALSE(animation->CrossFade("glide"));
  EXPECT_TRUE(Logged("no clip \"glide\""));
  EXPECT_TRUE(animation->IsPlaying("fly"));
  animation->AddClip("glide", 2.0f, true);
  EXPECT_TRUE(animation->CrossFade("glide", 0.25f));
  EXPECT_TRUE(animation->IsPlaying("glide"));
  EXPECT_FALSE(animation->AddClip("bad", 0, false));

  // The three entries are Play, the refused CrossFade and the accepted one; AddClip calls leave no
  // entry.
  ASSERT_EQ(animation->history().size(), 3u);
  EXPECT_FALSE(animation->history()[1].found);
  EXPECT_EQ(animation->history()[2].kind, Animation::Call::Kind::CrossFade);
  EXPECT_FLOAT_EQ(animation->history()[2].fade, 0.25f);
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenTheObjectBecomesActive) {
  GameObject& bird = GameObject::Create("Bird2");
  // Deactivated before the component is added, so the default clip is already set when activation
  // looks for it.
  bird.SetActive(false);
  Animation& a = bird.AddComponent<Animation>();
  a.AddClip("fly", 1.0f, true);
  a.clip = "fly";
  bird.SetActive(true);
  EXPECT_TRUE(a.IsPlaying("fly"));
}

}  // namespace
}  // namespace hunt::test
