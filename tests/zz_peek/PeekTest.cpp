// throwaway: not committed
#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <cstdlib>
#include "platform/core/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/UiDrawList.h"
#include "support/UiRaster.h"
#include "support/TestWorld.h"

namespace hunt::test {
using PeekTest = TestWorld;
// Draws the active scene's UI, or the top of the shared icon atlas, into PNG files to be looked
// at, with no checks on the pixels. Environment variables choose the input, and without them both
// tests skip. The scene test loads, lets time run, then writes two sizes; objects named for
// showing are switched on only afterwards, so the last picture can be compared with the first.
static void Write(const char* file, int w, int h) {
  UiDrawList list;
  BuildUiDrawList(SceneManager::GetActiveScene(), w, h, list);
  UiPixels px = RasteriseUi(list, w, h);
  std::vector<unsigned char> b(px.rgb.size());
  // Clamping comes before the cast because a float outside the byte's range has no defined
  // conversion; 1.2 gives 306 and is stored as 255.
  for (size_t i = 0; i < b.size(); ++i) b[i] = (unsigned char)std::clamp(px.rgb[i] * 255.f, 0.f, 255.f);
  stbi_write_png(file, w, h, 3, b.data(), w * 3);
  printf("%s: %zu batches %zu verts\n", file, list.batches.size(), list.vertices.size());
}
TEST_F(PeekTest, Gameplay) {
  if (!std::getenv("PEEK")) GTEST_SKIP();
  ASSERT_TRUE(SceneManager::LoadScene(std::getenv("PEEK")));
  Advance(std::getenv("PEEK_T") ? atof(std::getenv("PEEK_T")) : 0.2);
  Write("/tmp/peek_1280.png", 1280, 720);
  Write("/tmp/peek_800.png", 800, 600);
  if (const char* path = std::getenv("PEEK_SHOW")) {
    std::string p(path);
    size_t pos = 0;
    // For "A/B,C" the first pass takes "A/B" and moves to index 4, the second finds no comma,
    // takes "C" and stops. A path that matches nothing is passed over.
    while (true) {
      size_t c = p.find(',', pos);
      std::string one = p.substr(pos, c == std::string::npos ? std::string::npos : c - pos);
      if (GameObject* g = SceneManager::GetActiveScene().FindByPath(one)) g->SetActive(true);
      if (c == std::string::npos) break;
      pos = c + 1;
    }
    Advance(1.0);
    Write("/tmp/peek_show.png", 1280, 720);
  }
}
}
#include "platform/render/UiAtlas.h"
namespace hunt::test {
TEST(PeekAtlas, Icons) {
  if (!std::getenv("PEEK_ATLAS")) GTEST_SKIP();
  const Texture& t = UiAtlas::Shared().texture();
  // The same variable switches the test on and gives the number of rows to write.
  int h = std::atoi(std::getenv("PEEK_ATLAS"));
  std::vector<unsigned char> b(t.width * h * 3);
  for (int y = 0; y < h; ++y) for (int x = 0; x < t.width; ++x) {
    const unsigned char* p = &t.pixels[(y * t.width + x) * 4];
    float a = p[3] / 255.f;
    // Blends over a grey of 60, so clear texels come out grey; a value of 200 at alpha 128 becomes
    // 130.
    for (int c = 0; c < 3; ++c) b[(y * t.width + x) * 3 + c] = (unsigned char)(p[c] * a + 60 * (1 - a));
  }
  stbi_write_png("/tmp/peek_atlas.png", t.width, h, 3, b.data(), t.width * 3);
}
}
