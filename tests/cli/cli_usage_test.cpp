// The command line itself: help, usage errors, and the exit statuses of the
// built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "cli/cli_test_files.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

// Calls RunCli with argument lists and compares its status, standard output and standard error
// with the expected text. Help ends with kExitOk and goes to standard output; a usage error ends
// with kExitUsage and puts one line with the reason, an empty line and the whole of kUsage on
// standard error. Tests that need a readable input first write a small project into a TempFolder.
// The last test runs the built program through the shell and holds it to what RunCli gives for the
// same arguments, using ReadText and ShellQuoted.
TEST(CliUsageTest, HelpGoesToStandardOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-h"}, {"help"}, {"--help", "info"}, {"frobnicate", "--help"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.err, "");
  }
  // The loop compares with kUsage itself and would pass whatever it says, so two of its forms are
  // looked up by their text.
  EXPECT_NE(kUsage.find("info [--json] FILE"), std::string_view::npos);
  EXPECT_NE(kUsage.find("convert IN OUT"), std::string_view::npos);
}

// After a command, help shows how that command is called and each of its
// options with its help line and default; it wins over wrong arguments.
TEST(CliUsageTest, CommandHelpShowsItsFormsAndOptions) {
  const struct {
    std::vector<std::string> args;
    // Pieces of the expected text. A line break at either end ties a piece to the start or end of
    // a line, so that an option is found on its own help line.
    std::vector<std::string> lines;
  } cases[] = {
      {{"info", "--help"},
       {"Usage:\n  veltrica-cli info [--json] FILE\n", "\n  --json  one JSON object instead"}},
      {{"convert", "a.vel", "b.vel", "-h"}, {"Usage:\n  veltrica-cli convert IN OUT\n"}},
      {{"area", "--layer", "C3", "--board", "0", "--help"},
       {"  veltrica-cli area FILE [--board N] --layer L [--json]\n", "\n  --board N  ",
        "(default: the current board)\n", "\n  --layer L  "}},
      {{"gerber", "--help"},
       {"\n                      [--outline] [--punch [--mark]]",
        "mask oversize of pads (default: 0.30)\n", "\n  --language 0|1|2  "}},
      {{"image", "--xml", "-h"}, {"\n  --colour, --color  "}},
      {{"drc", "--help"}, {"\n  --copper MM  ", "\n  --no-copper  ", "\n  --no-mask-off-pads  "}},
      {{"macro", "show", "--help"},
       {"  veltrica-cli macro starter DIR\n", "  veltrica-cli macro show FILE\n"}},
  };
  // A command counts as built in if kUsage has a line that starts with two spaces, its name and a
  // space; otherwise its case is passed over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    // The picture commands exist only in builds with Qt.
    if (kUsage.find("\n  " + c.args.front() + " ") == std::string::npos) continue;
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.err, "");
    // The whole usage text may hold the same lines, so finding them is not enough to show that the
    // command's own help was printed.
    EXPECT_NE(r.out, kUsage);
    for (const std::string& line : c.lines)
      EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin\n" << r.out;
  }
}

// A usage error does no work: the existing input is not read into any output.
TEST(CliUsageTest, WrongArgumentsAreUsageErrors) {
  TempFolder tmp;
  const std::string in = (tmp / "in.vel").string();
  test::WriteProject(in, MakeDefaultProject("Board 1"));
  const std::string out = (tmp / "out.vel").string();
  // The first argument is taken as the command even if it looks like an option, and names are
  // matched with their case. Options do not count as operands, so "info --json" still lacks its
  // FILE.
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no command given"},
      {{"frobnicate", in}, "unknown command \"frobnicate\""},
      {{"INFO", in}, "unknown command \"INFO\""},
      {{"--json", "info", in}, "unknown command \"--json\""},
      {{"info"}, "info needs exactly one FILE"},
      {{"info", "--json"}, "info needs exactly one FILE"},
      {{"info", in, in}, "info needs exactly one FILE"},
      {{"info", "--xml", in}, "info: unknown option \"--xml\""},
      {{"info", "-j", in}, "info: unknown option \"-j\""},
      {{"convert"}, "convert needs exactly IN and OUT"},
      {{"convert", in}, "convert needs exactly IN and OUT"},
      {{"convert", in, out, out}, "convert needs exactly IN and OUT"},
      {{"convert", "--json", in, out}, "convert: unknown option \"--json\""},
      {{"help", "info"}, "help takes no arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "veltrica-cli: " + std::string(c.reason) + "\n\n" + std::string(kUsage));
  }
  EXPECT_FALSE(fs::exists(out));
}

// Options are read as the tool has always read them: the first mistake in
// the order of the arguments is reported, a switch takes no "=VALUE", a lone
// negative number is no operand, and "--name=" gives the empty value.
TEST(CliUsageTest, OptionsAreReadInOrderWithTheirSpellings) {
  TempFolder tmp;
  const std::string in = (tmp / "in.vel").string();
  test::WriteProject(in, MakeDefaultProject("Board 1"));
  // Swapping --xml and --board 0 changes which one is reported. "-10" after --smd-offset is taken
  // as its value and fails the range, while "-5" with no option waiting for a value is read as an
  // option. In "--layer=" the value is already given, so the C1 after it is not used as the layer.
  // A switch with "=1" is refused in different words by area and drc.
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } wrong[] = {
      {{"area", in, "--xml", "--board", "0"}, "area: unknown option \"--xml\""},
      {{"area", in, "--board", "0", "--xml"}, "area: \"0\" is not a board number (1, 2, ...)"},
      {{"area", in, "--json=1", "--layer", "C1"}, "area: unknown option \"--json=1\""},
      {{"area", in, "--json=", "--layer", "C1"}, "area: unknown option \"--json=\""},
      {{"area", in, "--layer", "C1", "-5"}, "area: unknown option \"-5\""},
      {{"area", in, "--layer=", "C1"}, "area: unknown layer \"\" (C1 S1 C2 S2 I1 I2 O)"},
      {{"area", in, "--board", "1", "--layer"}, "area: --layer needs a layer"},
      {{"drc", in, "--json=1"}, "drc: --json takes no value"},
      {{"drc", in, "--no-copper=1"}, "drc: --no-copper takes no value"},
      {{"drc", in, "--no-json"}, "drc: unknown option \"--no-json\""},
      {{"gerber", in, "--smd-offset", "-10"},
       "gerber: --smd-offset needs millimetres from -9.99 to 9.99"},
      {{"macro", "-x"}, "macro: unknown subcommand \"-x\""},
      {{"macro", "sort", "-x"}, "macro: unknown option \"-x\""},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.reason);
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.err, "veltrica-cli: " + std::string(c.reason) + "\n\n" + std::string(kUsage));
  }
  const test::RunOutput spaced = RunCli({"area", in, "--board", "1", "--layer", "C1"});
  ASSERT_EQ(spaced.status, kExitOk) << spaced.err;
  // Options may stand before FILE, a layer may be in lower case, and of two --layer values the
  // last, C1, is the one expected to count.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"area", "--board=1", in, "--layer=c1"},
           {"area", in, "--layer", "S1", "--layer", "C1", "--board", "1"},
       }) {
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, spaced.out);
  }
}

// After "--" nothing is an option, so a file may be named like one.
TEST(CliUsageTest, DoubleDashEndsTheOptions) {
  // A file name relative to the working directory, where no file named --json may exist. Read as
  // an option, it would leave info without a FILE and give kExitUsage instead.
  const test::RunOutput asFile = RunCli({"info", "--", "--json"});
  EXPECT_EQ(asFile.status, kExitIo);
  EXPECT_EQ(asFile.err, "\"--json\": File not found!\n");
  const test::RunOutput notHelp = RunCli({"info", "--", "--help"});
  EXPECT_EQ(notHelp.status, kExitIo);
  EXPECT_EQ(notHelp.out, "");
}

std::string ReadText(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

std::string ShellQuoted(const std::string& s) {
  std::string out = "'";
  // Inside single quotes the shell changes nothing, but a quote cannot be escaped there. It is
  // written as close, escaped quote, open: it's becomes 'it'\''s'.
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The built program: the exit status reaches the shell, and output and
// messages reach their own streams, as Run produces them.
TEST(CliUsageTest, ProgramExitStatusAndStreams) {
  const char* program = std::getenv("VELTRICA_CLI");
  if (program == nullptr || *program == '\0') GTEST_SKIP() << "VELTRICA_CLI is not set";
  TempFolder tmp;
  const std::string project = (tmp / "p.vel").string();
  test::WriteProject(project, MakeDefaultProject("Board 1"));
  const fs::path out = tmp / "stdout.txt";
  const fs::path err = tmp / "stderr.txt";
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"info", "--json", project}, kExitOk},
      {{"convert", project, (tmp / "c.vel").string()}, kExitOk},
      {{"--help"}, kExitOk},
      {{"info"}, kExitUsage},
      {{"info", (tmp / "missing.vel").string()}, kExitIo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::string command = ShellQuoted(program);
    for (const std::string& a : c.args) command += " " + ShellQuoted(a);
    // The shell empties both files on each run, so a case reads only its own output.
    command += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit status: 3 typically arrives as 768, and
    // WEXITSTATUS has a meaning only after WIFEXITED.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    const test::RunOutput direct = RunCli(c.args);
    EXPECT_EQ(direct.status, c.status);
    EXPECT_EQ(ReadText(out), direct.out);
    EXPECT_EQ(ReadText(err), direct.err);
  }
  EXPECT_EQ(test::ReadBytes(tmp / "c.vel"), test::ReadBytes(project));
}

}  // namespace
}  // namespace veltrica::cli
