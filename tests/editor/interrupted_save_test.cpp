// Saves that fail part way: a writer that stops at every byte offset of a
// small project must leave the previous file, the folder and the open project
// as they were; short writes still complete and a write that makes no
// progress fails instead of hanging.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "editor/project_io.h"
#include "model/element.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

Project SmallProject(int tracks) {
  Project p = MakeDefaultProject("A");
  for (int i = 0; i < tracks; ++i) {
    Element t = NewTrack(80, layer::C2);
    AppendPoint(t, {100.0f + 100 * i, -100});
    AppendPoint(t, {100.0f + 100 * i, -900});
    p.CurrentBoard()->Elements.push_back(std::move(t));
  }
  p.Modified = true;
  return p;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Lets `budget` bytes through in all, in chunks of at most `chunk`, then
// fails as a full disk does.
ChunkWriter FailingAfter(std::size_t budget, std::size_t chunk) {
  return [budget, chunk](int fd, std::span<const std::uint8_t> bytes) mutable -> long {
    if (budget == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min({budget, chunk, bytes.size()});
    budget -= n;
    return static_cast<long>(::write(fd, bytes.data(), n));
  };
}

struct PreviousCase {
  const char* name;
  bool previousFile;  // a save over an older version, or the first save
};

class InterruptedSaveTest : public ::testing::TestWithParam<PreviousCase> {};

TEST_P(InterruptedSaveTest, AFailureAtAnyByteLeavesThePreviousFileAndTheProject) {
  test::TempFolder folder;
  const fs::path file = folder / "board.vel";
  std::optional<std::vector<std::uint8_t>> previous;
  if (GetParam().previousFile) {
    Project old = SmallProject(1);
    ASSERT_TRUE(SaveProjectFile(old, file, SaveMode::Normal).ok);
    previous = ReadFileBytes(file);
  }
  const auto filesBefore = FilesIn(folder.Path());

  Project project = SmallProject(3);
  const std::vector<std::uint8_t> wanted =
      WriteProjectFile(project.Boards, project.Current, project.Info);
  ASSERT_GT(wanted.size(), 100u);
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, wanted.size()}) {
    for (std::size_t at = 0; at < wanted.size(); ++at) {
      SCOPED_TRACE("failing after byte " + std::to_string(at) + ", chunks of " +
                   std::to_string(chunk));
      const SaveResult r =
          SaveProjectFile(project, file, SaveMode::Normal, FailingAfter(at, chunk));
      ASSERT_FALSE(r.ok);
      EXPECT_FALSE(r.error.empty());
      ASSERT_EQ(ReadFileBytes(file), previous);
      ASSERT_EQ(FilesIn(folder.Path()), filesBefore);  // no temporary file left behind
      EXPECT_TRUE(project.Modified);
      ASSERT_EQ(project.CurrentBoard()->Elements.size(), 3u);
    }
    // With room for every byte the same writer completes the save, short writes and all.
    Project copy = SmallProject(3);
    ASSERT_TRUE(
        SaveProjectFile(copy, file, SaveMode::Normal, FailingAfter(wanted.size(), chunk)).ok);
    EXPECT_EQ(ReadFileBytes(file), wanted);
    EXPECT_FALSE(copy.Modified);
    if (previous) {
      ASSERT_TRUE(WriteFileAtomically(file, *previous).ok);
    } else {
      fs::remove(file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, InterruptedSaveTest,
                         ::testing::Values(PreviousCase{"OverAnOlderFile", true},
                                           PreviousCase{"FirstSave", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterruptedSave, AWriteThatMakesNoProgressFailsInsteadOfHanging) {
  test::TempFolder folder;
  const fs::path file = folder / "board.vel";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old")).ok);
  int calls = 0;
  const ChunkWriter stuck = [&](int, std::span<const std::uint8_t>) -> long {
    ++calls;
    return calls > 1000 ? -1 : 0;  // the limit only ends a loop that would never stop
  };
  Project project = SmallProject(2);
  const SaveResult r = SaveProjectFile(project, file, SaveMode::Autosave, stuck);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<fs::path>{"board.vel"}));
}

}  // namespace
}  // namespace veltrica
