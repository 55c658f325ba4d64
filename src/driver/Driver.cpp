#include "driver/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "driver/DriverCommands.h"
#include "driver/WordSplitter.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/SandboxServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"

namespace hunt {
namespace {

constexpr double kDefaultFps = 60;

double ChooseFps(double requested) {
  if (requested > 0 && std::isfinite(requested)) return requested;
  const double fromSettings = Settings::GetDouble("driver.fps", kDefaultFps);
  if (fromSettings > 0 && std::isfinite(fromSettings)) return fromSettings;
  Log::Warning("Setting driver.fps = {} is not a positive frame rate; using {}", fromSettings, kDefaultFps);
  return kDefaultFps;
}

// Reads one line (without its '\n') into `line`, keeping at most `limit` bytes of it: the rest of a
// longer line is read and dropped, and `cut` says so. False at the end of the input with nothing read.
bool ReadLine(std::istream& in, std::string& line, std::size_t limit, bool& cut) {
  line.clear();
  cut = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf || !in.good()) return false;
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() < limit) line.push_back(static_cast<char>(c));
    else cut = true;
  }
}

Answer LineTooLong() {
  return Answer::Fail(fmt::format("The line is longer than {} bytes; it was not run.", Driver::kMaxLineBytes));
}

}  // namespace

Driver::Driver(std::istream& in, std::ostream& out, DriverOptions options)
    : in_(in), out_(out), options_(std::move(options)), fps_(ChooseFps(options_.fps)) {
  Random::Seed(options_.seed);
  engine_ = std::make_unique<Engine>();
  Time::UseSimulatedWallClock(true);  // the calendar moves with the run, so hours can be skipped (app away)
  store_ = ProgressStore::Open(options_.dataDir);
  PlayerPrefs::Use(store_.get());
  Application::SetPersistentDataPath(options_.dataDir.string());
  // The services keep their logs and caches in the data folder, so they come after it.
  services_ = std::make_unique<SandboxServices>();
  SandboxServices::TickEveryFrame(*engine_);
  // The game quitting (a quit button, the back key on the main menu) ends the run like `quit`.
  Application::SetQuitHandler([this] { quit_ = true; });
  AddAllCommands(commands_);
}

Driver::~Driver() {
  Application::SetQuitHandler({});
  // Objects may still write progress and send events while they are destroyed, so the services (whose
  // analytics logs are flushed as they go) follow the engine, and the store goes last.
  engine_.reset();
  services_.reset();
  PlayerPrefs::Use(nullptr);
  store_.reset();
}

int Driver::Run() {
  std::string line;
  bool cut = false;
  while (!quit_ && ReadLine(in_, line, kMaxLineBytes, cut)) {
    if (cut) Reply(LineTooLong());
    else Execute(line);
  }
  return failures_ == 0 ? 0 : 1;
}

std::optional<Answer> Driver::Execute(std::string_view line) {
  if (line.size() > kMaxLineBytes) return Reply(LineTooLong());
  if (WordSplitter::IsSkipped(line)) return std::nullopt;
  std::vector<std::string> words;
  std::string error;
  Answer answer;
  if (!WordSplitter::Split(line, words, error)) {
    answer = Answer::Fail(error);
  } else {
    const std::string name = words.front();
    words.erase(words.begin());
    try {
      answer = commands_.Run(*this, name, words);
    } catch (const std::exception& e) {
      answer = Answer::Fail("Command " + name + " failed: " + e.what() + ".");
    }
  }
  return Reply(std::move(answer));
}

Answer Driver::Reply(Answer answer) {
  if (!answer.ok) ++failures_;
  // Replace rather than throw on text that is not UTF-8 (it can come from the command line itself).
  out_ << answer.ToJson().dump(-1, ' ', false, AnswerJson::error_handler_t::replace) << '\n' << std::flush;
  return answer;
}

void Driver::RunFrames(long long n, double fps) {
  for (long long i = 0; i < n && !quit_; ++i) engine_->Tick(1.0 / fps);
}

void Driver::RunFrame(double fps) { engine_->Tick(1.0 / fps); }

AnswerJson Driver::ClockFields() const {
  AnswerJson f = AnswerJson::object();
  f["time"] = Answer::Micro(Time::time());
  f["unscaledTime"] = Answer::Micro(Time::unscaledTime());
  f["timeScale"] = Answer::Micro(Time::timeScale());
  f["frame"] = Time::frameCount();
  f["scene"] = SceneManager::GetActiveScene().name();
  return f;
}

}  // namespace hunt
