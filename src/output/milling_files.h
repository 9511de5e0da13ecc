// The isolation-milling and outline-milling files of a board: what each file
// holds (contours, single-line texts, pilot holes, drillings, the outline),
// the drilling files' names, and their HPGL or G-code text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"
#include "output/gcode_writer.h"
#include "output/isolation_contours.h"
#include "output/milling_job.h"
#include "output/outline_profile.h"

namespace veltrica {

enum class MillingFormat { Hpgl, GCode };

// How the files are written: the machine language, the HPGL calibration
// (HPGLSonderFaktor), the G-code machine profile and how the outline is cut.
struct MillingOutput {
  MillingFormat format = MillingFormat::Hpgl;
  bool specialFactor = false;
  GCodeSettings gcode;
  OutlineCut outline;
};

enum class DrillOutput {
  None,          // RB_Bohrungen_Keine
  OneFile,       // RB_Bohrungen_Extra
  EachDiameter,  // RB_Bohrungen_AlleExtra
  Milling,       // RB_Bohrungen_Fraesen
};

// The choices of IsolationMillingDialog, with its defaults.
struct IsolationMillingOptions {
  int layer = layer::C1;
  bool includeWidth = false;  // CB_ISO
  std::int32_t width = 20;    // SE_Staerke, units
  int passes = 1;             // with the width: passes round every island
  int overlapPercent = 50;    // of the width, between passes
  TextMilling unselectedTexts = TextMilling::Outline;
  TextMilling selectedTexts = TextMilling::Outline;
  DrillOutput drills = DrillOutput::None;
  bool toolPerDiameter = false;        // CB_BohrLayer
  std::int32_t holeMillingWidth = 80;  // SE_Fraesbreite, units
  bool secondTool = false;             // CB_Layer2
  bool pilotHoles = false;             // CB_Zentrierung
  ReferenceCorners corners;
  Mirror mirror = Mirror::None;
};

// The contour computation's input for these choices.
IsolationInput ContourInput(const IsolationMillingOptions& o);

// The choices of OutlineMillingDialog.
struct OutlineMillingOptions {
  bool selectedOnly = false;  // RB_NurMarkierte
  ReferenceCorners corners;
  Mirror mirror = Mirror::None;
};

// One file to write: `name` is empty for the file the user chose, else the
// name of a drilling file in the same folder.
struct MillingFile {
  std::string name;
  std::string text;
};

// The extents every point is mirrored in: the bounding rectangle of all elements.
IntRect MillingExtents(const Board& board);

// "DRILLING.PLT", "DRIL_80.PLT", "DRIL_MIL.PLT" and their other languages;
// G-code files end in ".NC" instead. `diameter` in units.
std::string DrillFileName(DrillOutput kind, std::int32_t diameter, int slot, MillingFormat format);

// The main isolation file and the drilling files the options ask for.
std::vector<MillingFile> IsolationMillingFiles(const Board& board,
                                               const std::vector<Contour>& contours,
                                               const IsolationMillingOptions& o, int slot,
                                               const MillingOutput& output);

// Tracks and circles of the outline layer.
bool IsOutlineElement(const Element& e);
bool HasOutlineElements(const Board& board, bool selectedOnly);

// The outline cut out: with a cutter diameter, closed outlines compensated
// (outside the board, inside cut-outs) with holding tabs on the board's
// edge; without one, along the elements' centre lines. G-code cuts through
// the board in passes; HPGL lifts the pen over the tabs.
std::string OutlineMillingFile(const Board& board, const OutlineMillingOptions& o,
                               const MillingOutput& output);

}  // namespace veltrica
