// The G-code form of a milling job for common hobby controllers (GRBL,
// LinuxCNC): a preamble in millimetres, absolute coordinates and feed per
// minute, the spindle started with a dwell before the first cut and stopped
// at the end, a stop or tool change per drill, travel only at a safe height,
// profile cuts through the board in depth passes over holding tabs.
#pragma once

#include <cstdint>
#include <string>

#include "output/milling_job.h"

namespace veltrica {

// The machine profile. Heights and depths in units (0.01 mm), feeds in mm
// per minute.
struct GCodeSettings {
  std::int32_t safeHeight = 200;         // travel height above the board surface
  std::int32_t cutDepth = 10;            // depth of milling cuts and marks
  std::int32_t drillDepth = 180;         // depth of drilled and milled holes
  std::int32_t feedRate = 200;           // along the board
  std::int32_t plungeRate = 60;          // into the board
  std::int32_t spindleSpeed = 10000;     // revolutions per minute
  std::int32_t spinUpDwell = 3;          // seconds to wait for the spindle
  std::int32_t toolChangeHeight = 2000;  // where the spindle waits for a new tool
  bool toolChanger = false;              // T n M6, else a comment and M0
  bool referenceMarks = false;           // cut the reference marks
  // Height probing (LinuxCNC): a grid over the cuts probed with G38.2 at
  // this spacing (units; 0: none) and feed, down to `probeDepth` at most;
  // every cut then follows the measured surface.
  std::int32_t probeSpacing = 0;
  std::int32_t probeFeed = 50;
  std::int32_t probeDepth = 200;
  friend bool operator==(const GCodeSettings&, const GCodeSettings&) = default;
};

// The probing grid over the points of a job: its lower left corner, step
// and count of points in x and y, in units of the job's world frame.
struct HeightGrid {
  double left = 0;
  double lower = 0;
  double step = 0;
  int columns = 0;
  int rows = 0;
};
// Reference marks count only `withMarks`.
HeightGrid ProbeGrid(const MillingJob& job, std::int32_t spacing, bool withMarks);

// A length in units as millimetres with two decimals ("-0.10", "12.34").
std::string GCodeMillimetres(std::int64_t units);

std::string GCodeFile(const MillingJob& job, const GCodeSettings& settings);

}  // namespace veltrica
