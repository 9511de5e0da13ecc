// RenderPrint: the board with every print option on a canvas whose mapping
// the caller gives per copy (printer page, preview, clipboard bitmap): sheet
// fill, templates, targets, frame, layers, holes, solder masks, drill plan;
// and the information line at the foot of a page.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/board.h"
#include "platform/canvas.h"
#include "print/print_settings.h"
#include "view/render_options.h"
#include "view/template_image.h"

namespace veltrica {

struct PrintJobInput {
  const Board& board;
  const TemplateImages& templates;
  const PrintSettings& settings;
  // The scheme and drawing switches of the screen; the print sets its own
  // colouring on a copy.
  const RenderOptions& view;
  bool displayInMil = false;  // drill plan labels
};

// The mapping of copy (row, column), both 1-based.
using CopyMappingFn = std::function<CanvasMapping(int row, int column)>;

// The colour the board rectangle is filled with before the layers are drawn,
// or nothing when the sheet stays paper white. Worked out afresh for every
// print from the ticked copper layers, their ground planes and the invert
// switch, so that a value from an earlier print never leaks into this one;
// a negative without copper layers takes the first printed layer's colour.
std::optional<Colour> SheetColour(const Board& board, const PrintSettings& s);

void RenderPrint(Canvas& canvas, const PrintJobInput& input, const CopyMappingFn& mappingOf);

// The label of a drill in the drill plan: the diameter 2 * drillRadius in mm
// with two decimals or in mil with one, at most 10 characters.
std::string DrillPlanLabel(float drillRadius, bool mil);

// The information line in device pixels of a page (or preview surface) of
// the given size: a frame at the foot with `info` on the left and `dateTime`
// on the right. The canvas mapping is set to device pixels.
void DrawInfoLine(Canvas& canvas, double left, double top, double width, double height,
                  const std::string& info, const std::string& dateTime);

// "Veltrica 5.0 - [" + path + "]": the title of the print job.
std::string PrintJobTitle(const std::string& projectPath);

}  // namespace veltrica
