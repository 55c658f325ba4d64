#pragma once
// The UI pass: draws a UiDrawList over a target, batch by batch, each with its texture (uploaded when
// first seen and again when its version or size moves) and its clip rectangle, blended with straight
// alpha. Needs a current GL ES 3.0 context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hunt {

class GlProgram;
class GlTarget;
struct Texture;
struct UiDrawList;

class UiPass {
 public:
  // Builds the shader [null, with the compiler's log in `error`].
  static std::unique_ptr<UiPass> Create(std::string& error);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Draws `list` over what `target` holds [returns the draw calls made].
  int Draw(const GlTarget& target, const UiDrawList& list);
  std::size_t uploadedTextures() const { return textures_.size(); }

 private:
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
  };
  UiPass() = default;
  unsigned TextureFor(const Texture* texture, std::uint64_t version);

  std::unique_ptr<GlProgram> program_;
  unsigned vertexArray_ = 0, vertices_ = 0, indices_ = 0, white_ = 0;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::uint64_t frame_ = 0;
};

}  // namespace hunt
