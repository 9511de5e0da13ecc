// Inputs that cannot be read and outputs that cannot be written: exit status
// 3, the program's message, and no file touched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>

#include "cli/cli_test_files.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RunCli;
using test::TempFolder;
using test::WriteBytes;

// Runs commands on inputs and outputs the tool must refuse, and compares the exit status, the
// messages and the files on disk with what is expected. The table tests build their files in a
// TempFolder, take a Listing, run the commands and take it again, so the files must exist before
// the first Listing. Listing holds paths only and cannot see changed content; an existing output
// is therefore compared by its bytes as well.
std::set<fs::path> Listing(const fs::path& folder) {
  std::set<fs::path> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(entry.path());
  return names;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  // compare() cuts the count to the length of s, so a text shorter than the prefix compares
  // unequal instead of throwing.
  return s.compare(0, prefix.size(), prefix) == 0;
}

// How the message is checked: as the whole text, or only its start where the
// reason comes from the reader.
enum class Check { Exact, Start, NotFound };

TEST(CliFailureTest, UnusableInputIsReportedAndNothingIsWritten) {
  const std::vector<std::uint8_t> good = test::ProjectBytes(MakeDefaultProject("Board 1"));
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;  // creates the input, or not
    Check check;
    // Left empty for NotFound, whose message quotes the full path and can only be built once the
    // temporary folder exists.
    std::string message;
  } cases[] = {
      {"missing.vel", [](const fs::path&) {}, Check::NotFound, ""},
      {"notes.vel",
       [](const fs::path& p) {
         WriteBytes(p, {'h', 'e', 'l', 'l', 'o', '\n'});
       },
       Check::Exact, "\"notes.vel\" is not a Veltrica file.\n"},
      {"short.vel",
       [](const fs::path& p) {
         // Ends inside the four-byte version at the head of a file, so there is no whole version
         // to judge.
         WriteBytes(p, {0x05, 0x33, 0xAA});
       },
       Check::Exact, "\"short.vel\" is not a Veltrica file.\n"},
      {"next.vel",
       [&](const fs::path& p) {
         std::vector<std::uint8_t> b = good;
         b[0] = 0x06;  // one version beyond the current one
         WriteBytes(p, b);
       },
       Check::Exact, "\"next.vel\" is not a Veltrica file.\n"},
      {"cut.vel",
       [&](const fs::path& p) {
         // The version survives, so the file is recognised and fails later as damaged. The ten
         // bytes are the empty comment's 4 and the last 6 of the company field before it.
         WriteBytes(p, {good.begin(), good.end() - 10});
       },
       Check::Start, "\"cut.vel\" is damaged and could not be read: "},
      {"folder.vel", [](const fs::path& p) { fs::create_directory(p); }, Check::Exact,
       "\"folder.vel\" is not a regular file.\n"},
      // Nobody writes into the FIFO: reading it would wait for ever.
      {"pipe.vel", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Check::Exact,
       "\"pipe.vel\" is not a regular file.\n"},
      // Sparse: larger than any project file may be, without taking the disc.
      {"huge.vel",
       [&](const fs::path& p) {
         WriteBytes(p, good);
         // 268,435,457 bytes, one more than the limit of 256 MB; the valid content in front leaves
         // the size as the only reason to refuse it.
         fs::resize_file(p, (std::uintmax_t{256} << 20) + 1);
       },
       Check::Exact, "\"huge.vel\" is too large: a project file holds at most 256 MB.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const fs::path in = tmp / c.name;
    c.make(in);
    const fs::path existing = tmp / "existing.vel";
    const std::vector<std::uint8_t> sentinel = {1, 2, 3};
    WriteBytes(existing, sentinel);
    const std::set<fs::path> before = Listing(tmp.Path());
    const std::string expected =
        c.check == Check::NotFound ? "\"" + in.string() + "\": File not found!\n" : c.message;

    // The two converts differ in their output: existing.vel must keep its bytes, and new.vel must
    // not appear.
    const std::vector<std::vector<std::string>> commands = {
        {"info", in.string()},
        {"info", "--json", in.string()},
        {"convert", in.string(), existing.string()},
        {"convert", in.string(), (tmp / "new.vel").string()},
    };
    for (const auto& args : commands) {
      SCOPED_TRACE(args.front() + " " + args[1]);
      const test::RunOutput r = RunCli(args);
      EXPECT_EQ(r.status, kExitIo);
      EXPECT_EQ(r.out, "");
      // back() is reached only when StartsWith held, and the prefix is not empty, so r.err has a
      // last character.
      if (c.check == Check::Start)
        EXPECT_TRUE(StartsWith(r.err, expected) && r.err.back() == '\n') << r.err;
      else
        EXPECT_EQ(r.err, expected);
    }
    EXPECT_EQ(ReadBytes(existing), sentinel);
    // Also catches a temporary file left behind, which the byte comparison above cannot show.
    EXPECT_EQ(Listing(tmp.Path()), before);
  }
}

TEST(CliFailureTest, DevicesAreRefusedAtOnce) {
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    for (const char* command : {"info", "drc", "gerber"}) {
      SCOPED_TRACE(std::string(command) + " " + device);
      const test::RunOutput r = RunCli({command, device});
      EXPECT_EQ(r.status, kExitIo);
      EXPECT_EQ(r.err, "\"" + fs::path(device).filename().string() + "\" is not a regular file.\n");
    }
  }
}

// A save replaces only a regular file; through a symbolic link it replaces
// the file the link leads to and keeps the link.
TEST(CliFailureTest, ConvertReplacesOnlyRegularFiles) {
  TempFolder tmp;
  const fs::path in = tmp / "in.vel";
  test::WriteProject(in, MakeDefaultProject("Board 1"));
  const fs::path fifo = tmp / "pipe.vel";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Nobody reads from the FIFO, so a plain open for writing would block; the command must refuse
  // it by its type.
  test::RunOutput r = RunCli({"convert", in.string(), fifo.string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_EQ(r.err,
            "The file \"" + fifo.string() + "\" can not be written. (it is not a regular file)\n");
  EXPECT_TRUE(fs::is_fifo(fifo));

  const fs::path target = tmp / "target.vel";
  WriteBytes(target, {1, 2, 3});
  const fs::path link = tmp / "link.vel";
  // A relative target is resolved from the link's own folder, so this reaches target.vel in tmp
  // whatever the working directory is.
  fs::create_symlink("target.vel", link);
  r = RunCli({"convert", in.string(), link.string()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // Both checks are needed: replacing the link itself would leave a regular file here and the old
  // three bytes in the target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), ReadBytes(in));
}

TEST(CliFailureTest, UnwritableOutputIsReportedAndLeftAlone) {
  TempFolder tmp;
  const fs::path in = tmp / "in.vel";
  test::WriteProject(in, MakeDefaultProject("Board 1"));
  const fs::path folder = tmp / "folder.vel";
  fs::create_directory(folder);
  const struct {
    const char* what;
    fs::path out;
    const char* reason;  // the system's, or ours
  } cases[] = {
      {"in a folder that does not exist", tmp / "no such folder" / "out.vel",
       "No such file or directory"},
      {"an existing folder", folder, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<fs::path> before = Listing(tmp.Path());
    const test::RunOutput r = RunCli({"convert", in.string(), c.out.string()});
    EXPECT_EQ(r.status, kExitIo);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "The file \"" + c.out.string() + "\" can not be written. (" + c.reason + ")\n");
    EXPECT_EQ(Listing(tmp.Path()), before);
  }
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace veltrica::cli
