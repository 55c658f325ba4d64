#include "driver/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace hunt {

TemporaryFolder::TemporaryFolder(const std::string& prefix, std::string* error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    if (error) *error = "no temporary folder: " + ec.message();
    return;
  }
  // mkdtemp picks a name nobody else holds and creates it atomically, so no other process can slip in.
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) {
    if (error) *error = "cannot create a folder in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace hunt
