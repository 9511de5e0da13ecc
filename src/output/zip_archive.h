// A zip archive built in memory by libzip: each member deflated (or stored
// when that is not smaller), with its CRC, a UTF-8 name and the given
// modification time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace veltrica {

struct ZipMember {
  std::string name;
  std::string data;
};

// The whole archive, or nothing when it would pass the limits of the plain
// zip format (65,535 members, 4 GiB), a name repeats or holds a NUL, or
// writing fails.
std::optional<std::vector<std::uint8_t>> ZipArchive(const std::vector<ZipMember>& members,
                                                    std::time_t modified);

}  // namespace veltrica
