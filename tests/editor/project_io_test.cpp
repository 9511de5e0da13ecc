// Saving the open project: what a save changes on the board, and that a
// failed save changes nothing.
#include "editor/project_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "language/texts.h"
#include "model/element_list.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Saves and loads projects through real files and compares the board in memory with what is on
// disk. TwoBoards supplies a project with something for each clean-up step of a normal save, and
// the tests check that an autosave or a failed save leaves that project alone. The load tests
// cover each kind of failure and the merging of imported boards.
Element PadAt(float x, float y) {
  Element p = NewPad({x, y}, layer::C1, pad_shape::Round, 30, 90);
  p.Clearance = 40;
  return p;
}

// Two boards; the current one has a pad inside, a pad far outside connected
// to it, a one-point track and a gap in the group numbering.
Project TwoBoards() {
  Project p = MakeDefaultProject("A");
  p.Boards.emplace_back("B");
  ElementList& a = p.Boards[0].Elements;
  a.push_back(PadAt(1000, -1000));
  a.push_back(PadAt(90000, -1000));
  // Connections are indices into the same list and are kept on both sides. Once the far pad is
  // pruned, index 1 would point at nothing, so it must go as well.
  a[0].Connections = {1};
  a[1].Connections = {0};
  Element stub = NewTrack(80, layer::C1);
  AppendPoint(stub, 500, -500);
  a.push_back(stub);
  a[0].Groups = {3};
  p.Boards[1].Elements.push_back(PadAt(90000, -1000));  // outside, but not current
  p.Modified = true;
  return p;
}

std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
  // A file that can not be read gives an empty vector, so a comparison fails instead of the test
  // crashing.
  return ReadFileBytes(path).value_or(std::vector<std::uint8_t>{});
}

TEST(SaveProjectTest, NormalSavePrunesNormalisesAndCompactsTheCurrentBoardOnly) {
  test::TempFolder dir;
  Project p = TwoBoards();
  ASSERT_TRUE(SaveProjectFile(p, dir / "p.vel", SaveMode::Normal).ok);
  EXPECT_FALSE(p.Modified);
  // Of three elements only the first pad stays: the far pad is outside the board and the track has
  // a single point.
  ASSERT_EQ(p.Boards[0].Elements.size(), 1u);
  EXPECT_TRUE(p.Boards[0].Elements[0].Connections.empty());
  // Group 3 becomes 1, as the numbering is closed up from 1.
  EXPECT_EQ(p.Boards[0].Elements[0].Groups, std::vector<std::int32_t>{1});
  EXPECT_EQ(p.Boards[1].Elements.size(), 1u);

  // What was written is what the board now holds.
  const ProjectFileContent back = ReadProjectFile(Read(dir / "p.vel"));
  EXPECT_EQ(back.Boards[0].Elements.size(), 1u);
  EXPECT_EQ(WriteProjectFile(p.Boards, p.Current, p.Info), Read(dir / "p.vel"));
}

TEST(SaveProjectTest, AutosaveKeepsElementsOutsideTheBoardAndTheModifiedFlag) {
  test::TempFolder dir;
  Project p = TwoBoards();
  ASSERT_TRUE(SaveProjectFile(p, dir / "p.bak", SaveMode::Autosave).ok);
  EXPECT_TRUE(p.Modified);
  EXPECT_EQ(p.Boards[0].Elements.size(), 3u);
  // Three elements stay in memory but two come back: reading drops the one-point track and keeps
  // the far pad.
  EXPECT_EQ(ReadProjectFile(Read(dir / "p.bak")).Boards[0].Elements.size(), 2u);  // read normalises
}

TEST(SaveProjectTest, FailedSaveLeavesBoardFlagAndPreviousFileAsTheyWere) {
  test::TempFolder dir;
  const auto path = dir / "p.vel";
  {
    std::ofstream old(path, std::ios::binary);
    old << "previous contents";
  }
  Project p = TwoBoards();
  const Project before = p;

  // A file size limit makes the write fail part-way, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when the limit is passed. Ignored, it lets the write
  // return an error that the save can report.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without special rights. It has to
  // stay below the size of the saved project, or the write would succeed.
  small.rlim_cur = 600;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult result = SaveProjectFile(p, path, SaveMode::Normal);
  // The limit holds for the whole process, so it is lifted before anything else is checked or
  // written.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(p.Modified);
  EXPECT_EQ(p.Boards[0].Elements.size(), 3u);
  EXPECT_EQ(p.Boards[0].Elements[0].Groups, std::vector<std::int32_t>{3});
  // Comparing the written form also catches changes in fields that the checks above do not name.
  EXPECT_EQ(WriteProjectFile(p.Boards, 0, p.Info), WriteProjectFile(before.Boards, 0, before.Info));
  const auto contents = Read(path);
  EXPECT_EQ(std::string(contents.begin(), contents.end()), "previous contents");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(SaveProjectTest, MissingFolderIsReportedWithThePath) {
  test::TempFolder dir;
  Project p = TwoBoards();
  const auto path = dir / "no such folder" / "p.vel";
  EXPECT_FALSE(SaveProjectFile(p, path, SaveMode::Normal).ok);
  SetLanguageSlot(1);
  EXPECT_EQ(SaveFailureMessage(path), "The file \"" + path.string() + "\" can not be written.");
}

TEST(SaveProjectTest, FileNamesNearTheLengthLimitCanBeWritten) {
  test::TempFolder dir;
  Project p = MakeDefaultProject("A");
  // 250 + 4 = 254 characters, one below the usual limit of 255. A temporary name made by adding a
  // suffix to this one would be too long.
  const auto path = dir / (std::string(250, 'x') + ".vel");
  EXPECT_TRUE(SaveProjectFile(p, path, SaveMode::Normal).ok);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(LoadProjectTest, ReportsEachKindOfFailure) {
  test::TempFolder dir;
  SetLanguageSlot(1);
  EXPECT_EQ(LoadProjectFile(dir / "missing.vel").failure, LoadFailure::NotFound);

  {
    std::ofstream f(dir / "x.vel", std::ios::binary);
    // The space after \x04 also ends the hex escape, which would otherwise take in any hex digits
    // that followed.
    f << "PK\x03\x04 not a layout";
  }
  const LoadResult notOurs = LoadProjectFile(dir / "x.vel");
  EXPECT_EQ(notOurs.failure, LoadFailure::NotVeltrica);
  EXPECT_EQ(LoadFailureMessage(notOurs, dir / "x.vel"), "\"x.vel\" is not a Veltrica file.");

  Project p = MakeDefaultProject("A");
  ASSERT_TRUE(SaveProjectFile(p, dir / "cut.vel", SaveMode::Normal).ok);
  auto bytes = Read(dir / "cut.vel");
  // The start of the file stays intact, so it is still recognised as a project and reported as
  // damaged, not as foreign.
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(WriteFileAtomically(dir / "cut.vel", bytes).ok);
  const LoadResult damaged = LoadProjectFile(dir / "cut.vel");
  EXPECT_EQ(damaged.failure, LoadFailure::Damaged);
  const std::string message = LoadFailureMessage(damaged, dir / "cut.vel");
  EXPECT_NE(message.find("cut.vel"), std::string::npos);
  EXPECT_NE(message.find("ends inside"), std::string::npos);
}

TEST(LoadProjectTest, ImportAppendsBoardsAndMarksTheProjectModified) {
  Project p = MakeDefaultProject("Mine");
  p.FileName = "/x/mine.vel";
  ProjectFileContent content;
  content.Boards.emplace_back("One");
  content.Boards.emplace_back("Two");
  content.Current = 0;
  content.Info.Title.SetText("theirs");
  AppendBoards(p, std::move(content));
  ASSERT_EQ(p.Boards.size(), 3u);
  // The last imported board becomes current. The import's own Current of 0 would have given index
  // 1.
  EXPECT_EQ(p.Current, 2);
  EXPECT_TRUE(p.Modified);
  EXPECT_EQ(p.FileName, "/x/mine.vel");
  // Only the boards are taken over; the project keeps its own title and file name.
  EXPECT_EQ(p.Info.Title.Text(), "");
}

}  // namespace
}  // namespace veltrica
