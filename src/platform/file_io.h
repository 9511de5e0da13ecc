// Whole-file reading and crash-safe writing. Only regular files are read, and
// only up to a size limit checked before reading. A file is written to a
// temporary file beside the target and renamed over it only after every byte
// is on disk, so a failed write never damages the previous file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/work_limits.h"

namespace veltrica {

enum class ReadFailure { None, NotFound, NotRegular, TooLarge, System };

struct ReadResult {
  ReadFailure failure = ReadFailure::None;
  std::string error;  // why, in English: the system's reason or the refusal
  std::vector<std::uint8_t> bytes;

  bool Ok() const { return failure == ReadFailure::None; }
};

// The whole file when it is a regular file of at most `limit` bytes. Folders,
// devices, FIFOs and sockets are refused at once, without reading or waiting.
ReadResult ReadRegularFile(const std::filesystem::path& path,
                           std::uint64_t limit = limits::kMaxProjectFileBytes);

// The whole file, or nothing when ReadRegularFile refuses it.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(
    const std::filesystem::path& path, std::uint64_t limit = limits::kMaxProjectFileBytes);

// Reads at most `count` bytes from the start of a regular file (empty when
// unreadable or not a regular file).
std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t count);

struct WriteResult {
  bool ok = false;
  std::string error;  // the system's reason when !ok
};

// Writes some of the bytes to an open file, as ::write does: the count
// written (maybe fewer than asked), or -1 with errno set. Tests put a failing
// one in place to interrupt a save at any byte.
using ChunkWriter = std::function<long(int fd, std::span<const std::uint8_t> bytes)>;

// Writes the file through a temporary file beside it. A symbolic link is kept
// and the file it leads to is replaced; anything that is not a regular file
// (device, FIFO, folder) is refused. When the folder cannot take the
// temporary file but the file itself is writable, the file is written in
// place after a backup copy in the system's temporary folder, which restores
// it when the write fails. Temporary files of earlier saves of this file that
// are older than a day are removed. An empty `write` is the system's ::write.
WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, const ChunkWriter& write = {});
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// The name pattern of the temporary files for `target`: "." + a prefix of
// the target's name + "~vlt" + 8 hex digits + ".tmp".
bool IsTemporaryFileOf(const std::filesystem::path& target, const std::string& name);

}  // namespace veltrica
