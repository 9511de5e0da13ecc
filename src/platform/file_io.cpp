#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace veltrica {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  const auto size = fs::file_size(path, ec);
  if (!ec) {
    // Straight into the buffer; the loop below picks up anything the file grew by.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> ReadFileHead(const fs::path& path, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Writes all bytes to a file descriptor, retrying short writes. A write that
// makes no progress fails rather than looping for ever.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, const ChunkWriter& write) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::span<const std::uint8_t> rest = bytes.subspan(done);
    const long n =
        write ? write(fd, rest) : static_cast<long>(::write(fd, rest.data(), rest.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

WriteResult WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                const ChunkWriter& write) {
  const fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
  const fs::path folder = target.parent_path();
  std::error_code ec;
  if (fs::is_directory(target, ec)) return {false, "it is a folder"};

  // A new file gets the usual permissions; an existing one keeps its own.
  mode_t mode = 0666;
  struct stat st {};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed) mode = st.st_mode & 07777;

  // A short temporary name, so that a target name near the length limit still works.
  std::random_device rd;
  int fd = -1;
  fs::path temp;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, ".vlt%08x.tmp", static_cast<unsigned>(rd()));
    temp = folder / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {false, ErrnoText(errno)};
  if (existed) ::fchmod(fd, mode);  // the umask must not narrow an existing file's rights

  const bool written = WriteAll(fd, bytes, write) && ::fsync(fd) == 0;
  const int writeErr = errno;
  if (::close(fd) != 0 || !written) {
    const int err = written ? errno : writeErr;
    ::unlink(temp.c_str());
    return {false, ErrnoText(err)};
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return {false, ErrnoText(err)};
  }
  return {true, {}};
}

WriteResult WriteFileAtomically(const fs::path& path, std::string_view text) {
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace veltrica
