// Building the text of a KiCad board file: numbers in millimetres as KiCad
// writes them, points in KiCad's frame (y down, the board's corner at
// kExportOffsetMm), quoted strings, and one item per line.
#pragma once

#include <string>
#include <string_view>

#include "base/point.h"

namespace veltrica::kicad {

class KicadTextWriter {
 public:
  explicit KicadTextWriter(std::string& out) : out_(out) {}

  // A length in units as millimetres: "1.27", "-0.005", "0".
  KicadTextWriter& Mm(double units);
  // A plain number, up to 6 decimals.
  KicadTextWriter& Number(double value);
  // A world point as KiCad's x and y, placed on the drawing.
  KicadTextWriter& Point(FloatPoint p);
  // A world vector (a difference of points) as KiCad's x and y.
  KicadTextWriter& Offset(double dx, double dy);
  // "(NAME x y)" for a world point.
  KicadTextWriter& PointItem(std::string_view name, FloatPoint p);
  KicadTextWriter& Quoted(std::string_view text);
  KicadTextWriter& Raw(std::string_view text) {
    out_ += text;
    return *this;
  }

 private:
  std::string& out_;
};

// A world point in KiCad's frame, millimetres.
double KicadX(double worldX);
double KicadY(double worldY);

}  // namespace veltrica::kicad
