/*
 * Takes pictures through the in-process driver's screenshot command, reads one back from disk, and
 * checks the window size parser on its own. The fixture starts its driver with no screenshotter;
 * Render makes a renderer and gives the driver a callback that draws with it at the chosen size.
 * Ask sends one command line and returns the JSON answer the fixture's tests judge.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/Driver.h"
#include "frontend/FrameRenderer.h"
#include "frontend/OffscreenRenderer.h"
#include "platform/media/Texture.h"
#include "platform/render/GlFixture.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    Gl::Get();
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 0, 60});
  }
  void TearDown() override {
    // The driver goes first, since its screenshot callback reaches the renderer through this
    // fixture.
    driver.reset();
    renderer.reset();
  }
  void Render(int width, int height) {
    std::string error;
    renderer = FrameRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    driver->SetScreenshotter([this, width, height](const std::filesystem::path& path) {
      return TakeScreenshot(*renderer, width, height, path);
    });
  }
  nlohmann::json Ask(const std::string& line) {
    // Emptied first so that only this command's answer is parsed; output that is not JSON gives a
    // discarded value, not an exception.
    out.str("");
    driver->Execute(line);
    return nlohmann::json::parse(out.str(), nullptr, false);
  }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<Driver> driver;
};

TEST_F(ScreenshotTest, WritesTheFrameAsAPngOfTheRunsSize) {
  Render(200, 120);
  Ask("load Gameplay");
  const std::string file = (dir.path() / "level0.png").string();
  const auto answer = Ask("screenshot \"" + file + "\"");
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(answer["path"], file);
  const TextureResult read = LoadTexture(file);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.texture.width, 200);
  EXPECT_EQ(read.texture.height, 120);
  const Rgba top = MeanColor(read.texture, 0, 0, 200, 20);
  EXPECT_GT(top.b, 150) << "the sky, not an empty picture";
}

TEST_F(ScreenshotTest, RefusalsNameWhatIsWrong) {
  // Asked before Render, while the driver still has no screenshotter.
  EXPECT_NE(Ask("screenshot a.png")["error"].get<std::string>().find("--render"), std::string::npos);
  Render(64, 64);
  Ask("load Gameplay");
  const struct {
    std::string path, fragment;
  } cases[] = {{"picture.jpg", ".png file"},
               {"noextension", ".png file"},
               {(dir.path() / "missing" / "a.png").string(), "cannot write"}};
  for (const auto& c : cases) {
    const auto answer = Ask("screenshot \"" + c.path + "\"");
    EXPECT_EQ(answer["ok"], false) << c.path;
    EXPECT_NE(answer.value("error", "").find(c.fragment), std::string::npos) << c.path << " -> " << answer.dump();
  }
  // The refused write must not have created the absent folder either.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(WindowSize, ReadsWidthByHeight) {
  // The limits are tried from both sides: width 64 passes and 63 fails, height 8192 passes and
  // 8193 fails.
  const struct {
    const char* text;
    bool ok;
    int width, height;
  } cases[] = {{"1280x720", true, 1280, 720}, {"800X600", true, 800, 600}, {"64x8192", true, 64, 8192},
               {"63x600", false, 0, 0},      {"800x8193", false, 0, 0},   {"800", false, 0, 0},
               {"x600", false, 0, 0},        {"800x600x2", false, 0, 0},  {"-800x600", false, 0, 0},
               {"800x 600", false, 0, 0},    {"", false, 0, 0}};
  for (const auto& c : cases) {
    // Refused rows expect both still 0, so "800x8193" must not leave 800 behind in width.
    int width = 0, height = 0;
    EXPECT_EQ(ParseWindowSize(c.text, width, height), c.ok) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
}

}  // namespace
}  // namespace hunt::test
