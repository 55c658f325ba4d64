/*
 * Loads a file through a string stream after a size check, and saves one by filling a sibling file
 * that then takes the target's name.
 */
#include "platform/core/FileText.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hunt {

namespace fs = std::filesystem;

bool ReadFileText(const std::string& path, std::string& text, std::string& error, std::int64_t maxBytes) {
  std::error_code ec;
  // A failed size query is passed over here, so a missing file is reported by the open below. With
  // maxBytes 10, a file of 10 bytes passes and one of 11 is refused.
  if (const auto size = fs::file_size(path, ec); !ec && maxBytes >= 0 && static_cast<std::uintmax_t>(maxBytes) < size) {
    error = fmt::format("the answer is larger than {} bytes", maxBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = "the file cannot be read";
    return false;
  }
  text = s.str();
  return true;
}

bool WriteFileText(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      fs::remove(temporary, ec);
      error = "cannot write " + temporary;
      return false;
    }
  }
  // The block above has closed the stream by now, so the rename acts on a finished file.
  fs::rename(temporary, path, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace hunt
