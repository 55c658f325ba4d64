/*
 * Runs a VideoPlayer on small clips written for each test and checks its states, events and
 * pictures. Prepare opens the file and the next world frame reports it; Play then moves the clip
 * along with game time, and at the end the player either closes or starts another pass. The
 * fixture's listeners count prepared and end events and collect error texts, which the tests
 * compare with the player's own state. Checksums stand for pictures, so tests can tell whether two
 * frames look alike.
 */
#include "platform/media/VideoPlayer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"
#include "support/VideoClip.h"

namespace hunt::test {
namespace {

// The test clip: 12 frames of 64x36 at 12 frames a second, so frame k is due at k/12 s and the clip
// lasts 1 s.
constexpr int kFrames = 12;
constexpr int kFps = 12;

class VideoPlayerTest : public TestWorld {
 protected:
  // The clip is written and the url set before a test calls Prepare. The listeners stay attached
  // for the whole test, so the counts cover the test's own listeners' actions too.
  void SetUp() override {
    TestWorld::SetUp();
    clip = dir.path() / "promo.mp4";
    std::string error;
    ASSERT_TRUE(WriteVideoClip(clip, {64, 36, kFrames, kFps}, error)) << error;
    player = &GameObject::Create("HomeVideoPlayer").AddComponent<VideoPlayer>();
    player->url = clip.string();
    player->prepareCompleted.AddListener([this] { ++prepared; });
    player->loopPointReached.AddListener([this] { ++ends; });
    player->errorReceived.AddListener([this](const std::string& why) { errors.push_back(why); });
  }

  // Prepares the clip and runs the frame that reports it.
  void PrepareNow() {
    player->Prepare();
    Frame();
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on.
    ASSERT_TRUE(player->isPrepared()) << player->error();
  }

  // The frame index the clip's time calls for.
  std::int64_t DueFrame() const { return static_cast<std::int64_t>(std::floor(player->time() * kFps + 1e-4)); }

  std::filesystem::path clip;
  VideoPlayer* player = nullptr;
  int prepared = 0;
  int ends = 0;
  std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PrepareReportsTheClipAtTheNextFrameWithItsFirstPicture) {
  player->Prepare();
  EXPECT_EQ(player->state(), VideoPlayer::State::Preparing);
  EXPECT_FALSE(player->isPrepared()) << "prepared is reported by the event, at the next frame";
  EXPECT_EQ(prepared, 0);
  Frame();
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(player->state(), VideoPlayer::State::Prepared);
  EXPECT_EQ(player->width(), 64);
  EXPECT_EQ(player->height(), 36);
  EXPECT_NEAR(player->length(), 1.0, 1e-3);
  EXPECT_EQ(player->frameCount(), kFrames);
  EXPECT_EQ(player->frame(), 0);
  // Four bytes per pixel, RGBA: 9216 bytes in all.
  EXPECT_EQ(player->pixels().size(), 64u * 36u * 4u);
  EXPECT_NE(player->checksum(), 0u);
  EXPECT_FALSE(player->isPlaying());
  Advance(0.5);
  EXPECT_EQ(player->frame(), 0) << "a prepared clip waits for Play";
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PlayWithNothingOpenPreparesThenPlays) {
  player->Play();
  // Play has only asked for the file to be opened; playing starts with the frame that reports it
  // prepared.
  EXPECT_FALSE(player->isPlaying());
  Frame();
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player->isPlaying());
  Advance(0.5);
  EXPECT_GT(player->frame(), 0);
}

TEST_F(VideoPlayerTest, FramesFollowGameTimeAndStandStillWhileTheGameIsPaused) {
  PrepareNow();
  player->Play();
  Advance(0.5);
  EXPECT_NEAR(player->time(), 0.5, 0.02);
  // At 0.5 s DueFrame gives floor(6.0001) = 6. The small addition keeps a time a hair under a
  // frame's due time from counting as the frame before.
  EXPECT_EQ(player->frame(), DueFrame());
  const auto frame = player->frame();
  const auto checksum = player->checksum();

  Time::SetTimeScale(0);  // the pause menu
  Advance(2);
  EXPECT_EQ(player->frame(), frame);
  EXPECT_EQ(player->checksum(), checksum);
  EXPECT_EQ(ends, 0);
  // A time scale of 0 holds the clip without changing its state, unlike Pause below, which holds
  // it while game time runs.
  EXPECT_TRUE(player->isPlaying());

  Time::SetTimeScale(0.5f);
  // 0.5 s so far plus 0.4 s at half speed gives 0.7 s.
  Advance(0.4);
  EXPECT_NEAR(player->time(), 0.7, 0.02) << "half speed: 0.4 s of real time is 0.2 s of the clip";
  EXPECT_EQ(player->frame(), DueFrame());

  Time::SetTimeScale(1);
  player->Pause();
  Advance(0.5);
  EXPECT_NEAR(player->time(), 0.7, 0.02);
  EXPECT_TRUE(player->isPaused());
  player->Play();
  Advance(0.1);
  EXPECT_NEAR(player->time(), 0.8, 0.02) << "Play after Pause resumes where it was";
}

TEST_F(VideoPlayerTest, EveryFrameIsShownInOrderEachWithItsOwnPicture) {
  PrepareNow();
  player->Play();
  // Seeded with frame 0, since the loop adds a picture only when the frame index changes.
  std::vector<std::uint32_t> pictures{player->checksum()};
  std::int64_t last = 0;
  // 120 frames are 2 s at 60 fps, twice the clip's length, so a player that does not end fails the
  // test and does not hang it.
  for (int i = 0; i < 120 && player->isPlaying(); ++i) {
    Frame();
    // Leaves before the index is read: once the clip has ended frame() is -1, which would fail the
    // check that frames never go back.
    if (!player->isPlaying()) break;
    ASSERT_GE(player->frame(), last) << "frames never go back within a pass";
    ASSERT_LE(player->frame(), last + 1) << "at 60 fps no frame of a 12 fps clip is skipped";
    if (player->frame() != last) pictures.push_back(player->checksum());
    last = player->frame();
  }
  EXPECT_EQ(last, kFrames - 1);
  // The set drops equal checksums, so it has 12 entries only if no two frames look the same.
  EXPECT_EQ(std::set<std::uint32_t>(pictures.begin(), pictures.end()).size(), static_cast<std::size_t>(kFrames));
}

TEST_F(VideoPlayerTest, TheEndFiresOnceAndStopsAClipThatDoesNotLoop) {
  PrepareNow();
  player->Play();
  Advance(0.9);
  EXPECT_EQ(ends, 0);
  // 0.9 s is before the end of the 1 s clip, 1.2 s is past it.
  Advance(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->isPrepared());
  // The player has closed the clip: -1 means no current frame, while 0 would be the first one.
  EXPECT_EQ(player->frame(), -1);
  EXPECT_EQ(player->time(), 0);
  EXPECT_FALSE(player->pixels().empty()) << "the last picture stays in the texture";
  Advance(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, ALoopingClipFiresTheEndOncePerPassAndGoesOn) {
  player->isLooping = true;
  PrepareNow();
  const auto first = player->checksum();
  player->Play();
  Advance(3.5);
  // 3.5 s is three whole passes of 1 s and half of the fourth.
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(player->loopCount(), 3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5, 0.05);
  EXPECT_EQ(player->frame(), DueFrame());
  Advance(0.5);  // to the end of the fourth pass...
  Frame();       // ...and over it: the first picture again
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(player->frame(), 0);
  EXPECT_EQ(player->checksum(), first);
}

// The promo panels' loop: play once prepared; at the end, stop and prepare again.
TEST_F(VideoPlayerTest, PreparingAgainAtTheEndReplaysTheFileFromItsFirstFrame) {
  std::vector<std::vector<std::uint32_t>> passes;
  // Each prepared event opens a new list before Play, so the checksums taken in the loop below go
  // to the pass that is running. The fixture's own listeners still do the counting.
  player->prepareCompleted.AddListener([this, &passes] {
    passes.emplace_back();
    player->Play();
  });
  player->loopPointReached.AddListener([this] {
    player->Stop();
    player->Prepare();
  });
  player->Prepare();
  // 240 frames are 4 s at 60 fps, room for three full passes and the frames spent preparing
  // between them.
  for (int i = 0; i < 60 * 4; ++i) {
    Frame();
    if (player->isPrepared() && !passes.empty()) {
      auto& pass = passes.back();
      // Takes each frame once, at the position equal to its index: with frames 0 and 1 stored the
      // size is 2, and nothing is added until frame 2 shows. A skipped frame would stop the list
      // short and fail the comparisons below.
      if (pass.size() == static_cast<std::size_t>(player->frame())) pass.push_back(player->checksum());
    }
  }
  ASSERT_GE(ends, 3);
  // The first Prepare comes from the test, each later one from an end.
  EXPECT_EQ(prepared, ends + 1);
  // Leaves out the last pass, which the loop may have cut off midway.
  for (std::size_t p = 1; p + 1 < passes.size(); ++p) {
    EXPECT_EQ(passes[p], passes[0]) << "pass " << p << " shows the same frames from frame 0";
  }
  EXPECT_EQ(passes[0].size(), static_cast<std::size_t>(kFrames));
}

TEST_F(VideoPlayerTest, FilesThatCannotPlayGiveAnErrorStateALogLineAndTheEvent) {
  const auto& folder = dir.path();
  auto write = [](const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  };
  std::string whole;
  {
    std::ifstream in(clip, std::ios::binary);
    // Reads the whole file, so that the "cut short" case can write back its first half.
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto soundOnly = folder / "jingle.mkv";
  std::string error;
  ASSERT_TRUE(WriteSoundOnlyClip(soundOnly, error)) << error;
  struct Case {
    const char* name;
    std::string url;
    const char* why;
  };
  PrepareNow();  // a clip on show before the bad files
  // `why` is a fragment of the expected error. The list case names promo.mp4, the good clip in the
  // same folder, so following it would open a playable video. The web address must be taken as a
  // path that does not exist.
  const std::vector<Case> cases = {
      {"missing file", (folder / "gone.mp4").string(), "no such file"},
      {"no url", "", "no file given"},
      {"a folder", folder.string(), "not a file"},
      {"empty file", write(folder / "empty.mp4", ""), "not a video"},
      {"text", write(folder / "notes.mp4", "these are not the frames you are looking for\n"), "not a video"},
      {"sound only", soundOnly.string(), "no video stream"},
      {"cut short", write(folder / "cut.mp4", whole.substr(0, whole.size() / 2)), "not a video"},
      // A cached file that is a playlist of another file must not be followed.
      {"concat list", write(folder / "list.mp4", "ffconcat version 1.0\nfile 'promo.mp4'\n"), "not a video"},
      {"web address", "http://127.0.0.1:9/promo.mp4", "no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or the error and log line of the case before could satisfy the
    // checks.
    errors.clear();
    Log::ClearCapture();
    player->url = c.url;
    player->Prepare();
    // State, error text and log line are there as soon as Prepare returns; the event is checked
    // after a frame and must have come exactly once.
    EXPECT_EQ(player->state(), VideoPlayer::State::Error);
    EXPECT_THAT(player->error(), ::testing::HasSubstr(c.why));
    EXPECT_TRUE(player->pixels().empty()) << "no picture of an earlier clip stays on show";
    EXPECT_EQ(player->width(), 0);
    EXPECT_TRUE(Logged("VideoPlayer HomeVideoPlayer: cannot play \"" + c.url + "\""));
    Frame();
    EXPECT_THAT(errors, ::testing::ElementsAre(player->error()));
    player->Play();  // tries again, fails again
    Frame();
    EXPECT_EQ(player->state(), VideoPlayer::State::Error);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
  }
  // Still the one from PrepareNow above: no bad file may report itself prepared.
  EXPECT_EQ(prepared, 1);

  player->url = "file://" + clip.string();
  PrepareNow();  // and a good file after bad ones plays
  EXPECT_EQ(player->width(), 64);
  EXPECT_TRUE(player->error().empty());
}

TEST_F(VideoPlayerTest, DisablingStopsTheClipAndACopyStartsClosed) {
  PrepareNow();
  player->Play();
  Advance(0.25);
  // Copied while the original is playing: the url carries over, but the open clip and its picture
  // do not.
  GameObject& copy = GameObject::Instantiate(player->gameObject());
  auto* twin = copy.GetComponent<VideoPlayer>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->url, player->url);
  EXPECT_FALSE(twin->isPrepared());
  EXPECT_TRUE(twin->pixels().empty());

  player->SetEnabled(false);
  EXPECT_FALSE(player->isPlaying());
  // Disabling closes the clip and does not just pause it, so it would have to be prepared again.
  EXPECT_FALSE(player->isPrepared());
}

TEST_F(VideoPlayerTest, TheDriverReadsAndDrivesItByPlainNames) {
  const TypeInfo* type = Reflection::Find("VideoPlayer");
  ASSERT_NE(type, nullptr);
  // Asserted before the operation is used, since the next line calls through the pointer.
  ASSERT_NE(type->FindOp("Play", 0), nullptr);
  EXPECT_TRUE(type->FindOp("Play", 0)->call(*player, {}).ok);
  // This frame completes the opening that Play began; the 0.5 s after it then play the clip.
  Frame();
  Advance(0.5);
  auto read = [&](const char* field) {
    const FieldInfo* f = type->FindField(field);
    // ASSERT can't be used in a lambda that returns a value, so a missing field is reported here
    // and read as an empty Json, which keeps the null pointer from being used.
    EXPECT_NE(f, nullptr) << field;
    return f ? f->get(*player) : Json();
  };
  // The state reads as the name of the enum value, not its number.
  EXPECT_EQ(read("state"), "Playing");
  EXPECT_EQ(read("isPlaying"), true);
  EXPECT_EQ(read("frame"), player->frame());
  EXPECT_EQ(read("checksum"), player->checksum());
  EXPECT_EQ(read("width"), 64);
  EXPECT_EQ(read("url"), clip.string());
  EXPECT_TRUE(type->FindOp("Stop", 0)->call(*player, {}).ok);
  EXPECT_EQ(read("frame"), -1);
}

}  // namespace
}  // namespace hunt::test
