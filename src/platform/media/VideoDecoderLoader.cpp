// Loads the FFmpeg video module the first time a clip is opened (see VideoDecoder.h).
#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/media/VideoDecoder.h"

namespace hunt {
namespace {

constexpr const char* kModuleName = "libhunt_video.so";

void ModuleLog(int level, const std::string& text) {
  if (level >= 1) Log::Warning(text);
  else Log::Debug(text);
}

// The module's entry point [null, with `why` set, when it cannot be loaded].
VideoModuleOpen LoadModule(std::string& why) {
  static std::once_flag once;
  static VideoModuleOpen entry = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    // Next to the program first (an installed game), then where the build put it.
    std::vector<std::string> candidates;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back((exe.parent_path() / kModuleName).string());
#ifdef HUNT_VIDEO_MODULE
    candidates.emplace_back(HUNT_VIDEO_MODULE);
#endif
    for (const std::string& path : candidates) {
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        failure = dlerror();
        continue;
      }
      entry = reinterpret_cast<VideoModuleOpen>(dlsym(handle, "hunt_video_open"));
      if (entry) return;
      failure = path + " has no video entry point";
    }
    if (failure.empty()) failure = std::string(kModuleName) + " was not found next to the program";
  });
  if (!entry) why = "video support could not be loaded: " + failure;
  return entry;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
  const VideoModuleOpen open = LoadModule(error);
  if (!open) return nullptr;
  return std::unique_ptr<VideoDecoder>(open(path, error, ModuleLog));
}

}  // namespace hunt
