// log, quit: the run itself.
#include <fmt/format.h>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

Answer LogCommand(Driver&, const CommandArgs& a) {
  LogLevel minimum = LogLevel::Debug;
  if (!a.empty() && !Log::ParseLevel(a[0], minimum))
    return Answer::Fail(fmt::format("\"{}\" is not a log level: debug, info, warning or error.", a[0]));
  // Every line since the last `log` is taken; the ones below the level are dropped with them.
  AnswerJson lines = AnswerJson::array();
  for (const LogLine& line : Log::Take()) {
    if (line.level < minimum) continue;
    lines.push_back({{"level", Log::LevelName(line.level)}, {"text", line.text}});
  }
  AnswerJson f;
  f["lines"] = std::move(lines);
  return Answer::Ok(std::move(f));
}

Answer Quit(Driver& d, const CommandArgs&) {
  d.RequestQuit();
  return Answer::Ok();
}

}  // namespace

void AddSessionCommands(CommandTable& table) {
  table.Add("log", "log [debug|info|warning|error]", 0, 1, LogCommand);
  table.Add("quit", "quit", 0, 0, Quit);
}

}  // namespace hunt
