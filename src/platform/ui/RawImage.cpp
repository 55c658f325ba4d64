/*
 * Shows either a still texture or a video player's picture, and passes size and checksum queries
 * on to whichever is set. Each setter clears the other source, so at most one is held; the queries
 * test the texture first and give 0 when neither is there.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Reflection.h"
#include "platform/media/Texture.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

void RawImage::SetTexture(std::shared_ptr<const Texture> picture) {
  texture_ = std::move(picture);
  // Done for a null picture too, so SetTexture with null also drops a player.
  video_ = nullptr;
}

void RawImage::SetVideo(VideoPlayer* player) {
  video_ = player;
  texture_.reset();
}

int RawImage::width() const {
  if (texture_) return texture_->width;
  if (const VideoPlayer* v = video_.get()) return v->width();
  return 0;
}

int RawImage::height() const {
  if (texture_) return texture_->height;
  if (const VideoPlayer* v = video_.get()) return v->height();
  return 0;
}

std::uint64_t RawImage::checksum() const {
  if (texture_) return texture_->checksum();
  if (const VideoPlayer* v = video_.get()) return v->checksum();
  return 0;
}

HUNT_REFLECT(RawImage) {
  FieldAccessor::AddReadOnly<RawImage, int>("RawImage", "width", [](const RawImage& i) { return i.width(); });
  FieldAccessor::AddReadOnly<RawImage, int>("RawImage", "height", [](const RawImage& i) { return i.height(); });
  Graphic::ReflectFields("RawImage");
}

}  // namespace hunt
