// The user documentation against the program: every example of docs/cli.md
// runs on the demo board with the exit status it states, every command and
// option of the help is documented, and every picture the pages show exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_test_files.h"

namespace veltrica::cli::test {
namespace {

const fs::path kSource = VELTRICA_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Example {
  std::vector<std::string> args;  // after "veltrica-cli"
  std::set<int> statuses;         // the exit statuses the line allows
  std::string line;
};

// Lines "veltrica-cli ARGS  # exit A[ or B]" inside ```sh blocks.
std::vector<Example> Examples(const std::string& page) {
  std::vector<Example> examples;
  std::istringstream in(page);
  std::string line;
  bool inBlock = false;
  const std::regex exitNote(R"(^(veltrica-cli .*?)\s+# exit (\d)(?: or (\d))?\s*$)");
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      inBlock = !inBlock && line == "```sh";
      continue;
    }
    if (!inBlock || !line.starts_with("veltrica-cli ")) continue;
    std::smatch m;
    Example e{{}, {}, line};
    if (std::regex_match(line, m, exitNote)) {
      std::istringstream words(m[1].str());
      std::string w;
      words >> w;  // the program name
      while (words >> w) e.args.push_back(w);
      e.statuses.insert(std::stoi(m[2].str()));
      if (m[3].matched) e.statuses.insert(std::stoi(m[3].str()));
    }
    examples.push_back(std::move(e));
  }
  return examples;
}

// Runs the rest of a test in `folder`, as a user would run the examples.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(before_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path before_;
};

// Whether this build has the command: the picture commands need Qt and are
// left out of a build without the editor.
bool Built(const std::string& command) {
  return std::string_view(kUsage).find("\n  " + command + " ") != std::string_view::npos;
}

// The value of an output option, or nothing.
std::string OutputOf(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--out" || args[i] == "--pdf") return args[i + 1];
  return {};
}

TEST(DocumentationTest, DocumentedExamplesRunOnTheDemoBoard) {
  const std::vector<Example> examples = Examples(ReadText(kSource / "docs/cli.md"));
  ASSERT_GE(examples.size(), 20u);
  TempFolder tmp;
  // The examples name the repository's files as seen from its top folder.
  fs::create_directory_symlink(kSource / "examples", tmp / "examples");
  fs::create_directory_symlink(kSource / "macros", tmp / "macros");
  const WorkingFolder inTmp(tmp.Path());
  for (const Example& e : examples) {
    SCOPED_TRACE(e.line);
    ASSERT_FALSE(e.statuses.empty()) << "an example needs \"# exit N\"";
    ASSERT_FALSE(e.args.empty());
    if (!Built(e.args.front())) continue;
    const RunOutput r = RunCli(e.args);
    EXPECT_TRUE(e.statuses.contains(r.status)) << "exit " << r.status << "\n" << r.err;
    const std::string out = OutputOf(e.args);
    if (r.status == kExitOk && !out.empty()) {
      EXPECT_TRUE(fs::exists(out)) << out;
    }
  }
}

TEST(DocumentationTest, EveryCommandAndOptionOfTheHelpIsDocumented) {
  const std::string page = ReadText(kSource / "docs/cli.md");
  const std::vector<Example> examples = Examples(page);
  const std::string usage(kUsage);
  const std::regex command(R"(\n  ([a-z]+)[ ,\n])");
  int commands = 0;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), command);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    SCOPED_TRACE(name);
    ++commands;
    EXPECT_NE(page.find("## `" + name + "`"), std::string::npos) << "no section";
    const bool hasExample = std::any_of(examples.begin(), examples.end(), [&](const Example& e) {
      return !e.args.empty() && e.args.front() == name;
    });
    EXPECT_TRUE(hasExample || name == "help") << "no example";
  }
  EXPECT_GE(commands, Built("render") ? 17 : 14);
  const std::regex option(R"(--[a-z][a-z0-9-]*[a-z0-9](?![A-Za-z0-9-]))");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(std::regex_search(page, std::regex(it->str() + "(?![a-z0-9-])"))) << it->str();
}

// Markdown pictures "![text](path)" of a page, relative to it.
std::vector<fs::path> Pictures(const fs::path& page) {
  const std::string text = ReadText(page);
  const std::regex picture(R"(!\[[^\]]*\]\(([^)\s]+)\))");
  std::vector<fs::path> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), picture);
       it != std::sregex_iterator(); ++it)
    found.push_back(page.parent_path() / (*it)[1].str());
  return found;
}

TEST(DocumentationTest, EveryPictureThePagesShowExists) {
  const struct {
    const char* page;
    std::size_t atLeast;
  } kPages[] = {{"README.md", 1}, {"docs/guide.md", 6}, {"docs/cli.md", 0}};
  const std::string pngSignature = "\x89PNG\r\n\x1a\n";
  for (const auto& p : kPages) {
    SCOPED_TRACE(p.page);
    ASSERT_TRUE(fs::exists(kSource / p.page));
    const std::vector<fs::path> pictures = Pictures(kSource / p.page);
    EXPECT_GE(pictures.size(), p.atLeast);
    for (const fs::path& picture : pictures) {
      ASSERT_TRUE(fs::is_regular_file(picture)) << picture;
      EXPECT_EQ(ReadText(picture).substr(0, 8), pngSignature) << picture << " is not a PNG";
    }
  }
}

}  // namespace
}  // namespace veltrica::cli::test
