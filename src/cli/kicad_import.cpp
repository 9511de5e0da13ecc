/*
 * Converts footprint files to macro files, one folder per library, and sums up the run.
 * ImportKicadFootprints sorts each source into folder, single file or neither, and ImportOne
 * converts and writes one footprint. Both add to a shared Tally, from which the summary and the
 * exit status are made. A footprint that fails to load or write is counted, and the run goes on.
 */
#include "cli/kicad_import.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/cli.h"
#include "kicad/footprint_library.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

namespace fs = std::filesystem;

struct Tally {
  int converted = 0;
  // Counts footprints, whereas byKind counts single warnings: one file with three warnings adds 1
  // here and 3 there.
  int withWarnings = 0;
  int failed = 0;
  std::array<int, kicad::kWarningKindCount> byKind{};
};

void ImportOne(const fs::path& file, const std::string& library, const fs::path& outDir,
               bool verbose, Tally& tally, std::ostream& out, std::ostream& err) {
  const std::string shown = library + "/" + file.filename().string();
  try {
    const kicad::LoadedFootprint loaded = kicad::LoadFootprintFile(file);
    const fs::path folder = outDir / library;
    std::error_code ec;
    // The error code is not looked at; if the folder cannot be made, the write below fails and
    // reports it.
    fs::create_directories(folder, ec);
    const fs::path target = folder / (kicad::FootprintName(file) + ".vmk");
    const WriteResult written = WriteFileAtomically(target, kicad::FootprintMacroFile(loaded));
    if (!written.ok) {
      err << "veltrica-cli: " << target.string() << ": " << written.error << "\n";
      ++tally.failed;
      return;
    }
    // Counted only after the write succeeded, so converted and failed never both count the same
    // footprint.
    ++tally.converted;
    const auto& warnings = loaded.converted.warnings;
    if (!warnings.empty()) ++tally.withWarnings;
    for (const kicad::Warning& w : warnings) {
      ++tally.byKind[static_cast<std::size_t>(w.kind)];
      if (verbose) out << shown << ": line " << w.line << ": " << w.text << "\n";
    }
  } catch (const kicad::FootprintFileError& e) {
    // The message names the file without its library; say which one.
    err << "veltrica-cli: " << library << "/" << e.what() << "\n";
    ++tally.failed;
  }
}

}  // namespace

int ImportKicadFootprints(const std::vector<std::string>& sources, const std::string& outDir,
                          bool verbose, std::ostream& out, std::ostream& err) {
  Tally tally;
  for (const std::string& source : sources) {
    const fs::path path(source);
    std::error_code ec;
    // The overload with an error code returns false where the other would throw, so a bad path
    // ends in the last branch.
    if (fs::is_directory(path, ec)) {
      const std::string library = kicad::LibraryName(path);
      for (const fs::path& file : kicad::ListFootprints(path))
        ImportOne(file, library, outDir, verbose, tally, out, err);
    } else if (fs::is_regular_file(path, ec)) {
      // A single file goes into the folder of its library.
      const fs::path parent = path.parent_path();
      const std::string library =
          parent.empty() ? std::string("KiCad") : kicad::LibraryName(fs::absolute(parent, ec));
      ImportOne(path, library, outDir, verbose, tally, out, err);
    } else {
      err << "veltrica-cli: " << source << ": no such file or folder\n";
      // A missing source counts as one failed footprint, so it is part of the total and affects
      // the exit status.
      ++tally.failed;
    }
  }
  const int total = tally.converted + tally.failed;
  out << total << (total == 1 ? " footprint" : " footprints") << " into " << outDir << ": "
      << tally.converted << " converted, " << tally.withWarnings << " with warnings, "
      << tally.failed << " failed\n";
  // Kinds without warnings are skipped. The flag picks the heading or the comma, and afterwards
  // tells whether the line was begun and needs its line break.
  bool first = true;
  for (int k = 0; k < kicad::kWarningKindCount; ++k) {
    if (tally.byKind[static_cast<std::size_t>(k)] == 0) continue;
    out << (first ? "warnings: " : ", ")
        << kicad::WarningKindName(static_cast<kicad::WarningKind>(k)) << " "
        << tally.byKind[static_cast<std::size_t>(k)];
    first = false;
  }
  if (!first) out << "\n";
  // Warnings alone do not change the status; a single failure does, even if the rest was
  // converted.
  return tally.failed > 0 ? kExitChecks : kExitOk;
}

}  // namespace veltrica::cli
