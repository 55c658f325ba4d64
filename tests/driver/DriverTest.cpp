/*
 * Checks the driver's text commands by running them in process and reading the JSON they print,
 * together with the engine state behind it. The fixture keeps one Driver alive and hands it single
 * lines through Execute, while RunScript gives a new Driver a whole script, lets Run work through
 * it and parses the output afterwards. Time, Log, Input and Application are reached through static
 * calls that outlive a driver, so tests clear or restore what they change there. The fixture loads
 * no scene, so tests that touch DriverProbe must load DriverTest first. Seed 7 and 60 frames a
 * second are the defaults behind the expected numbers.
 */
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/DriverProbe.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

using AnswerLine = nlohmann::ordered_json;

// A second scene to move to; it holds nothing.
[[maybe_unused]] const bool kEmptyScene = [] {
  // Registered during static initialisation, so the name is known before any test runs; a
  // condition on an unregistered scene would be refused. The returned true only gives the constant
  // a value.
  SceneManager::RegisterBuilder("DriverEmpty", [](SceneBuild&) {});
  return true;
}();

// Everything a whole run printed, one parsed answer a line, and its exit status.
struct RunResult {
  // Starts at -1 so that a status never filled in cannot pass for the 0 or 1 the tests expect.
  int exit = -1;
  std::vector<AnswerLine> answers;
};

// Runs the script to its end with a driver of its own. Calling it twice on one folder shows what
// was kept on disk; the default seed is the fixture's.
RunResult RunScript(const std::string& script, const std::filesystem::path& dataDir, std::uint32_t seed = 7) {
  std::istringstream in(script);
  std::ostringstream out;
  RunResult run;
  {
    // The inner block destroys the driver before the output is parsed, and so before a caller can
    // open the same folder again.
    Driver driver(in, out, {dataDir, seed, 60});
    run.exit = driver.Run();
  }
  std::istringstream lines(out.str());
  // The parse throws on text that is not JSON, so a stray print fails the test instead of being
  // skipped.
  for (std::string line; std::getline(lines, line);) run.answers.push_back(AnswerLine::parse(line));
  return run;
}

// One driver for the whole test; Ask runs one line and checks that it printed exactly one JSON line.
class DriverTest : public ::testing::Test {
 protected:
  // The log capture is shared by the whole process, so lines from an earlier test are dropped
  // before the driver starts.
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::ClearCapture();
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 7, 60});
  }
  // Harmless after a test that has already reset the driver itself to free the data folder.
  void TearDown() override { driver.reset(); }

  AnswerLine Ask(const std::string& line) {
    // Drops the previous command's answer, so the newline count below concerns this line alone.
    out.str("");
    driver->Execute(line);
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << line << " printed: " << printed;
    EXPECT_EQ(printed.back(), '\n');
    return AnswerLine::parse(printed);
  }
  // Asks and expects success.
  AnswerLine Ok(const std::string& line) {
    AnswerLine a = Ask(line);
    EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
    return a;
  }
  // Asks and expects an error answer whose sentence contains `fragment`; answers the sentence.
  std::string Error(const std::string& line, const std::string& fragment = "") {
    AnswerLine a = Ask(line);
    EXPECT_EQ(a["ok"], false) << line << " -> " << a.dump();
    // Only "ok" and "error" may be present: a refused command must not carry half a result.
    EXPECT_EQ(a.size(), 2u) << a.dump();
    // A missing "error" becomes an empty string, which the next check reports with the command
    // line.
    const std::string sentence = a.value("error", std::string());
    EXPECT_FALSE(sentence.empty()) << line;
    // An empty fragment is found at position 0 of any text, so callers that pass none only ask for
    // some error sentence.
    EXPECT_NE(sentence.find(fragment), std::string::npos) << line << " -> " << sentence;
    return sentence;
  }

  test::TempDir dir;
  // Stays empty, because Execute is given its lines directly and Run is not used here.
  std::istringstream in;
  std::ostringstream out;
  // Declared last and so destroyed first, while the folder and streams it was built on still
  // exist.
  std::unique_ptr<Driver> driver;
};

// ordered_json keeps insertion order, so comparing these keys checks the order of the fields as
// well as their names.
std::vector<std::string> Keys(const AnswerLine& a) {
  std::vector<std::string> keys;
  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The second number of each command is a frame rate for that command alone, with 60 when it is
// left out. The clock runs on through the test: 0.5 s is 30 frames, then 1 s at 30 gives frame 60
// and 1.5 s.
TEST_F(DriverTest, StepAndFramesAnswerTheClock) {
  AnswerLine a = Ok("step 0.5");
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "time", "unscaledTime", "timeScale", "frame", "scene"}));
  EXPECT_EQ(a["frame"], 30);
  EXPECT_DOUBLE_EQ(a["time"].get<double>(), 0.5);
  EXPECT_EQ(a["scene"], "Untitled");
  a = Ok("step 1 30");
  EXPECT_EQ(a["frame"], 60);
  EXPECT_DOUBLE_EQ(a["unscaledTime"].get<double>(), 1.5);
  a = Ok("frames 3");
  EXPECT_EQ(a["frame"], 63);
  // The three frames before added 3/60 = 0.05 s, making 1.55 s; two frames at 10 a second add 0.2
  // s, making 1.75 s.
  a = Ok("frames 2 10");
  EXPECT_EQ(a["frame"], 65);
  EXPECT_DOUBLE_EQ(a["time"].get<double>(), 1.75);
  // Zero frames is a valid request and answers the same fields.
  EXPECT_EQ(Keys(Ok("frames 0")), Keys(a));
}

TEST_F(DriverTest, StepAndFramesRefuseBadNumbersWithoutRunning) {
  // Covers negative, non-numeric and NaN values, a zero or negative rate, amounts too large to
  // run, fractional frame counts and wrong argument counts.
  for (const char* line : {"step -1", "step abc", "step 1 0", "step 1 -5", "step nan", "step 1e9", "frames 1.5",
                           "frames -2", "frames 20000000", "frames 2 x", "step", "step 1 2 3", "frames"})
    Error(line);
  // Checked once after the loop: a single frame run by any of the lines would show here.
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(DriverTest, TimeScaleShowsInTheClock) {
  EXPECT_EQ(Ok("timescale")["value"], 1.0);
  Time::SetTimeScale(0.5f);
  EXPECT_EQ(Ok("timescale")["value"], 0.5);
  // The length of a step is in unscaled seconds: at scale 0.5 one second of frames moves the game
  // clock by half a second.
  AnswerLine a = Ok("step 1");
  EXPECT_DOUBLE_EQ(a["time"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(a["unscaledTime"].get<double>(), 1.0);
  EXPECT_EQ(a["timeScale"], 0.5);
  // The scale belongs to Time and not to the driver, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(DriverTest, LoadRunsTheSceneUntilItHasStarted) {
  AnswerLine a = Ok("load drivertest");  // scene names ignore letter case
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "scene"}));
  EXPECT_EQ(a["scene"], "DriverTest");
  // The frame that loaded it, then its first frame: Start and one Update.
  EXPECT_EQ(Ok("field DriverProbe.updates")["value"], 1);
  EXPECT_EQ(Time::frameCount(), 2);
  Error("load Nowhere", "No scene named \"Nowhere\" is registered; scenes are: ");
  // Looks for the name anywhere in the sentence, so the test does not depend on which other scenes
  // are registered or in what order.
  EXPECT_NE(Error("load Nowhere").find("DriverTest"), std::string::npos);
  // The refused loads left the current scene in place.
  EXPECT_EQ(Ok("step 0")["scene"], "DriverTest");
}

TEST_F(DriverTest, UntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
  Ok("load DriverTest");
  // Already true: no frame runs.
  AnswerLine a = Ok("until 2 active:Child");
  EXPECT_EQ(a["met"], true);
  // Still the two frames that load ran.
  EXPECT_EQ(a["frame"], 2);
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "time", "unscaledTime", "timeScale", "frame", "scene", "met"}));
  // Never true: the whole time runs.
  Ok("call DriverProbe.ShowChild false");
  a = Ok("until 0.5 active:Child");
  EXPECT_EQ(a["met"], false);
  // 0.5 s at 60 is 30 frames, on top of the 2 from the load.
  EXPECT_EQ(a["frame"], 32);
  // An object that does not exist counts as not active rather than as an error. This wait runs
  // another 30 frames, so the clock stands at 62/60 s.
  EXPECT_EQ(Ok("until 0.5 active:Nobody")["met"], false);
  // True part-way: stops at the first frame it holds.
  Ok("call DriverProbe.SaveLater coins 5 0.25");
  a = Ok("until 3 key:coins=5");
  EXPECT_EQ(a["met"], true);
  // The save was asked for at frame 62 and falls due 0.25 s later. The tolerance of one and a half
  // frames allows for the frame in which the timer fires and is noticed.
  EXPECT_NEAR(a["time"].get<double>(), 62 / 60.0 + 0.25, 1.5 / 60);
  EXPECT_EQ(Ok("until 0.1 key:coins=6")["met"], false);
  Ok("set word 5 string");
  EXPECT_EQ(Ok("until 0.1 key:word=5")["met"], false);  // a string "5" is not the integer 5
  Ok("call DriverProbe.LoadLater DriverEmpty 0.5");
  // Only 0.2 s of the 0.5 s delay has passed, so the old scene is still there; the next wait
  // covers the remaining 0.3 s.
  EXPECT_EQ(Ok("until 0.2 scene=DriverEmpty")["met"], false);
  a = Ok("until 1 scene=driverempty");
  EXPECT_EQ(a["met"], true);
  EXPECT_EQ(a["scene"], "DriverEmpty");
  // The 0.2 is the two failed waits of 0.1 s on the keys; the delayed load was started after them
  // and takes 0.5 s.
  EXPECT_NEAR(a["time"].get<double>(), 62 / 60.0 + 0.25 + 0.2 + 0.5, 1.5 / 60);
}

// A condition is checked before any frame runs. An unregistered scene name is refused here, while
// an absent object in active: is merely not met.
TEST_F(DriverTest, UntilRefusesMalformedConditions) {
  const int before = static_cast<int>(Time::frameCount());
  for (const char* line : {"until 1 scene=Nowhere", "until 1 key:=3", "until 1 key:k=x", "until 1 key:k",
                           "until 1 active:", "until 1 visible:Probe", "until -1 scene=DriverTest",
                           "until 1", "until 1e12 scene=DriverTest"})
    Error(line);
  EXPECT_EQ(Time::frameCount(), before);
}

TEST_F(DriverTest, CallPicksTheOverloadByArgumentCount) {
  Ok("load DriverTest");
  EXPECT_EQ(Keys(Ok("call DriverProbe.Add")), std::vector<std::string>{"ok"});  // no result for void operations
  Ok("call DriverProbe.Add 5");
  Ok("call DriverProbe.Add 2 3");
  // Each of the three overloads has run once by now; the refused calls below must leave this total
  // alone.
  EXPECT_EQ(Ok("field DriverProbe.count")["value"], 12);
  EXPECT_EQ(Ok("call DriverProbe.Describe")["result"], "probe 12");
  // The prefix before the colon names the object that carries the component, and reaches the same
  // one as the bare class name.
  EXPECT_EQ(Ok("call Probe:DriverProbe.Describe")["result"], "probe 12");
  // The sentence gathers the argument counts of all the overloads, since no single one can be
  // meant.
  Error("call DriverProbe.Add 1 2 3", "DriverProbe.Add takes 0 or 1 or 2 argument(s), not 3");
  Error("call DriverProbe.Add x", "Argument 1 of Add must be a int");
  Error("call DriverProbe.Nothing", "DriverProbe has no operation Nothing");
  Error("call DriverProbe.count", "is a field");
  Error("call Nope.Add", "No class named Nope");
  Error("call", "call takes at least 1 argument (0 given): call <target> [args...].");
  EXPECT_EQ(Ok("field DriverProbe.count")["value"], 12);  // failed calls changed nothing
}

// The calls return at once and later frames do the work. Both start at the same moment: 0.4 s is
// short of the ring's 0.5 s, and 0.6 s is past it but too early for the countdown to have left 3.
TEST_F(DriverTest, CallOperationsThatStartTimedWork) {
  Ok("load DriverTest");
  Ok("call DriverProbe.RingLater 0.5");
  Ok("call DriverProbe.StartCountdown 3");
  Ok("step 0.4");
  EXPECT_EQ(Ok("field DriverProbe.rings")["value"], 0);
  Ok("step 0.2");
  EXPECT_EQ(Ok("field DriverProbe.rings")["value"], 1);
  EXPECT_EQ(Ok("field DriverProbe.countdown")["value"], 3);
  Ok("step 3");
  EXPECT_EQ(Ok("field DriverProbe.countdown")["value"], 0);
}

TEST_F(DriverTest, FieldReadsAndSetFieldWritesRegisteredFields) {
  Ok("load DriverTest");
  EXPECT_EQ(Ok("field DriverProbe.speed")["value"], 1.5);
  Ok("setfield DriverProbe.speed 2.25");
  // 1.5 and 2.25 are exact in binary, so a float field compares equal without a tolerance.
  EXPECT_EQ(Ok("field DriverProbe.speed")["value"], 2.25);
  Ok(R"(setfield DriverProbe.label "two words")");
  EXPECT_EQ(Ok("field DriverProbe.label")["value"], "two words");
  Ok("setfield DriverProbe.label 5");  // a string field takes the text
  EXPECT_EQ(Ok("field DriverProbe.label")["value"], "5");
  // There are two layers of quotes: the command line removes the outer pair and the backslashes,
  // and what remains is read as a JSON string, so the inner pair goes too.
  Ok(R"(setfield DriverProbe.label "\"quoted\"")");
  EXPECT_EQ(Ok("field DriverProbe.label")["value"], "quoted");
  Ok("setfield DriverProbe.count -4");
  EXPECT_EQ(Ok("field DriverProbe.count")["value"], -4);
  Error("setfield DriverProbe.count 5.5", "int");
  Error("setfield DriverProbe.count abc", "int");
  // 4294967296 is 2 to the power 32, which would wrap to 0 in a 32-bit int; it must be refused,
  // not cut down.
  Error("setfield DriverProbe.count 4294967296", "int");
  // Regression: a value nested 50,000 deep overflowed the stack; it is refused, not taken as text.
  Error(std::string("setfield DriverProbe.label ").append(50000, '['), "The value is nested deeper than 64 levels");
  EXPECT_EQ(Ok("field DriverProbe.count")["value"], -4);
  EXPECT_EQ(Ok("field DriverProbe.label")["value"], "quoted");
  // A field that refers to an object reads as that object's path, and a list of them as an array
  // of paths.
  EXPECT_EQ(Ok("field DriverProbe.child")["value"], "Probe/Child");
  EXPECT_EQ(Ok("field DriverProbe.markers")["value"], AnswerLine::parse(R"(["Probe/Marker","Probe/Child/Marker"])"));
  EXPECT_EQ(Ok("field DriverProbe.childActive")["value"], true);
  Error("setfield DriverProbe.childActive false", "DriverProbe.childActive is read-only");
  Error("setfield DriverProbe.markers []");
  Error("field DriverProbe.Add", "is an operation");
  Error("field DriverProbe.nothing", "DriverProbe has no field nothing");
  // A component of a class with no single instance, by path.
  EXPECT_EQ(Ok("field Probe/Child/Marker:DriverMarker.index")["value"], 1);
  Ok("setfield /Probe/Marker:DriverMarker.index 7");
  // Element 0 is Probe/Marker, as the list above shows, so the 7 written by path is read back
  // through the field.
  EXPECT_EQ(Ok("field DriverProbe.markers[0]:DriverMarker.index")["value"], 7);
  // Two objects are called Marker, so a bare name is refused rather than settled by picking one.
  Error("field Marker:DriverMarker.index", "ambiguous");
  Error("field DriverMarker.index", "no registered single instance");
}

TEST_F(DriverTest, ObjShowsPathActivityAndPosition) {
  Ok("load DriverTest");
  AnswerLine a = Ok("obj DriverProbe.child");
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "path", "active", "activeInHierarchy", "position"}));
  EXPECT_EQ(a["path"], "Probe/Child");
  // The vector is one argument, with commas and no spaces; spaces would split it into three.
  Ok("call DriverProbe.MoveTo 1,2,3");
  Ok("call DriverProbe.ShowChild false");
  a = Ok("obj Probe/Child/Marker");
  // The marker's own flag is untouched by hiding its parent; only the flag for the whole hierarchy
  // turns false.
  EXPECT_EQ(a["active"], true);
  EXPECT_EQ(a["activeInHierarchy"], false);
  EXPECT_EQ(a["position"], AnswerLine::parse("[1.0,2.0,3.0]"));  // children move with their parent
  EXPECT_EQ(Ok("obj Child")["active"], false);
  Error("obj Marker", "ambiguous");
  Error("obj Nobody", "No object named \"Nobody\"");
}

TEST_F(DriverTest, StoreCommandsKeepTheTypeAndTheIntRange) {
  // The largest 32-bit int, 2 to the power 31 minus 1; the first refused value below is one more.
  Ok("set coins 2147483647");
  AnswerLine a = Ok("get coins");
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "value", "present"}));
  EXPECT_EQ(a["value"], 2147483647);
  EXPECT_EQ(a["present"], true);
  // The third value does not fit even in 64 bits, and the last names its type outright; both get
  // the same range error.
  for (const char* line : {"set coins 2147483648", "set coins -2147483649", "set coins 99999999999999999999999",
                           "set coins 3000000000 int"})
    Error(line, "outside the 32-bit range");
  EXPECT_EQ(Ok("get coins int")["value"], 2147483647);
  Ok("set coins -2147483648");
  EXPECT_EQ(Ok("get coins")["value"], -2147483648LL);

  // Without the type word, digits are stored as an int, as with coins above.
  Ok("set name 123 string");
  EXPECT_EQ(Ok("get name")["value"], "123");
  Ok(R"(set motto "shoot straight")");
  EXPECT_EQ(Ok("get motto string")["value"], "shoot straight");
  Error("get name int", "The key name holds a string, not an int");
  Error("get coins string", "The key coins holds an int, not a string");
  Error("set n abc int", "not a whole number");
  Error("set n 5 float", "int or string");
  Error("get n float", "int or string");
  Error(R"(set "" 5)", "empty");

  // Absent keys read as the game would read them.
  EXPECT_EQ(Ok("get missing")["value"], nullptr);
  EXPECT_EQ(Ok("get missing int")["value"], 0);
  EXPECT_EQ(Ok("get missing string")["value"], "");
  EXPECT_EQ(Ok("get missing")["present"], false);
  EXPECT_EQ(Ok("has coins")["value"], true);
  EXPECT_EQ(Ok("has missing")["value"], false);
  EXPECT_EQ(Ok("has n")["value"], false);  // the refused writes stored nothing
}

TEST_F(DriverTest, TheStoreIsTheDataFoldersProgressFile) {
  EXPECT_EQ(Application::persistentDataPath(), dir.path().string());
  Ok("set coins 40");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "progress.db"));
  // The first driver is closed before another opens the folder, so the 40 can only come from the
  // file.
  driver.reset();
  RunResult second = RunScript("get coins\n", dir.path());
  ASSERT_EQ(second.answers.size(), 1u);
  EXPECT_EQ(second.answers[0]["value"], 40);
}

// Regression: with a folder in place of the progress file every `set` answered ok and the value vanished at exit.
TEST_F(DriverTest, SetAnswersAnErrorWhenTheStoreCannotSave) {
  // Not needed here, since RunScript makes its own driver on another folder.
  driver.reset();
  test::TempDir other;
  // A directory under the progress file's name makes saving impossible.
  std::filesystem::create_directories(other.path() / "progress.db");
  RunResult run = RunScript("set coins 5\nset name Deer_Mode\nget coins\n", other.path());
  ASSERT_EQ(run.answers.size(), 3u);
  // The int and the string write must each report the failure.
  for (int i : {0, 1}) {
    EXPECT_EQ(run.answers[i]["ok"], false) << run.answers[i].dump();
    EXPECT_NE(run.answers[i].value("error", "").find("was not saved"), std::string::npos) << run.answers[i].dump();
  }
  EXPECT_EQ(run.answers[2]["value"], 5) << "the value holds for the session";
  EXPECT_EQ(run.exit, 1);
}

TEST_F(DriverTest, LogAnswersTheLinesSinceTheLastLog) {
  // Takes away whatever was logged so far, so the next answer starts from a known point.
  Ok("log");
  Log::Info("first");
  Log::Warning("second");
  // The warning is captured although SetUp limits the console to errors: the console level does
  // not filter the capture.
  AnswerLine a = Ok("log warning");
  EXPECT_EQ(a["lines"], AnswerLine::parse(R"([{"level":"warning","text":"second"}])"));
  EXPECT_EQ(Ok("log")["lines"], AnswerLine::array());  // "first" went with the filtered call
  Log::Error("third");
  EXPECT_EQ(Ok("log")["lines"], AnswerLine::parse(R"([{"level":"error","text":"third"}])"));
  Error("log loud", "not a log level");
}

TEST_F(DriverTest, InputReachesTheGameFromTheNextFrame) {
  // Input commands only prepare a change; the frame that follows makes it visible to the game.
  Ok("input hold Fire1");
  Ok(R"(input axis "Mouse X" 0.5)");
  Ok("input key LeftShift hold");
  Ok("frames 1");
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  Ok("input release Fire1");
  Ok("input press Jump");
  Ok("input key r press");
  // A press is down for this one frame and gone in the next, while a hold lasts until its release.
  Ok("frames 1");
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  Ok("frames 1");
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);  // axes hold until changed

  Error("input hold Fire3", "\"Fire3\" is not a button");
  Error("input axis Wobble 1", "\"Wobble\" is not an axis");
  Error("input axis Horizontal x", "must be a number");
  // Infinity is refused although common number parsers accept it.
  Error("input axis Horizontal inf", "must be a number");
  Error("input key Nope press", "not a key name");
  Error("input key R tap", "hold, release or press");
  Error("input jump Fire1", "not an input action");
  Error("input hold", "input takes 2 to 3 arguments");
  Error("input hold Fire1 now", "one button name");
}

TEST_F(DriverTest, BadLinesAreErrorAnswers) {
  EXPECT_NE(Error("bogus", "Unknown command \"bogus\"").find("step"), std::string::npos);
  Error("field", "field takes 1 argument (0 given): field <target>.");
  Error(R"(set k "open)", "not closed");
  // Text that is not UTF-8 still gives one valid JSON line.
  Error("bogus\xff\xfe");
  Error(std::string(Driver::kMaxLineBytes + 1, 'x'), "The line is longer than 65536 bytes; it was not run.");
  // One for each Error call above, the overlong line included.
  EXPECT_EQ(driver->failures(), 5);
}

TEST(DriverRun, AnswersEveryCommandAndExitsOneWhenAnyFailed) {
  test::TempDir dir;
  Log::SetConsoleLevel(LogLevel::Error);
  RunResult run = RunScript("# a comment\n\n   \ntimescale\nbogus\n  # indented comment\ntimescale\n", dir.path());
  EXPECT_EQ(run.exit, 1);
  // Comments, indented ones too, and blank lines print nothing, so seven lines give three answers.
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[1]["ok"], false);
  EXPECT_EQ(run.answers[2]["ok"], true);
  EXPECT_EQ(RunScript("timescale\n", dir.path()).exit, 0);
  EXPECT_EQ(RunScript("", dir.path()).exit, 0);
}

// A line past the limit is answered with an error, unread, and the run goes on with the next line; one at
// the limit runs.
TEST(DriverRun, ALineOverTheLengthLimitIsRefusedAndTheNextOneRuns) {
  test::TempDir dir;
  Log::SetConsoleLevel(LogLevel::Error);
  std::string script = std::string("set k ").append(Driver::kMaxLineBytes, 'x');
  script.append("\ntimescale\ntimescale").append(Driver::kMaxLineBytes - 9, ' ');  // exactly at the limit
  // The last line has no newline and would be a comment if it were read, but its length is judged
  // first, so it still gets an error answer.
  script.append("\nget k\n").append(3 * Driver::kMaxLineBytes, '#');
  RunResult run = RunScript(script, dir.path());
  EXPECT_EQ(run.exit, 1);
  ASSERT_EQ(run.answers.size(), 5u);
  EXPECT_EQ(run.answers[0]["error"], "The line is longer than 65536 bytes; it was not run.");
  EXPECT_EQ(run.answers[1]["ok"], true);
  EXPECT_EQ(run.answers[2]["ok"], true);
  EXPECT_EQ(run.answers[3]["present"], false) << "the long line must not have run";
  EXPECT_EQ(run.answers[4]["ok"], false);  // the last one, unended
}

TEST(DriverRun, QuitAndTheGameQuittingEndTheRun) {
  test::TempDir dir;
  Log::SetConsoleLevel(LogLevel::Error);
  RunResult run = RunScript("timescale\nquit\nbogus\n", dir.path());
  EXPECT_EQ(run.exit, 0);
  // The quit itself is answered; bogus is never reached, or the exit status would be 1.
  EXPECT_EQ(run.answers.size(), 2u);
  run = RunScript("load DriverTest\ncall DriverProbe.QuitGame\ntimescale\n", dir.path());
  // The quit request is kept in Application, which outlives the driver, so it is cleared for later
  // tests.
  Application::Reset();
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.answers.size(), 2u);
}

TEST(DriverRun, SameSeedAndCommandsGiveTheSameAnswers) {
  const std::string script =
      "load DriverTest\ncall DriverProbe.Roll 1 1000000000\ncall DriverProbe.Roll 1 1000000000\nstep 1.3\n"
      "call DriverProbe.RingLater 0.1\nstep 0.2 24\nfield DriverProbe.fixedUpdates\nlog\n";
  // Separate folders keep saved progress from passing between runs, and clearing the capture
  // before each keeps one run's lines out of the next one's log answer.
  test::TempDir a, b, c;
  Log::SetConsoleLevel(LogLevel::Error);
  Log::ClearCapture();
  const RunResult first = RunScript(script, a.path(), 7);
  Log::ClearCapture();
  const RunResult second = RunScript(script, b.path(), 7);
  Log::ClearCapture();
  const RunResult other = RunScript(script, c.path(), 8);
  EXPECT_EQ(first.answers, second.answers);
  // Index 1 is the first Roll, after the load. With a billion possible values, two seeds are very
  // unlikely to agree by chance.
  EXPECT_NE(first.answers[1], other.answers[1]);
}

}  // namespace
}  // namespace hunt
