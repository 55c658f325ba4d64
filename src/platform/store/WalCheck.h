#pragma once
// Reads a SQLite write-ahead log the way SQLite's recovery does (the header, then frame by frame while the
// salts match and the running checksum holds) and says how much of it recovery will use. Opening a store
// recovers silently; this tells the store beforehand when a damaged log is about to drop committed writes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace hunt {

struct WalCheck {
  std::uint64_t fileBytes = 0;     // size of the log file; 0 when there is none
  std::int64_t keptFrames = 0;     // frames up to and including the last good commit: what recovery replays
  std::uint64_t keptBytes = 0;     // the header and those frames
  // Frames of this log past the last good commit (a frame cut short counts as one), and their bytes. Frames
  // left over from before the log last started again from its beginning are not counted: their content is
  // in the database already.
  std::int64_t droppedFrames = 0;
  std::uint64_t droppedBytes = 0;
  // True when the log holds something a clean stop never leaves: a damaged header, a frame of this log that
  // fails its checksum, a frame cut short. Frames of a transaction that never committed, ending the file
  // cleanly, are what any crash during a write leaves and do not count as damage.
  bool damaged = false;
  std::string what;  // the first damage found, for the log line ("frame 150 fails its checksum")
  // Frames the log's index (-shm) says were committed, when it is there, whole and of this log; -1 when not
  // known. A kill leaves the index as it was after the last commit that returned: when recovery keeps at
  // least that many frames, what it drops is a write the process died in (not acknowledged, so not damage).
  std::int64_t indexedFrames = -1;
};

// Scans the log at `wal` and, when given and there, its index at `index` [read only; a missing or empty log
// answers a clean, empty check].
WalCheck CheckWal(const std::filesystem::path& wal, const std::filesystem::path& index = {});

}  // namespace hunt
