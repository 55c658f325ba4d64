#pragma once
// A picture from a texture rather than a named sprite: a downloaded icon or promo image, or the frame a
// video player is showing. It shows one of the two: setting a texture drops the player, and the other way
// round.
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace hunt {

struct Texture;
class VideoPlayer;

class RawImage : public Graphic {
  HUNT_COMPONENT(RawImage)

 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;

  // Shows `picture` [null: nothing].
  void SetTexture(std::shared_ptr<const Texture> picture);
  // Shows what `player` is showing, frame by frame [null: nothing].
  void SetVideo(VideoPlayer* player);

  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  VideoPlayer* video() const { return video_.get(); }
  // The size of what is shown [pixels; 0 x 0 for nothing].
  int width() const;
  int height() const;
  // A checksum of the pixels shown [0 for nothing] (for the driver and tests).
  std::uint64_t checksum() const;

  void RemapRefs(const CloneMap& map) override { video_.Remap(map); }

 private:
  std::shared_ptr<const Texture> texture_;
  Ref<VideoPlayer> video_;
};

}  // namespace hunt
