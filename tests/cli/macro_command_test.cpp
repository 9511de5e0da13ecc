// The macro command: the starter library written into a folder, a macro
// file's read-out, and its usage and file errors.
#include "cli/macro_command.h"

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli/cli_test_files.h"
#include "editor/starter_library.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::RunOutput;
using test::TempFolder;

// The two commands are chained: show reads a file that starter has just written, so writer and
// reader are tested against each other.
TEST(MacroCommandTest, StarterWritesTheLibraryAndShowReadsItBack) {
  TempFolder dir;
  const RunOutput written = RunCli({"macro", "starter", (dir / "lib").string()});
  EXPECT_EQ(written.status, kExitOk) << written.err;
  // The count is taken from StarterLibrary itself, so the library can grow without a change here.
  EXPECT_NE(written.out.find(std::to_string(StarterLibrary().size()) + " macros"),
            std::string::npos);
  const RunOutput shown =
      RunCli({"macro", "show", (dir / "lib" / "Through-hole" / "DIL" / "DIL-8.vmk").string()});
  EXPECT_EQ(shown.status, kExitOk) << shown.err;
  // The comparison stops at the element count, which leaves the number of drawing elements free to
  // change. The pads are checked separately, as a DIL-8 needs eight.
  EXPECT_EQ(shown.out.substr(0, shown.out.find("elements")),
            "version: 5\nname: DIL-8\ndescription: Dual in-line, 8 pins, 2.54 mm, rows 7.62 "
            "mm\n");
  EXPECT_NE(shown.out.find("pads: 8\n"), std::string::npos);
}

TEST(MacroCommandTest, UsageAndFileErrors) {
  TempFolder dir;
  // These five bytes serve two cases: show can not read them as a macro, and starter can not
  // create a folder below a plain file.
  test::WriteBytes(dir / "bad.vmk", {1, 2, 3, 4, 5});
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"macro"}, kExitUsage},
      {{"macro", "sort"}, kExitUsage},
      {{"macro", "starter"}, kExitUsage},
      {{"macro", "show", "a", "b"}, kExitUsage},
      {{"macro", "show", "--json", "a"}, kExitUsage},
      {{"macro", "show", (dir / "missing.vmk").string()}, kExitIo},
      {{"macro", "show", (dir / "bad.vmk").string()}, kExitIo},
      {{"macro", "starter", (dir / "bad.vmk" / "lib").string()}, kExitIo},
  };
  for (const Case& k : cases) {
    const RunOutput r = RunCli(k.args);
    // The last argument labels a failure, since it is what tells most of the cases apart.
    EXPECT_EQ(r.status, k.status) << k.args.back();
    EXPECT_FALSE(r.err.empty()) << k.args.back();
  }
}

}  // namespace
}  // namespace veltrica::cli
