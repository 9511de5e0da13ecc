/*
 * Appends numbers, points and quoted strings to the string the writer was built on. Mm, Point and
 * Offset all end in Number, so one rounding and one spelling serve them. Point adds the drawing's
 * offset and turns y over; Offset only scales and turns y, since a difference of points has no
 * place on the drawing.
 */
#include "kicad/kicad_text_writer.h"

#include <charconv>
#include <cmath>

#include "kicad/board_export.h"
#include "kicad/kicad_geometry.h"
#include "model/text_encoding.h"

namespace veltrica::kicad {

double KicadX(double worldX) {
  return worldX / kUnitsPerMm + kExportOffsetMm;
}

double KicadY(double worldY) {
  return -worldY / kUnitsPerMm + kExportOffsetMm;
}

KicadTextWriter& KicadTextWriter::Number(double value) {
  // Six decimals are a nanometre, KiCad's own resolution.
  double v = std::round(value * 1e6) / 1e6;
  // Rounding a tiny negative leaves -0, which equals 0 but would print with its sign; the
  // assignment drops it. Infinities and NaN become 0 too.
  if (v == 0 || !std::isfinite(v)) v = 0;
  char buffer[40];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
  if (ec != std::errc()) {
    out_ += '0';
    return *this;
  }
  // 1.270000 is cut to 1.27 and 5.000000 to 5; the point stops the zeros of 100 from going.
  const char* last = end;
  while (last > buffer && last[-1] == '0') --last;
  if (last > buffer && last[-1] == '.') --last;
  out_.append(buffer, static_cast<std::size_t>(last - buffer));
  return *this;
}

KicadTextWriter& KicadTextWriter::Mm(double units) {
  return Number(units / kUnitsPerMm);
}

KicadTextWriter& KicadTextWriter::Point(FloatPoint p) {
  Number(KicadX(p.x));
  out_ += ' ';
  return Number(KicadY(p.y));
}

KicadTextWriter& KicadTextWriter::Offset(double dx, double dy) {
  Number(dx / kUnitsPerMm);
  out_ += ' ';
  return Number(-dy / kUnitsPerMm);
}

KicadTextWriter& KicadTextWriter::PointItem(std::string_view name, FloatPoint p) {
  out_ += '(';
  out_ += name;
  out_ += ' ';
  Point(p);
  out_ += ')';
  return *this;
}

KicadTextWriter& KicadTextWriter::Quoted(std::string_view text) {
  // KiCad's files are UTF-8; the texts here are in the run's code page.
  const std::string utf8 = FileTextToUtf8(text);
  out_ += '"';
  for (const char c : utf8) {
    if (c == '"' || c == '\\') out_ += '\\';
    if (c == '\n') {
      out_ += "\\n";
      continue;
    }
    out_ += c;
  }
  out_ += '"';
  return *this;
}

}  // namespace veltrica::kicad
