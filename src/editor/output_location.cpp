/*
 * Works out the folder and file name a save dialog opens with, purely from the passed strings and
 * a look at the disk; nothing is remembered between calls.
 */
#include "editor/output_location.h"

#include <filesystem>

namespace veltrica {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& f) {
  // The error_code overload makes a path that can't be examined count as no folder instead of
  // throwing.
  std::error_code ec;
  return !f.empty() && fs::is_directory(f, ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  // equivalent compares what the paths lead to, so two spellings of one folder match.
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

OutputStart OutputStartFor(const std::string& lastFolder, const std::string& programFolder,
                           const std::string& projectFile, const std::string& name,
                           const std::string& extension) {
  OutputStart s;
  const std::string projectFolder =
      projectFile.empty() ? std::string() : fs::path(projectFile).parent_path().string();
  const bool used = IsFolder(lastFolder) && !SameFolder(lastFolder, programFolder);
  // The last folder gets a second chance below: if it is the program folder and the project has no
  // usable folder, it is still taken. If no folder exists, s.folder stays empty.
  if (used)
    s.folder = lastFolder;
  else if (IsFolder(projectFolder))
    s.folder = projectFolder;
  else if (IsFolder(lastFolder))
    s.folder = lastFolder;
  const std::string stem =
      projectFile.empty() ? std::string() : fs::path(projectFile).stem().string();
  // For a project file "amp.x", the name "C1.GBR" gives "amp_C1.GBR", and an empty name with
  // extension "txt" gives "amp.txt". The extension is passed without its dot and is ignored when
  // there is a name.
  if (stem.empty())
    s.name = name;
  else if (name.empty())
    s.name = extension.empty() ? stem : stem + "." + extension;
  else
    s.name = stem + "_" + name;
  return s;
}

}  // namespace veltrica
