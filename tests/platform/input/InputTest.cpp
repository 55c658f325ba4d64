/*
 * Checks that input written between frames shows up at the next BeginFrame, with each press and
 * release visible for exactly one frame. Trace is the main tool: it runs one write per frame and
 * turns the state of one button into a letter, so a whole sequence can be compared as a string.
 * The other tests cover axes, keys, refused values and Reset. Input keeps its state in static
 * functions shared by the whole program, which is why each test resets it before and after.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace hunt {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // One letter per frame after `writes[i]` ran and BeginFrame: 'D' went down, 'U' went up,
  // 'h' held, '.' up and idle.
  static std::string Trace(const std::vector<std::function<void()>>& writes) {
    std::string out;
    for (const auto& write : writes) {
      // Idle is an empty function, and calling an empty std::function would throw.
      if (write) write();
      Input::BeginFrame();
      const bool held = Input::GetButton("Fire1");
      const bool down = Input::GetButtonDown("Fire1");
      const bool up = Input::GetButtonUp("Fire1");
      // An edge goes one way per frame, even when several writes came in between; the later ones
      // wait for the following frames.
      EXPECT_FALSE(down && up);
      EXPECT_TRUE(!down || held) << "a button that went down is held";
      EXPECT_TRUE(!up || !held) << "a button that went up is not held";
      // The edges are tested before `held`, because a button that just went down is held as well
      // and would otherwise show as 'h'.
      out += down ? 'D' : up ? 'U' : held ? 'h' : '.';
    }
    return out;
  }
};

const auto Hold = [] { Input::SetButton("Fire1", true); };
const auto Release = [] { Input::SetButton("Fire1", false); };
// One call that gives both edges, down on the next frame and up on the one after, with no release
// needed.
const auto Press = [] { Input::PressButton("Fire1"); };
// Both writes land before the same BeginFrame. Keeping just the last state would lose the tap, so
// the edges have to be queued.
const auto Tap = [] {
  Input::SetButton("Fire1", true);
  Input::SetButton("Fire1", false);
};
const std::function<void()> Idle;

TEST_F(InputTest, ButtonEdgesAcrossFrames) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> writes;
    std::string trace;
  };
  // Each trace has one letter per write. Two taps between frames queue four edges, played one a
  // frame as DUDU. A release and a new hold between frames show as U and then D, so the release is
  // not swallowed.
  const std::vector<Case> cases = {
      {"hold then release", {Hold, Idle, Idle, Release, Idle}, "DhhU."},
      {"press", {Press, Idle, Idle}, "DU."},
      {"press and release between frames", {Tap, Idle, Idle}, "DU."},
      {"release and hold again between frames", {Hold, [] { Release(); Hold(); }, Idle}, "DUD"},
      {"repeated holds are one edge", {Hold, Hold, Hold, Release, Release}, "Dhh U."},
      {"two taps between frames", {[] { Tap(); Tap(); }, Idle, Idle, Idle, Idle}, "DUDU."},
      {"press on a held button ends the hold", {Hold, Press, Idle}, "DU."},
      {"release of an idle button", {Release, Idle}, ".."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one button, so what is held or queued at the end of one would leak into the
    // next.
    Input::Reset();
    std::string expected = c.trace;
    // One expected trace contains a space, which Trace does not produce.
    std::erase(expected, ' ');
    EXPECT_EQ(Trace(c.writes), expected);
  }
}

TEST_F(InputTest, WritesAreSeenFromTheNextFrame) {
  Input::SetButton("Jump", true);
  Input::SetAxis("Horizontal", 1.0f);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, ButtonsAreIndependentByName) {
  Input::PressButton("Fire2");
  Input::SetButton("Jump", true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButton("fire2")) << "names match exactly";
  // Fire2 was pressed and lets go by itself; Jump was set and stays held until it is released.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, AxesHoldTheirValueUntilChanged) {
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  Input::SetAxis("Mouse X", 0.5f);
  Input::SetAxis("Mouse X", -2.0f);  // the last write of a frame wins
  // Several frames without a write, to show that an axis is not put back to zero by BeginFrame.
  Input::BeginFrame();
  Input::BeginFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), -2.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  Input::SetAxis("Mouse X", 0.0f);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, NonFiniteAxisValuesAreRefused) {
  Input::SetAxis("Vertical", 0.25f);
  // Empties the captured log, so the message found below must come from the refused writes.
  Log::ClearCapture();
  Input::SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
  Input::SetAxis("Vertical", std::numeric_limits<float>::infinity());
  Input::BeginFrame();
  // The refused values leave the earlier write of the same frame in place; they do not reset it to
  // 0.
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);
  EXPECT_TRUE(Log::Contains("'Vertical'"));
}

TEST_F(InputTest, KeysFollowTheSameEdges) {
  Input::SetKey(KeyCode::LeftShift, true);
  // The press ends by itself on the second frame, while LeftShift needs the explicit release
  // below. Both then show their up edge in the same frame.
  Input::PressKey(KeyCode::Escape);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::R));
  Input::SetKey(KeyCode::LeftShift, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  // An up edge lasts one frame.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));

  Log::ClearCapture();
  Input::SetKey(KeyCode::Count, true);  // not a key: refused, nothing breaks
  // Outside the range at the low end, as Count is at the high end; used as an index either would
  // reach past the keys.
  Input::SetKey(static_cast<KeyCode>(-1), true);
  Input::BeginFrame();
  // Asking about a value that is not a key answers false, just as writing one has no effect.
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  EXPECT_TRUE(Log::Contains("is not a key"));
}

TEST_F(InputTest, ResetReleasesEverythingWithoutEdges) {
  Input::SetButton("Fire1", true);
  Input::SetKey(KeyCode::W, true);
  Input::SetAxis("Horizontal", 1.0f);
  Input::BeginFrame();
  Input::PressButton("Jump");  // pending writes are dropped too
  Input::SetCursorLocked(true);
  Input::Reset();
  // Runs a frame after the reset, so an edge still in the queue would come out here.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // Fire1 was held, yet its release by Reset is not reported as an up edge, so code that reacts to
  // releases is not set off.
  EXPECT_FALSE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::cursorLocked());
}

}  // namespace
}  // namespace hunt
