// The macro folder tree on disc and deleting macro files, which never
// reaches outside the library root.
#include "editor/macro_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Runs the macro folder scan, the lookup by name and the deletion of files on real folders and
// links in a temporary folder. A scan gives a tree of nodes, which is flattened to one string so
// that order, nesting and omissions are checked in one comparison. The lookup turns the tree into
// the names from the root down to a file, and these are joined back into a path. An entry limit
// and a cancel flag bound the scan, and its stopped flag tells a cut tree from a full one.
void Touch(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// Puts a folder's children in parentheses after its name and a space after each node, so an empty
// folder reads "Empty() " and a filled one has a space before its closing bracket.
std::string Dump(const std::vector<MacroNode>& nodes) {
  std::string s;
  for (const MacroNode& n : nodes) {
    s += n.name;
    if (n.folder) s += "(" + Dump(n.children) + ")";
    s += " ";
  }
  return s;
}

TEST(MacroLibraryTest, TreeHoldsSortedFoldersAndMacroFilesOnly) {
  test::TempFolder root;
  Touch(root / "SMD" / "SOIC" / "soic-8.vmk");
  Touch(root / "SMD" / "0805.VMK");
  Touch(root / "SMD" / "notes.txt");
  Touch(root / "through" / "DIL-8.vmk");
  Touch(root / "through" / ".hidden.vmk");
  Touch(root / ".git" / "x.vmk");
  Touch(root / "alpha.vmk");
  std::filesystem::create_directories(root / "Empty");
  // alpha.vmk comes before the capitalised folders, which plain byte order over all names would
  // not give. The extension counts in either case, names starting with a dot are left out, and an
  // empty folder stays.
  EXPECT_EQ(Dump(ScanMacroFolder(root.Path()).tree),
            "alpha.vmk Empty() SMD(0805.VMK SOIC(soic-8.vmk ) ) through(DIL-8.vmk ) ");
  EXPECT_TRUE(ScanMacroFolder(root / "missing").tree.empty());

  const std::vector<MacroNode> tree = ScanMacroFolder(root.Path()).tree;
  // The lookup ignores case but returns the names as spelled on disc, which a path needs on a
  // case-sensitive file system.
  const std::vector<std::string> found = FindMacroNode(tree, "SOIC-8.VMK");
  EXPECT_EQ(found, (std::vector<std::string>{"SMD", "SOIC", "soic-8.vmk"}));
  EXPECT_EQ(MacroNodePath(root.Path(), found), root / "SMD" / "SOIC" / "soic-8.vmk");
  EXPECT_TRUE(FindMacroNode(tree, "SMD").empty());  // folders are not files
  EXPECT_TRUE(FindMacroNode(tree, "none.vmk").empty());
}

// Links lead only to places inside the root that are not shown yet; a cycle
// or a root of "/" ends at the entry limit, and the scan says it stopped.
TEST(MacroLibraryTest, LinksAndLargeFoldersCostABoundedScan) {
  test::TempFolder dir;
  const std::filesystem::path root = dir / "lib";
  Touch(root / "SMD" / "0805.vmk");
  Touch(dir / "outside" / "far.vmk");
  Touch(dir / "outside.vmk");
  namespace fs = std::filesystem;
  // Here a leads to the root itself and b to the folder above it, so following either would reach
  // the same files again under ever longer paths.
  fs::create_directory_symlink(".", root / "a");
  fs::create_directory_symlink("..", root / "b");
  fs::create_directory_symlink("SMD", root / "SMD" / "again");
  fs::create_directory_symlink(dir / "outside", root / "out");
  fs::create_symlink(dir / "outside.vmk", root / "linked.vmk");
  fs::create_symlink(root / "SMD" / "0805.vmk", root / "inside.vmk");
  const MacroScan scan = ScanMacroFolder(root);
  // linked.vmk is dropped because its target lies outside the root, while inside.vmk is shown
  // beside the file it points to.
  EXPECT_EQ(Dump(scan.tree), "inside.vmk SMD(0805.vmk ) ");
  EXPECT_FALSE(scan.stopped);

  for (int i = 0; i < 30; ++i) Touch(root / "many" / ("m" + std::to_string(i) + ".vmk"));
  const MacroScan cut = ScanMacroFolder(root, 20);
  EXPECT_TRUE(cut.stopped);
  EXPECT_EQ(cut.entries, 20);

  // The limit counts entries looked at, not macros found. The test relies on the machine's root
  // folder yielding at least 500 of them.
  const MacroScan everything = ScanMacroFolder("/", 500);
  EXPECT_TRUE(everything.stopped);
  EXPECT_EQ(everything.entries, 500);

  // The flag is set before the scan begins, and the limit of 1000 is far above what this root
  // holds, so stopped can only come from the flag.
  const std::atomic<bool> cancelled{true};
  const MacroScan none = ScanMacroFolder(root, 1000, &cancelled);
  EXPECT_TRUE(none.stopped);
  EXPECT_TRUE(none.tree.empty());
}

TEST(MacroLibraryTest, DeletingReachesOnlyFilesInsideTheRoot) {
  test::TempFolder dir;
  const std::filesystem::path root = dir / "lib";
  Touch(root / "a" / "x.vmk");
  Touch(dir / "outside.vmk");
  std::filesystem::create_directory_symlink(dir.Path(), root / "link");

  // Three ways out of the root come first: directly, through ".." and through a link whose path
  // looks as if it were inside. Then follow a folder, the root itself and a file that does not
  // exist.
  const std::filesystem::path refused[] = {dir / "outside.vmk",
                                           root / "a" / ".." / ".." / "outside.vmk",
                                           root / "link" / "outside.vmk",
                                           root / "a",
                                           root,
                                           root / "a" / "missing.vmk"};
  for (const std::filesystem::path& p : refused) {
    // The result is an error text, so a refusal is non-empty and a successful deletion gives an
    // empty string.
    EXPECT_FALSE(DeleteMacroFile(root, p).empty()) << p;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "outside.vmk"));
  EXPECT_TRUE(DeleteMacroFile(root, root / "a" / "x.vmk").empty());
  EXPECT_FALSE(std::filesystem::exists(root / "a" / "x.vmk"));
}

}  // namespace
}  // namespace veltrica
