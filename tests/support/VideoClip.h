#pragma once
// Writes short video clips for the video player's tests and benchmark, with FFmpeg's own encoder:
// MPEG-4 part 2 in an MP4 file, every frame a different picture (a moving gradient).
#include <filesystem>
#include <string>

namespace hunt::test {

struct VideoClipFormat {
  int width = 64;
  int height = 36;
  int frames = 12;
  int fps = 12;
};

// Writes the clip to `path` [false, with `error` set, when it could not].
bool WriteVideoClip(const std::filesystem::path& path, const VideoClipFormat& format, std::string& error);
// Writes a Matroska file that holds a tenth of a second of silence and no picture at all.
bool WriteSoundOnlyClip(const std::filesystem::path& path, std::string& error);

}  // namespace hunt::test
