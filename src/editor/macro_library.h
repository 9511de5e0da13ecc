// The macro library on disc: the folder tree of macro files under the root
// folder, the path of a tree node, and deleting a macro file, which never
// reaches outside the root.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/work_limits.h"

namespace veltrica {

struct MacroNode {
  std::string name;  // folder or file name, as the tree shows it
  bool folder = false;
  std::vector<MacroNode> children;
};

struct MacroScan {
  std::vector<MacroNode> tree;
  std::int64_t entries = 0;  // folder entries read
  bool stopped = false;      // at the entry limit, or cancelled: the tree is partial
};

// The folders (recursively) and macro files below `root`, each level sorted
// alphabetically without regard to case; names beginning with "." are
// skipped. An unreadable folder gives no children. Symbolic links are
// followed only to places inside the root, and never into a folder already
// shown, so a link cycle or a root of "/" costs a bounded scan: it stops
// after `maxEntries` folder entries, or as soon as `cancel` is set.
MacroScan ScanMacroFolder(const std::filesystem::path& root,
                          std::int64_t maxEntries = limits::kMaxMacroLibraryEntries,
                          const std::atomic<bool>* cancel = nullptr);

// The root followed by the names from the top node down, with the
// platform's separators.
std::filesystem::path MacroNodePath(const std::filesystem::path& root,
                                    std::span<const std::string> names);

// The names from the top node down to the first file named `fileName`
// (any letter case), in tree order; empty when there is none.
std::vector<std::string> FindMacroNode(const std::vector<MacroNode>& tree,
                                       const std::string& fileName);

// Whether `path` is a regular file (not a link) somewhere below `root`.
bool IsInsideMacroRoot(const std::filesystem::path& root, const std::filesystem::path& path);

// Deletes a macro file below `root`; returns an error text, empty on success.
std::string DeleteMacroFile(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace veltrica
