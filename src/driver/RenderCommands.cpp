// screenshot: the current frame as a PNG file, drawn by the front end when the run renders.
#include <fmt/format.h>

#include <cctype>
#include <filesystem>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"

namespace hunt {
namespace {

Answer Screenshot(Driver& d, const CommandArgs& a) {
  if (!d.screenshotter())
    return Answer::Fail("screenshot needs a renderer: start the run with --headless --render, or in a window.");
  const std::filesystem::path path(a[0]);
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".png") return Answer::Fail(fmt::format("A screenshot is a .png file, not \"{}\".", a[0]));
  const std::string error = d.screenshotter()(path);
  if (!error.empty()) return Answer::Fail(fmt::format("No screenshot: {}.", error));
  AnswerJson fields;
  fields["path"] = path.string();
  return Answer::Ok(std::move(fields));
}

}  // namespace

void AddRenderCommands(CommandTable& table) { table.Add("screenshot", "screenshot <file.png>", 1, 1, Screenshot); }

}  // namespace hunt
