// libFuzzer target for what runs after a project file has been accepted: the
// Gerber export of every layer, the picture at a low resolution, the design
// rule check and the isolation contours with G-code and milled holes. Any
// board the reader accepts must come out as files or as a refusal
// (WorkLimitError) within the fuzzer's time and memory budget, without
// undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "base/work_limits.h"
#include "check/design_rule_check.h"
#include "geometry/bounding_rect.h"
#include "model/project_file.h"
#include "output/gerber_export.h"
#include "output/gerber_plane.h"
#include "output/isolation_contours.h"
#include "output/milling_files.h"
#include "print/picture_export.h"
#include "view/render_options.h"

namespace {

using namespace veltrica;

void Export(const Board& board) {
  for (int i = 0; i < kGerberLayerCount; ++i) {
    const auto layer = static_cast<GerberLayer>(i);
    GerberDialogState options = InitialGerberDialogState();
    ChooseGerberLayer(options, layer);
    const std::optional<GerberPlane> plane =
        IsCopperChoice(layer) ? GerberPlaneOf(board, GerberLayerNumber(layer)) : std::nullopt;
    GerberFile(board, options, 1, plane ? &*plane : nullptr);
  }

  // About 64 pixels across, whatever the board's size.
  const double zoom =
      64.0 / std::max<double>(1, std::max(board.Record.BoardWidth, board.Record.BoardHeight));
  RenderPicture(board, RenderOptions{}, zoom, 0, 0, false);

  RunDesignRuleCheck(board, DrcRules{}, BoardRect(board.Record));

  for (const int l : {layer::C1, layer::C2}) {
    IsolationMillingOptions o;
    o.layer = l;
    o.drills = DrillOutput::Milling;
    const IsolationInput in = ContourInput(o);
    if (!HasMillingElements(board, in)) continue;
    const std::vector<Contour> contours = ComputeIsolationContours(board, in);
    MillingOutput output;
    output.format = MillingFormat::GCode;
    IsolationMillingFiles(board, contours, o, 1, output);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProjectFileContent content;
  try {
    content = ReadProjectFile(std::span(data, size));
  } catch (const FileFormatError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const std::size_t current = static_cast<std::size_t>(
      std::clamp(content.Current, 0, static_cast<int>(content.Boards.size()) - 1));
  try {
    Export(content.Boards[current]);
  } catch (const WorkLimitError&) {
    // A refusal that names what is too large is an answer.
  }
  return 0;
}
