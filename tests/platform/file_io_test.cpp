// Reading and saving files whatever the path names: only regular files are
// read, at once and within a size limit; a save replaces only a regular file
// (through a symbolic link, the file it leads to), leaves no temporary file
// behind and clears away stale ones of its target.
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(ReadRegularFileTest, DevicesFifosAndFoldersAreRefusedAtOnce) {
  test::TempFolder tmp;
  const fs::path fifo = tmp / "pipe.vel";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const struct {
    fs::path path;
    ReadFailure failure;
    const char* error;
  } cases[] = {
      {"/dev/zero", ReadFailure::NotRegular, "it is not a regular file"},
      {fifo, ReadFailure::NotRegular, "it is not a regular file"},  // nobody writes: no wait
      {tmp.Path(), ReadFailure::NotRegular, "it is a folder"},
      {tmp / "missing.vel", ReadFailure::NotFound, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const ReadResult r = ReadRegularFile(c.path);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_TRUE(ReadFileHead(c.path, 4).empty());
  }
}

TEST(ReadRegularFileTest, TheSizeLimitIsCheckedBeforeReading) {
  test::TempFolder tmp;
  const fs::path file = tmp / "ten.vel";
  WriteText(file, "0123456789");
  EXPECT_EQ(ReadRegularFile(file, 10).bytes.size(), 10u);
  const ReadResult r = ReadRegularFile(file, 9);
  EXPECT_EQ(r.failure, ReadFailure::TooLarge);
  EXPECT_EQ(r.error, "it is larger than 9 bytes, the most allowed");
  EXPECT_FALSE(ReadFileBytes(file, 9));
  EXPECT_EQ(ReadFileHead(file, 4).size(), 4u);
}

TEST(WriteFileAtomicallyTest, WhatIsNoRegularFileIsRefusedAndKept) {
  test::TempFolder tmp;
  const fs::path fifo = tmp / "pipe.vel";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path folder = tmp / "folder.vel";
  fs::create_directory(folder);
  for (const auto& [path, reason] :
       {std::pair{fifo, "it is not a regular file"}, std::pair{folder, "it is a folder"}}) {
    SCOPED_TRACE(path.string());
    const std::set<std::string> before = Names(tmp.Path());
    const WriteResult w = WriteFileAtomically(path, "data");
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, reason);
    EXPECT_EQ(Names(tmp.Path()), before);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));

  // A link to a device is refused the same way, and the link stays.
  const fs::path link = tmp / "null.vel";
  fs::create_symlink("/dev/null", link);
  EXPECT_EQ(WriteFileAtomically(link, "data").error, "it is not a regular file");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(WriteFileAtomicallyTest, ASymbolicLinkIsKeptAndItsTargetReplaced) {
  test::TempFolder tmp;
  fs::create_directory(tmp / "real");
  const fs::path target = tmp / "real" / "board.vel";
  WriteText(target, "old");
  ::chmod(target.c_str(), 0640);
  // A chain of two links, the first one relative.
  fs::create_symlink(target, tmp / "absolute.vel");
  fs::create_symlink("absolute.vel", tmp / "relative.vel");

  ASSERT_TRUE(WriteFileAtomically(tmp / "relative.vel", "new").ok);
  EXPECT_TRUE(fs::is_symlink(tmp / "relative.vel"));
  EXPECT_TRUE(fs::is_symlink(tmp / "absolute.vel"));
  EXPECT_EQ(fs::read_symlink(tmp / "relative.vel"), "absolute.vel");
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(tmp / "real"), std::set<std::string>{"board.vel"});

  // A link whose file does not exist yet creates it.
  fs::create_symlink("real/later.vel", tmp / "dangling.vel");
  ASSERT_TRUE(WriteFileAtomically(tmp / "dangling.vel", "first").ok);
  EXPECT_TRUE(fs::is_symlink(tmp / "dangling.vel"));
  EXPECT_EQ(ReadText(tmp / "real" / "later.vel"), "first");

  // A loop of links is no file to write.
  fs::create_symlink("loop2.vel", tmp / "loop1.vel");
  fs::create_symlink("loop1.vel", tmp / "loop2.vel");
  const WriteResult loop = WriteFileAtomically(tmp / "loop1.vel", "x");
  EXPECT_FALSE(loop.ok);
  EXPECT_EQ(loop.error, std::strerror(ELOOP));
  EXPECT_TRUE(fs::is_symlink(tmp / "loop1.vel"));
}

void SetAge(const fs::path& path, std::chrono::hours age) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(WriteFileAtomicallyTest, TemporaryFilesCarryTheTargetsNameAndStaleOnesGo) {
  test::TempFolder tmp;
  const fs::path target = tmp / "board.vel";
  EXPECT_TRUE(IsTemporaryFileOf(target, ".board.vel~vlt0123abcd.tmp"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".board.vel~vlt0123abcd.tmp~"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".other.vel~vlt0123abcd.tmp"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".board.vel~vlt0123abcz.tmp"));
  EXPECT_FALSE(IsTemporaryFileOf(target, "board.vel"));

  const char* staleOwn = ".board.vel~vlt00000001.tmp";
  const char* freshOwn = ".board.vel~vlt00000002.tmp";
  const char* staleOther = ".other.vel~vlt00000003.tmp";
  const char* staleUnnamed = ".vlt00000004.tmp";  // as earlier versions named them
  const char* staleLookalike = ".board.vel~vlt0000000.tmp";
  for (const char* name : {staleOwn, freshOwn, staleOther, staleUnnamed, staleLookalike})
    WriteText(tmp / name, "left by a killed save");
  for (const char* name : {staleOwn, staleOther, staleUnnamed, staleLookalike})
    SetAge(tmp / name, std::chrono::hours(25));
  SetAge(tmp / freshOwn, std::chrono::hours(23));

  ASSERT_TRUE(WriteFileAtomically(target, "saved").ok);
  EXPECT_EQ(Names(tmp.Path()),
            (std::set<std::string>{"board.vel", freshOwn, staleOther, staleLookalike}));

  // A failed save removes its own temporary file.
  const ChunkWriter failing = [](int, std::span<const std::uint8_t>) -> long {
    errno = ENOSPC;
    return -1;
  };
  const std::string longName(250, 'n');
  for (const fs::path& t : {target, tmp / longName}) {
    const std::set<std::string> before = Names(tmp.Path());
    const WriteResult w = WriteFileAtomically(
        t, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("abc"), 3), failing);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, std::strerror(ENOSPC));
    EXPECT_EQ(Names(tmp.Path()), before);
  }
  EXPECT_TRUE(WriteFileAtomically(tmp / longName, "a name near the limit").ok);
}

// Runs `work` in a child process as the unprivileged user "nobody" (when this
// is root, as in CI), with `systemTemp` as its temporary folder, and returns
// its exit status.
int RunAsNobody(const fs::path& systemTemp, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TMPDIR", systemTemp.c_str(), 1);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(WriteFileAtomicallyTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  test::TempFolder tmp;
  const fs::path folder = tmp / "locked";
  fs::create_directory(folder);
  const fs::path open = folder / "open.vel";
  const fs::path closed = folder / "closed.vel";
  WriteText(open, "previous content");
  WriteText(closed, "not ours to change");
  ::chmod(open.c_str(), 0666);
  ::chmod(closed.c_str(), 0644);
  ::chmod(folder.c_str(), 0555);

  // Written in place, with no backup copy left anywhere. The backups go to a
  // temporary folder of this test's own, which no other test writes into.
  const fs::path systemTemp = tmp / "system-temp";
  fs::create_directory(systemTemp);
  ::chmod(systemTemp.c_str(), 0777);
  const std::set<std::string> tempBefore = Names(systemTemp);
  EXPECT_EQ(RunAsNobody(systemTemp, [&] { return WriteFileAtomically(open, "new").ok ? 0 : 1; }),
            0);
  EXPECT_EQ(ReadText(open), "new");
  EXPECT_EQ(Names(systemTemp), tempBefore);

  // A write that fails part way puts the previous content back.
  EXPECT_EQ(
      RunAsNobody(
          systemTemp,
          [&] {
            int calls = 0;
            const ChunkWriter failSecond = [&](int fd, std::span<const std::uint8_t> b) -> long {
              if (++calls > 1) {
                errno = ENOSPC;
                return -1;
              }
              return static_cast<long>(::write(fd, b.data(), 1));
            };
            const std::string text = "a longer new content";
            const WriteResult w = WriteFileAtomically(
                open, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                failSecond);
            return !w.ok && w.error == std::strerror(ENOSPC) ? 0 : 1;
          }),
      0);
  EXPECT_EQ(ReadText(open), "new");
  EXPECT_EQ(Names(systemTemp), tempBefore);

  // Neither the folder nor the file can be written: refused with the reason.
  EXPECT_EQ(RunAsNobody(systemTemp,
                        [&] {
                          const WriteResult w = WriteFileAtomically(closed, "changed");
                          return !w.ok && w.error == std::strerror(EACCES) ? 0 : 1;
                        }),
            0);
  EXPECT_EQ(ReadText(closed), "not ours to change");
  EXPECT_EQ(Names(folder), (std::set<std::string>{"closed.vel", "open.vel"}));
  ::chmod(folder.c_str(), 0755);
}

}  // namespace
}  // namespace veltrica
