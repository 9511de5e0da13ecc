// Whole-file reading and crash-safe writing. A file is written to a temporary
// file in the target's folder and renamed over the target only after every
// byte is on disk, so a failed write never damages the previous file.
#pragma once

#include <cstdint>
#include <filesystem>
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

WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace veltrica
