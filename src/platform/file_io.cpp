#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace veltrica {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; false (errno set) when the system reports a late write error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Removes a temporary file unless the save got as far as renaming it.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const fs::path& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  fs::path path_;
};

ReadResult Refused(ReadFailure failure, std::string why) {
  ReadResult r;
  r.failure = failure;
  r.error = std::move(why);
  return r;
}

// Opens for reading without waiting: a FIFO opened this way answers at once.
int OpenForReading(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

const char* NotRegularReason(mode_t mode) {
  return S_ISDIR(mode) ? "it is a folder" : "it is not a regular file";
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

// The file a save replaces: the path itself, or where its chain of symbolic
// links ends (which need not exist yet). Nothing, with errno set, for a chain
// that loops or cannot be read.
std::optional<fs::path> FinalTarget(const fs::path& path) {
  fs::path p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return p;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) {
      errno = ec.value();
      return std::nullopt;
    }
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  errno = ELOOP;
  return std::nullopt;
}

constexpr std::string_view kTempMarker = "~vlt";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempHexDigits = 8;
// Room for "." + marker + digits + suffix within the usual 255-byte name limit.
constexpr std::size_t kMaxTempPrefix = 255 - 1 - 4 - kTempHexDigits - 4;

// The target's name cut to fit into a temporary name, never inside a UTF-8
// sequence.
std::string TempPrefix(const fs::path& target) {
  std::string name = target.filename().string();
  if (name.size() <= kMaxTempPrefix) return name;
  std::size_t cut = kMaxTempPrefix;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

bool IsHexDigits(std::string_view s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The name earlier versions gave every temporary file: ".vlt" + 8 hex + ".tmp".
bool IsUnattributedTemporaryFile(std::string_view name) {
  return name.size() == 4 + kTempHexDigits + 4 && name.substr(0, 4) == ".vlt" &&
         IsHexDigits(name.substr(4, kTempHexDigits)) && name.substr(4 + kTempHexDigits) == ".tmp";
}

// Temporary files that a killed save of this file left behind, once they are
// a day old (a younger one may belong to a save still running elsewhere).
void RemoveStaleTemporaryFiles(const fs::path& target) {
  const fs::path folder = target.parent_path();
  const auto now = std::chrono::system_clock::now();
  const auto dayAgo = std::chrono::system_clock::to_time_t(now - std::chrono::hours(24));
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryFileOf(target, name) && !IsUnattributedTemporaryFile(name)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_mtime < dayAgo) ::unlink(it->path().c_str());
  }
}

// Writes the bytes into the existing file itself, for a folder that takes no
// new file. The previous content is copied to the system's temporary folder
// first and written back when the write fails.
WriteResult WriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes,
                         const ChunkWriter& write, const std::string& folderReason) {
  ReadResult previous = ReadRegularFile(target, UINT64_MAX);
  if (!previous.Ok())
    return {false, "the folder can not be written (" + folderReason + ") and the file can not be " +
                       "read for a backup copy (" + previous.error + ")"};
  std::error_code ec;
  const fs::path backupFolder = fs::temp_directory_path(ec);
  if (ec) return {false, "the folder can not be written (" + folderReason + ")"};
  std::random_device rd;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(rd()));
  const fs::path backup = backupFolder / ("." + TempPrefix(target) + std::string(kTempMarker) +
                                          digits + std::string(kTempSuffix));
  {
    Descriptor fd(::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0 || !WriteAll(fd.get(), previous.bytes, {}) || ::fsync(fd.get()) != 0 ||
        !fd.Close()) {
      const int err = errno;
      ::unlink(backup.c_str());
      return {false, "the folder can not be written (" + folderReason +
                         ") and no backup copy could be made (" + ErrnoText(err) + ")"};
    }
  }
  const auto writeInto = [&](std::span<const std::uint8_t> content,
                             const ChunkWriter& writer) -> int {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return errno;
    if (!WriteAll(fd.get(), content, writer) ||
        ::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0 || ::fsync(fd.get()) != 0)
      return errno;
    if (!fd.Close()) return errno;
    return 0;
  };
  const int err = writeInto(bytes, write);
  if (err == 0) {
    ::unlink(backup.c_str());
    return {true, {}};
  }
  if (writeInto(previous.bytes, {}) == 0) {
    ::unlink(backup.c_str());
    return {false, ErrnoText(err)};
  }
  return {false, ErrnoText(err) + "; the previous content is in " + backup.string()};
}

}  // namespace

ReadResult ReadRegularFile(const fs::path& path, std::uint64_t limit) {
  Descriptor fd(OpenForReading(path));
  if (fd.get() < 0) {
    const int err = errno;
    return Refused(err == ENOENT ? ReadFailure::NotFound : ReadFailure::System, ErrnoText(err));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Refused(ReadFailure::System, ErrnoText(errno));
  if (!S_ISREG(st.st_mode)) return Refused(ReadFailure::NotRegular, NotRegularReason(st.st_mode));
  const auto tooLarge = [&] {
    return Refused(ReadFailure::TooLarge,
                   "it is larger than " + std::to_string(limit) + " bytes, the most allowed");
  };
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit) return tooLarge();

  ReadResult r;
  // The file may grow while it is read: read on up to one byte past the limit.
  // The byte past the size takes the end of file without growing the buffer,
  // which would copy a large file once more.
  r.bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == r.bytes.size()) {
      if (done > limit) return tooLarge();
      const std::uint64_t cap = limit == UINT64_MAX ? limit : limit + 1;
      r.bytes.resize(std::min<std::uint64_t>(cap, done + (std::uint64_t{1} << 16)));
      if (done == r.bytes.size()) break;
    }
    const ssize_t n = ::read(fd.get(), r.bytes.data() + done, r.bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Refused(ReadFailure::System, ErrnoText(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > limit) return tooLarge();
  r.bytes.resize(done);
  return r;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::uint64_t limit) {
  ReadResult r = ReadRegularFile(path, limit);
  if (!r.Ok()) return std::nullopt;
  return std::move(r.bytes);
}

std::vector<std::uint8_t> ReadFileHead(const fs::path& path, std::size_t count) {
  Descriptor fd(OpenForReading(path));
  if (fd.get() < 0) return {};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::vector<std::uint8_t> bytes(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

bool IsTemporaryFileOf(const fs::path& target, const std::string& name) {
  const std::string head = "." + TempPrefix(target) + std::string(kTempMarker);
  if (name.size() != head.size() + kTempHexDigits + kTempSuffix.size()) return false;
  if (name.compare(0, head.size(), head) != 0) return false;
  const std::string_view rest = std::string_view(name).substr(head.size());
  return IsHexDigits(rest.substr(0, kTempHexDigits)) && rest.substr(kTempHexDigits) == kTempSuffix;
}

WriteResult WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                const ChunkWriter& write) {
  const std::optional<fs::path> resolved =
      FinalTarget(path.has_parent_path() ? path : fs::path(".") / path);
  if (!resolved) return {false, ErrnoText(errno)};
  const fs::path target = resolved->has_parent_path() ? *resolved : fs::path(".") / *resolved;
  const fs::path folder = target.parent_path();

  // A new file gets the usual permissions; an existing one keeps its own.
  mode_t mode = 0666;
  struct stat st {};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed) {
    if (!S_ISREG(st.st_mode)) return {false, NotRegularReason(st.st_mode)};
    mode = st.st_mode & 07777;
  }
  RemoveStaleTemporaryFiles(target);

  std::random_device rd;
  int fd = -1;
  fs::path tempPath;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(rd()));
    tempPath = folder / ("." + TempPrefix(target) + std::string(kTempMarker) + digits +
                         std::string(kTempSuffix));
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int err = errno;
    // A folder that takes no new file may still hold a file that can be written.
    if (existed && (err == EACCES || err == EPERM) && ::access(target.c_str(), W_OK) == 0)
      return WriteInPlace(target, bytes, write, ErrnoText(err));
    return {false, ErrnoText(err)};
  }
  Descriptor file(fd);
  TemporaryFile temp(tempPath);
  if (existed) ::fchmod(fd, mode);  // the umask must not narrow an existing file's rights

  if (!WriteAll(fd, bytes, write) || ::fsync(fd) != 0) return {false, ErrnoText(errno)};
  if (!file.Close()) return {false, ErrnoText(errno)};
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return {false, ErrnoText(errno)};
  temp.Keep();
  return {true, {}};
}

WriteResult WriteFileAtomically(const fs::path& path, std::string_view text) {
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace veltrica
