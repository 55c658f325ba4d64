#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/Driver.h"
#include "frontend/FrameRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Camera.h"
#include "platform/media/ImageEffect.h"
#include "platform/render/GlFixture.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// A level played through an in-process driver and drawn offscreen at 320x180.
class FrameRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    Gl::Get();
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 3, 60});
    std::string error;
    renderer = FrameRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    target = Gl::Get().Target(320, 180, false);
    ASSERT_TRUE(target);
  }
  void TearDown() override {
    renderer.reset();
    driver.reset();
  }

  nlohmann::json Ok(const std::string& line) {
    out.str("");
    driver->Execute(line);
    const auto answer = nlohmann::json::parse(out.str(), nullptr, false);
    EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << out.str();
    return answer;
  }
  void Play(int level) {
    Ok("set LevelNo " + std::to_string(level));
    Ok("load Gameplay");
    Ok("step 6");  // the instruction types itself out; the first tap closes it then
    Ok("click InstructionClose");
    Ok("step 1");
  }
  void RaiseScope() {
    Ok("input press Fire2");
    Ok("step 0.5");
  }
  Texture Frame() {
    renderer->Render(SceneManager::GetActiveScene(), *target);
    return target->ReadPixels();
  }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<GlTarget> target;
};

TEST_F(FrameRendererTest, LevelZeroByDayHasSkyAboveTheHorizonAndTerrainBelow) {
  Play(0);
  const Texture frame = Frame();
  const Rgba sky = MeanColor(frame, 0, 0, 320, 40), ground = MeanColor(frame, 0, 130, 160, 180);
  EXPECT_GT(sky.b, sky.r + 15) << "a blue sky";
  EXPECT_GT(sky.b, 170);
  EXPECT_GT(ground.g, ground.r + 15) << "grass";
  EXPECT_GT(ground.g, ground.b + 15);
  EXPECT_GE(renderer->lastStats().drawCalls, 3);
  EXPECT_GT(renderer->lastStats().triangles, 1000);
}

TEST_F(FrameRendererTest, WithTheScopeRaisedTheCornersAreBlackAndTheCentreIsNot) {
  Play(0);
  RaiseScope();
  const Texture frame = Frame();
  for (auto [x, y] : {std::pair{2, 2}, {317, 2}, {2, 177}, {317, 177}}) {
    const Rgba corner = MeanColor(frame, x - 2, y - 2, x + 3, y + 3);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << x << "," << y;
  }
  const Rgba centre = MeanColor(frame, 140, 60, 180, 80);  // above the crosshair's middle
  EXPECT_GT(centre.r + centre.g + centre.b, 200);
  Ok("input press Fire2");
  Ok("step 0.5");
  const Rgba lowered = MeanColor(Frame(), 0, 0, 10, 10);
  EXPECT_GT(lowered.r + lowered.g + lowered.b, 200) << "the scope lowered shows the sky in the corner again";
}

TEST_F(FrameRendererTest, NightVisionMakesGreenDominateAndBrightensTheNight) {
  Play(3);
  RaiseScope();
  const Rgba plain = MeanColor(Frame(), 100, 30, 220, 150);
  Ok("toggle NightVisionBtn on");
  Ok("step 0.1");
  const Rgba green = MeanColor(Frame(), 100, 30, 220, 150);
  EXPECT_GT(green.g, 2 * green.r);
  EXPECT_GT(green.g, 2 * green.b);
  EXPECT_GT(green.r + green.g + green.b, plain.r + plain.g + plain.b);
}

// Aimed at through the scope zoomed in, a deer fills the middle of the lens with colours unlike the grass
// beside it.
TEST_F(FrameRendererTest, AnAnimalAimedAtFillsTheCentreUnlikeTheTerrainBehindIt) {
  Play(0);
  RaiseScope();
  Ok("setfield Player/FPSCamera:Camera.fieldOfView 6");
  Ok("aim Level0/deer0");
  Ok("step 0.05");
  const Texture frame = Frame();
  const Rgba grass = MeanColor(frame, 100, 120, 110, 130);
  int unlike = 0, all = 0;
  for (int y = 78; y < 102; ++y)
    for (int x = 148; x < 172; ++x, ++all) {
      const Rgba p = PixelAt(frame, x, y);
      unlike += std::abs(p.r - grass.r) + std::abs(p.g - grass.g) + std::abs(p.b - grass.b) > 60;
    }
  EXPECT_GT(unlike * 4, all) << unlike << " of " << all << " centre pixels unlike the grass";
}

// Every model is closed and wound the builder's way, so leaving out back faces loses nothing seen: the
// ground, the woods and the rifle by day, then a stag filling the view (a pixel or two may differ where
// two parts meet edge to edge).
TEST_F(FrameRendererTest, LeavingOutBackFacesChangesNoPixel) {
  Play(0);
  auto differing = [&] {
    renderer->worldPass().SetBackFaceCulling(false);
    const Texture all = Frame();
    renderer->worldPass().SetBackFaceCulling(true);
    const Texture culled = Frame();
    int count = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        const Rgba a = PixelAt(all, x, y), b = PixelAt(culled, x, y);
        count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
      }
    return count;
  };
  constexpr int kSeams = 8;
  EXPECT_LE(differing(), kSeams) << "by day, the rifle in view";
  Ok("setfield Player/FPSCamera:Camera.fieldOfView 6");
  Ok("aim Level0/deer0");
  Ok("step 0.05");
  EXPECT_LE(differing(), kSeams) << "a stag close up";
}

// An effect the world's shaders cannot take in (night vision twice, through a step of its own) is drawn
// as full-screen passes, in the order it gave them: the frame is still green.
class TwiceNightVision : public ImageEffect {
  HUNT_COMPONENT(TwiceNightVision)
 public:
  void OnRenderImage(const RenderTarget& source, RenderTarget& destination) override {
    std::unique_ptr<RenderTarget> step = destination.CreateTemporary();
    step->Blit(source, BlitPass{"NightVision", {{"gain", 1.5f}}, {}});
    destination.Blit(*step, BlitPass{"NightVision", {{"gain", 1.5f}}, {}});
  }
};

TEST_F(FrameRendererTest, EffectsTheWorldCannotTakeInAreDrawnAsPasses) {
  Play(0);
  const Texture plainFrame = Frame();
  const int plainDraws = renderer->lastStats().drawCalls;
  Camera* camera = FrameRenderer::ViewingCamera();
  ASSERT_NE(camera, nullptr);
  camera->gameObject().AddComponent<TwiceNightVision>();
  const Rgba green = MeanColor(Frame(), 0, 0, 320, 120);
  EXPECT_GT(green.g, 2 * green.r);
  EXPECT_GT(green.g, 2 * green.b);
  EXPECT_GE(renderer->lastStats().drawCalls, plainDraws + 2) << "two effect passes more than the plain frame's copy";
  const Rgba sky = MeanColor(plainFrame, 0, 0, 320, 40);
  EXPECT_GT(sky.b, sky.g) << "the plain frame before it was not green";
}

// Frames drawn between the steps leave the game exactly where it would be without them.
TEST_F(FrameRendererTest, RenderingNeverChangesTheGame) {
  auto playedPositions = [&](bool render) {
    driver.reset();  // one engine at a time: the old run ends before the new one starts
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path() / (render ? "a" : "b"), 3, 60});
    Play(0);
    for (int i = 0; i < 30; ++i) {
      Ok("frames 2");
      if (render) Frame();
    }
    return Ok("obj Level0/deer0")["position"].dump() + Ok("obj Level0/deer1")["position"].dump() +
           Ok("field GameManger.KillAnimalNo").dump();
  };
  EXPECT_EQ(playedPositions(true), playedPositions(false));
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

// A shot lights the rifle's muzzle for a moment (while its bullet is near), then the light is gone.
TEST_F(FrameRendererTest, AShotFlashesAtTheMuzzleForAMoment) {
  Play(0);
  Ok("aim Level0/deer0");
  const Rgba before = MeanColor(Frame(), 175, 105, 190, 120);  // the barrel's end, lower right of the centre
  Ok("input press Fire1");
  Ok("frames 1");
  const Rgba flash = MeanColor(Frame(), 175, 105, 190, 120);
  Ok("step 1");
  const Rgba after = MeanColor(Frame(), 175, 105, 190, 120);
  EXPECT_GT(flash.r + flash.g, before.r + before.g + 150);
  EXPECT_LT(std::abs(after.r + after.g - before.r - before.g), 60);
}

}  // namespace
}  // namespace hunt::test
