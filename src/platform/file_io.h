// Whole-file reading and crash-safe writing. A file is written to a temporary
// file in the target's folder and renamed over the target only after every
// byte is on disk, so a failed write never damages the previous file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Reads at most `count` bytes from the start of the file (empty when unreadable).
std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t count);

struct WriteResult {
  bool ok = false;
  std::string error;  // the system's reason when !ok
};

// Writes some of the bytes to an open file, as ::write does: the count
// written (maybe fewer than asked), or -1 with errno set. Tests put a failing
// one in place to interrupt a save at any byte.
using ChunkWriter = std::function<long(int fd, std::span<const std::uint8_t> bytes)>;

// An empty `write` is the system's ::write.
WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, const ChunkWriter& write = {});
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace veltrica
