#include "platform/store/WalCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace hunt {
namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte frame header and one database page. Every
// field is a big-endian 32-bit word; the checksums run over 32-bit words in the byte order the magic names.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t LittleEndian(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// The log's running checksum: two words carried from the header through every frame in turn.
struct Checksum {
  std::uint32_t s0 = 0, s1 = 0;
  bool bigEndianWords = false;

  // Adds `n` bytes [n a multiple of 8].
  void Add(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      const std::uint32_t x0 = bigEndianWords ? BigEndian(p + i) : LittleEndian(p + i);
      const std::uint32_t x1 = bigEndianWords ? BigEndian(p + i + 4) : LittleEndian(p + i + 4);
      s0 += x0 + s1;
      s1 += x1 + s0;
    }
  }
  bool Matches(const unsigned char* stored) const { return BigEndian(stored) == s0 && BigEndian(stored + 4) == s1; }
};

bool IsPageSize(std::uint32_t n) { return n >= 512 && n <= 65536 && (n & (n - 1)) == 0; }

// The committed frame count in the log's index: its 48-byte header, stored twice, in this machine's byte order
// (version, unused, change counter, init flag, checksum order, page size, frame count, page count, last frame's
// checksum, salts, and its own checksum over the first 40 bytes). -1 unless both copies agree, the checksum
// holds and the salts are those of the log.
std::int64_t IndexedFrames(const std::filesystem::path& index, std::uint32_t salt1, std::uint32_t salt2) {
  if (index.empty()) return -1;
  std::ifstream in(index, std::ios::binary);
  std::array<unsigned char, 96> both{};
  if (!in || !in.read(reinterpret_cast<char*>(both.data()), both.size())) return -1;
  const unsigned char* h = both.data();
  if (!std::equal(h, h + 48, h + 48)) return -1;
  auto native = [](const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  if (native(h) != kFormatVersion || h[12] == 0) return -1;
  Checksum sum;
  sum.bigEndianWords = std::endian::native == std::endian::big;
  sum.Add(h, 40);
  if (native(h + 40) != sum.s0 || native(h + 44) != sum.s1) return -1;
  // The salts are copied from the log's header as its bytes stand.
  if (BigEndian(h + 32) != salt1 || BigEndian(h + 36) != salt2) return -1;
  return native(h + 16);
}

}  // namespace

WalCheck CheckWal(const std::filesystem::path& wal, const std::filesystem::path& index) {
  WalCheck check;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(wal, ec);
  if (ec || size == 0) return check;
  check.fileBytes = size;
  std::ifstream in(wal, std::ios::binary);
  if (!in) return check;  // what cannot be read cannot be judged; opening the store will say more

  std::array<unsigned char, kHeaderBytes> header{};
  if (size < kHeaderBytes || !in.read(reinterpret_cast<char*>(header.data()), kHeaderBytes)) {
    check.damaged = true;
    check.what = fmt::format("its header is cut short ({} of {} bytes)", size, kHeaderBytes);
    check.droppedBytes = size;
    return check;
  }
  const std::uint32_t magic = BigEndian(&header[0]);
  const std::uint32_t pageSize = BigEndian(&header[8]);
  const std::uint64_t frameBytes = kFrameHeaderBytes + pageSize;
  Checksum sum;
  sum.bigEndianWords = magic == kMagicBigEndianSums;
  sum.Add(header.data(), 24);
  if ((magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) || BigEndian(&header[4]) != kFormatVersion ||
      !IsPageSize(pageSize) || !sum.Matches(&header[24])) {
    // Recovery ignores a log whose header does not hold: every frame in it is lost.
    check.damaged = true;
    check.what = "its header is damaged";
    check.droppedBytes = size;
    if (IsPageSize(pageSize))
      check.droppedFrames = static_cast<std::int64_t>((size - kHeaderBytes + frameBytes - 1) / frameBytes);
    return check;
  }
  const std::uint32_t salt1 = BigEndian(&header[16]);
  const std::uint32_t salt2 = BigEndian(&header[20]);
  // When the log starts again from its beginning it takes new salts (both words change) and writes over the old
  // frames one by one; the old ones past the new end stay in the file and recovery stops at the first of them.
  // A damaged salt changes one word, not both.
  auto leftFromBefore = [&](const unsigned char* frame) {
    return BigEndian(frame + 8) != salt1 && BigEndian(frame + 12) != salt2;
  };

  check.keptBytes = kHeaderBytes;
  std::vector<unsigned char> frame(frameBytes);
  std::uint64_t offset = kHeaderBytes;
  std::int64_t frames = 0;        // frames read so far
  std::int64_t uncommitted = 0;   // good frames since the last commit frame
  while (offset + frameBytes <= size) {
    if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frameBytes))) break;
    if (leftFromBefore(frame.data())) break;
    Checksum next = sum;
    next.Add(frame.data(), 8);
    next.Add(frame.data() + kFrameHeaderBytes, pageSize);
    const bool saltsMatch = BigEndian(&frame[8]) == salt1 && BigEndian(&frame[12]) == salt2;
    if (!saltsMatch || BigEndian(&frame[0]) == 0 || !next.Matches(&frame[16])) {
      check.damaged = true;
      check.what = fmt::format("frame {} fails its {}", frames + 1, saltsMatch ? "checksum" : "salt");
      break;
    }
    sum = next;
    ++frames;
    offset += frameBytes;
    ++uncommitted;
    if (BigEndian(&frame[4]) != 0) {  // a commit frame: the database's size in pages after the transaction
      check.keptFrames = frames;
      check.keptBytes = offset;
      uncommitted = 0;
    }
  }

  // Past the last good commit: the uncommitted good frames, then (when the walk stopped at damage) every later
  // frame of this log, and a frame cut short at the end.
  std::uint64_t end = offset;
  check.droppedFrames = uncommitted;
  if (check.damaged) {
    std::array<unsigned char, kFrameHeaderBytes> head{};
    for (; offset + frameBytes <= size; offset += frameBytes) {
      in.clear();
      in.seekg(static_cast<std::streamoff>(offset));
      if (!in.read(reinterpret_cast<char*>(head.data()), kFrameHeaderBytes) || leftFromBefore(head.data())) break;
      ++check.droppedFrames;
      end = offset + frameBytes;
    }
  }
  if (offset < size && offset + frameBytes > size) {
    // A frame cut short: a write stopped part-way or the file was truncated. Its salts, when there, say
    // whether it belongs to this log.
    std::array<unsigned char, kFrameHeaderBytes> head{};
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    const std::uint64_t have = size - offset;
    const bool saltsThere = have >= 16 && in.read(reinterpret_cast<char*>(head.data()), 16);
    if (!saltsThere || !leftFromBefore(head.data())) {
      if (!check.damaged) check.what = fmt::format("its last frame is cut short ({} of {} bytes)", have, frameBytes);
      check.damaged = true;
      ++check.droppedFrames;
      end = size;
    }
  }
  check.droppedBytes = end - check.keptBytes;
  check.indexedFrames = IndexedFrames(index, salt1, salt2);
  if (check.damaged && check.indexedFrames >= 0 && check.indexedFrames <= check.keptFrames) {
    // Nothing committed is lost: the damage is the frame a killed process was writing when it died.
    check.damaged = false;
  }
  return check;
}

}  // namespace hunt
