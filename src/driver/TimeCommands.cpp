// step, frames, until, timescale: running simulated time.
#include <fmt/format.h>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/UntilCondition.h"

namespace hunt {
namespace {

// The frame rate of an optional argument, or the driver's own [false with an error answer].
bool FpsArg(Driver& d, const CommandArgs& a, std::size_t index, double& fps, Answer& error) {
  // The driver's rate goes in first, so an omitted argument leaves it as the result.
  fps = d.fps();
  if (a.size() <= index) return true;
  if (ArgParse::Fps(a[index], fps)) return true;
  error = Answer::Fail(fmt::format("The frame rate must be a number above 0, not \"{}\".", a[index]));
  return false;
}

// Both arguments are checked and turned into a frame count before anything runs, so a refused step
// leaves the clock where it was.
Answer Step(Driver& d, const CommandArgs& a) {
  double seconds = 0, fps = 0;
  long long frames = 0;
  Answer error;
  if (!ArgParse::Seconds(a[0], seconds))
    return Answer::Fail(fmt::format("step needs a number of seconds of 0 or more, not \"{}\".", a[0]));
  if (!FpsArg(d, a, 1, fps, error)) return error;
  if (!ArgParse::FramesFor(seconds, fps, frames))
    return Answer::Fail(fmt::format("step {} at {} fps would run more than {} frames.", a[0], fps, ArgParse::kMaxFrames));
  d.RunFrames(frames, fps);
  return Answer::Ok(d.ClockFields());
}

Answer Frames(Driver& d, const CommandArgs& a) {
  long long frames = 0;
  double fps = 0;
  Answer error;
  if (!ArgParse::FrameCount(a[0], frames))
    return Answer::Fail(fmt::format("frames needs a whole number from 0 to {}, not \"{}\".", ArgParse::kMaxFrames, a[0]));
  if (!FpsArg(d, a, 1, fps, error)) return error;
  d.RunFrames(frames, fps);
  return Answer::Ok(d.ClockFields());
}

// The seconds are a limit, not a duration: they become a frame budget at the driver's own rate,
// and the wait ends at the first frame after which the condition holds.
Answer Until(Driver& d, const CommandArgs& a) {
  double seconds = 0;
  long long frames = 0;
  if (!ArgParse::Seconds(a[0], seconds))
    return Answer::Fail(fmt::format("until needs a number of seconds of 0 or more, not \"{}\".", a[0]));
  if (!ArgParse::FramesFor(seconds, d.fps(), frames))
    return Answer::Fail(fmt::format("until {} would run more than {} frames.", a[0], ArgParse::kMaxFrames));
  std::string error;
  std::optional<UntilCondition> condition = UntilCondition::Parse(a[1], error);
  if (!condition) return Answer::Fail(error);
  // Checked before the first frame too: a condition that already holds runs no frame.
  bool met = condition->Holds();
  // With a budget of 5 and a condition that comes true in the second frame, two frames run and met
  // is true. A quit request also ends the wait, leaving met as the last test found it.
  for (long long i = 0; i < frames && !met && !d.quitRequested(); ++i) {
    d.RunFrame(d.fps());
    met = condition->Holds();
  }
  // Running out of frames is an Ok answer too; the met field tells the two endings apart.
  AnswerJson fields = d.ClockFields();
  fields["met"] = met;
  return Answer::Ok(std::move(fields));
}

Answer TimeScale(Driver& d, const CommandArgs&) {
  AnswerJson fields;
  fields["value"] = d.ClockFields()["timeScale"];
  return Answer::Ok(std::move(fields));
}

}  // namespace

void AddTimeCommands(CommandTable& table) {
  // Step, Frames and Until index their required arguments without a size check, so the minimum
  // counts here must cover them.
  table.Add("step", "step <seconds> [fps]", 1, 2, Step);
  table.Add("frames", "frames <n> [fps]", 1, 2, Frames);
  table.Add("until", "until <seconds> <scene=Name|key:key=int|active:object>", 2, 2, Until);
  table.Add("timescale", "timescale", 0, 0, TimeScale);
}

}  // namespace hunt
