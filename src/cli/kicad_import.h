// macro import-kicad: KiCad footprint files and libraries converted into
// macro files, one folder per library, with a summary of what happened.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// Each source is a .kicad_mod file or a .pretty folder; the macros go to
// OUT/LIBRARY/NAME.vmk. Prints the summary to `out` and each failure to
// `err`; with `verbose` every warning too. Returns 1 when any footprint
// failed, else 0.
int ImportKicadFootprints(const std::vector<std::string>& sources, const std::string& outDir,
                          bool verbose, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
