// GunAnim: the animator on when shown; the firing animation's event re-shows the muzzle flash, plays
// its sound, and switches the animator off half a second of game time later.
#include "hunt/GunAnim.h"

#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class GunAnimTest : public TestWorld {};

TEST_F(GunAnimTest, MuzzleFlashAndSoundThenTheAnimatorRests) {
  GameObject& gunObject = GameObject::Create("Rifle");
  gunObject.SetActive(false);
  Animator& animator = gunObject.AddComponent<Animator>();
  animator.SetEnabled(false);
  GunAnim& anim = gunObject.AddComponent<GunAnim>();
  GameObject& muzzle = GameObject::Create("Muzzle", &gunObject.transform());
  AudioSource& sound = muzzle.AddComponent<AudioSource>();
  sound.playOnAwake = false;
  sound.clip = "shot";
  anim.Muzzle = &muzzle;

  gunObject.SetActive(true);
  EXPECT_TRUE(animator.enabled());
  muzzle.SetActive(false);
  anim.MuzzleParticle();
  EXPECT_TRUE(muzzle.activeSelf());
  ASSERT_EQ(sound.history().size(), 1u);
  EXPECT_TRUE(sound.history()[0].played);
  Advance(0.45);
  EXPECT_TRUE(animator.enabled());
  Advance(0.1);
  EXPECT_FALSE(animator.enabled());
}

}  // namespace
}  // namespace hunt::test
