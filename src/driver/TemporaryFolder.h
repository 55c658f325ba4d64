#pragma once
// A fresh, private folder under the system's temporary folder, removed with everything in it when the
// object goes away: the data folder of a run started without --data-dir.
#include <filesystem>
#include <string>

namespace hunt {

class TemporaryFolder {
 public:
  // Makes a new folder named `<prefix>XXXXXX` (mode 0700) [path() is empty, and `error` says why, on failure].
  explicit TemporaryFolder(const std::string& prefix, std::string* error = nullptr);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hunt
