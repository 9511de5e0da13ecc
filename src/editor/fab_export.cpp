/*
 * Turns the findings of the board checks into readable messages and produces the zipped fab
 * package. ExportFabPackage runs in stages, each of which can end it: check the board, build the
 * files in memory, pack them, write the zip. FabProblemText is separate, so a caller words the
 * returned problems itself, whatever the outcome.
 */
#include "editor/fab_export.h"

#include <algorithm>

#include "base/number_format.h"
#include "language/texts.h"
#include "output/fab_package.h"
#include "output/gerber_export.h"
#include "platform/file_io.h"

namespace veltrica {

namespace {

std::string Mm(std::int32_t units) {
  return HundredthsAsMillimetres(units);
}

// Looks the layer number up among the four copper Gerber layers, so messages use the same label as
// the export; a number that matches none is shown as plain digits.
std::string CopperLabel(int l) {
  for (const GerberLayer g : {GerberLayer::C1, GerberLayer::C2, GerberLayer::I1, GerberLayer::I2})
    if (GerberLayerNumber(g) == l) return std::string(GerberLayerLabel(g));
  return std::to_string(l);
}

std::string Described(const FabProblem& p) {
  const std::string count = std::to_string(p.count);
  const std::string x = Mm(p.at.x);
  const std::string y = Mm(p.at.y);
  switch (p.kind) {
    case FabProblemKind::NoOutline:
      return Tr(TextId::FabNoOutline);
    case FabProblemKind::OpenOutline:
      return TrFormat(TextId::FabOpenOutline, {x, y});
    case FabProblemKind::CopperOutside:
      return TrFormat(TextId::FabCopperOutside, {count, CopperLabel(p.layer), x, y});
    case FabProblemKind::HoleOutside:
      return TrFormat(TextId::FabHoleOutside, {count, x, y});
    case FabProblemKind::BareHole:
      return TrFormat(TextId::FabBareHole, {count, x, y});
    case FabProblemKind::NonPlatedPads: {
      // Every pad by its place, so that each can be found and plated.
      std::string places;
      for (const IntPoint& at : p.places) {
        if (!places.empty()) places += "; ";
        places += "X " + Mm(at.x) + " Y " + Mm(at.y) + " mm";
      }
      return TrFormat(TextId::FabNonPlatedPads, {count, places});
    }
    case FabProblemKind::EmptyCopperLayer:
      return TrFormat(TextId::FabEmptyLayer, {CopperLabel(p.layer)});
  }
  // Reached only by a kind without a case above; the message then has no description.
  return {};
}

}  // namespace

std::string FabProblemText(const FabProblem& p) {
  return TrFormat(p.severity == FabSeverity::Error ? TextId::FabError : TextId::FabWarning,
                  {Described(p)});
}

FabExport ExportFabPackage(const Board& board, const std::filesystem::path& zip,
                           std::string_view base, bool strict, std::time_t modified) {
  FabExport result;
  result.problems = CheckForFab(board);
  // The outcome is still the default Refused here, so returning early reports a refusal together
  // with the problems behind it. With `strict`, a lone warning is enough.
  if (HasFabErrors(result.problems) || (strict && !result.problems.empty())) return result;
  const std::vector<FabFile> files = FabPackageFiles(board, base);
  const std::optional<std::vector<std::uint8_t>> bytes = FabPackageZip(files, modified);
  // No bytes means the package could not be packed; nothing has touched the disk yet.
  if (!bytes) {
    result.outcome = FabOutcome::WriteFailed;
    result.error = Tr(TextId::ReasonPackageTooLarge);
    return result;
  }
  const WriteResult written = WriteFileAtomically(zip, *bytes);
  if (!written.ok) {
    result.outcome = FabOutcome::WriteFailed;
    result.error = written.error;
    return result;
  }
  result.outcome = FabOutcome::Written;
  // Names are listed only after the write succeeded, so `files` stays empty for the other
  // outcomes.
  for (const FabFile& f : files) result.files.push_back(f.name);
  return result;
}

}  // namespace veltrica
