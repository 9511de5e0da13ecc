/*
 * Builds a set of component footprints in code and writes them as macro files into a folder tree.
 * Each Add function takes pads from the footprint wizard, numbers them, appends silkscreen shapes
 * to the same list and bundles the result through Macro. Numbering must come before the
 * silkscreen, because the Name functions go by position and count in the list. Sizes arrive in
 * millimetres and are drawn in hundredths, hence the factors 100 and, for half sizes, 50. Outlines
 * are laid out for pin 1 at the origin, except in AddQfp, which centres the package there.
 */
#include "editor/starter_library.h"

#include <cstdio>

#include "editor/footprint_wizard.h"
#include "geometry/macro_origin.h"
#include "geometry/transforms.h"
#include "model/macro_file.h"
#include "platform/file_io.h"

namespace veltrica {

namespace {

constexpr std::int32_t kSilkWidth = 20;  // 0.2 mm
// A folder path from the outside in; WriteStarterLibrary appends the names one by one to its root.
const std::vector<std::string> kDil = {"Through-hole", "DIL"};
const std::vector<std::string> kHeaders = {"Through-hole", "Headers"};
const std::vector<std::string> kTransistors = {"Through-hole", "Transistors"};
const std::vector<std::string> kResistors = {"Through-hole", "Resistors"};
const std::vector<std::string> kCapacitors = {"Through-hole", "Capacitors"};
const std::vector<std::string> kLeds = {"Through-hole", "LEDs"};
const std::vector<std::string> kChips = {"SMD", "Chip"};
const std::vector<std::string> kSot = {"SMD", "SOT"};
const std::vector<std::string> kSoic = {"SMD", "SOIC"};
const std::vector<std::string> kTssop = {"SMD", "TSSOP"};
const std::vector<std::string> kQfp = {"SMD", "QFP"};

std::string Mm(double mm) {
  char buffer[32];
  // The fixed two decimals guarantee a point at which the removal of zeros stops: "2.50" becomes
  // 2.5, and "10.00" becomes "10." and then 10, keeping the zero before the point.
  std::snprintf(buffer, sizeof buffer, "%.2f", mm);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Through-hole pads, through-plated on the solder side, pin 1 square.
ElementList HolePads(FootprintParameters p, double outerMm, double drillMm) {
  p.smd = false;
  p.padOuterMm = outerMm;
  p.padDrillMm = drillMm;
  ElementList pads = GenerateFootprint(p, layer::C2);
  for (Element& e : pads) e.Plated = 1;
  // Needs at least one pad in the list. This is a reference into it, so position and radii are
  // read before the square pad takes its place.
  Element& first = pads.front();
  Element square = NewPad({first.X, first.Y}, layer::C2, pad_shape::Square, PadDrillRadius(first),
                          PadOuterRadius(first));
  square.Plated = 1;
  // NewPad is not given the clearance, so the generated one is carried over. A name would be lost,
  // but callers number the pads afterwards.
  square.Clearance = first.Clearance;
  first = std::move(square);
  return pads;
}

ElementList SmdPads(FootprintParameters p, double widthMm, double heightMm) {
  p.smd = true;
  p.smdWidthMm = widthMm;
  p.smdHeightMm = heightMm;
  return GenerateFootprint(p, layer::C1);
}

FootprintParameters Row(int n, double pitchMm) {
  FootprintParameters p;
  p.type = PackageType::SingleRow;
  p.horizontal = n;
  p.pitchMm = pitchMm;
  return p;
}

FootprintParameters Dual(int perRow, double pitchMm, double rowsMm) {
  FootprintParameters p = Row(perRow, pitchMm);
  p.type = PackageType::DualRow;
  p.rowDistanceMm = rowsMm;
  return p;
}

// Pins counted anticlockwise from pin 1; the wizard lists the two rows of a
// dual-row package (and the two columns of a quad) alternately.
void NameDual(ElementList& pads) {
  // For 8 pads n is 4: indices 0, 2, 4, 6 get 1 to 4 and indices 1, 3, 5, 7 get 8 down to 5, so
  // the count returns along the opposite row.
  const int n = static_cast<int>(pads.size()) / 2;
  for (int i = 0; i < n; ++i) {
    pads[2 * i].Name = std::to_string(i + 1);
    pads[2 * i + 1].Name = std::to_string(2 * n - i);
  }
}

void NameQuad(ElementList& pads, int n, int m) {
  // The rows come first. With n = m = 8, even indices get 1 to 8 and odd ones 24 down to 17.
  for (int i = 0; i < n; ++i) {
    pads[2 * i].Name = std::to_string(i + 1);
    pads[2 * i + 1].Name = std::to_string(n + m + (n - i));
  }
  // The columns start at index 2 * n. In the same example even indices get 32 down to 25 and odd
  // ones 9 to 16, which fills the gaps.
  for (int j = 0; j < m; ++j) {
    pads[2 * n + 2 * j].Name = std::to_string(2 * n + m + (m - j));
    pads[2 * n + 2 * j + 1].Name = std::to_string(n + j + 1);
  }
}

void NameInOrder(ElementList& pads) {
  for (std::size_t i = 0; i < pads.size(); ++i) pads[i].Name = std::to_string(i + 1);
}

void Line(ElementList& list, std::initializer_list<FloatPoint> points) {
  Element t = NewTrack(kSilkWidth, layer::S1);
  for (FloatPoint p : points) AppendPoint(t, p);
  list.push_back(std::move(t));
}

void Box(ElementList& list, float x0, float y0, float x1, float y1) {
  Line(list, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// A silkscreen ring of centre-line radius r; an arc from `start` to `stop`
// degrees anticlockwise unless both are 0.
void Ring(ElementList& list, FloatPoint c, float r, std::int32_t start = 0, std::int32_t stop = 0) {
  // The line width is spread evenly about r: 60 gives 70 outside and 50 inside.
  Element ring =
      NewCircle(c, r + kSilkWidth / 2.0f, r - kSilkWidth / 2.0f, layer::S1, pad_shape::Round);
  SetCircleStartAngle(ring, start);
  SetCircleStopAngle(ring, stop);
  list.push_back(std::move(ring));
}

// The pin-1 mark: a filled silkscreen dot.
void Dot(ElementList& list, float x, float y) {
  Element dot = NewCircle({x, y}, 30, 0, layer::S1, pad_shape::Round);
  SetCircleFilled(dot, 1);
  list.push_back(std::move(dot));
}

StarterMacro Macro(const std::vector<std::string>& folders, const std::string& name,
                   std::string description, ElementList elements) {
  return {folders, name + ".vmk", name, std::move(description), std::move(elements)};
}

void AddDil(std::vector<StarterMacro>& out, int pins, double rowsMm) {
  const int n = pins / 2;
  ElementList e = HolePads(Dual(n, 2.54, rowsMm), 1.6, 0.8);
  NameDual(e);
  const float right = static_cast<float>((n - 1) * 254 + 130);
  const float rows = static_cast<float>(rowsMm * 100);
  // The body stays 150 away from both pad rows: with rows 762 apart it spans 150 to 612. For 8
  // pins its right edge is 3 * 254 + 130 = 892.
  Box(e, -130, 150, right, rows - 150);
  // The notch: a half ring from 270 over 0 to 90 degrees, centred on the left edge and curving
  // into the body.
  Ring(e, {-130, rows / 2}, 60, 270, 90);
  Dot(e, -200, 0);
  out.push_back(
      Macro(kDil, "DIL-" + std::to_string(pins),
            "Dual in-line, " + std::to_string(pins) + " pins, 2.54 mm, rows " + Mm(rowsMm) + " mm",
            std::move(e)));
}

void AddHeader(std::vector<StarterMacro>& out, int pins) {
  ElementList e = HolePads(Row(pins, 2.54), 1.7, 1.0);
  NameInOrder(e);
  Box(e, -127, -127, static_cast<float>((pins - 1) * 254 + 127), 127);
  Dot(e, -190, 0);
  char name[16];
  // Two digits keep the names in numeric order when sorted as text, with SIL-02 before SIL-10.
  std::snprintf(name, sizeof name, "SIL-%02d", pins);
  out.push_back(Macro(
      kHeaders, name,
      "Pin header, 1 row, " + std::to_string(pins) + (pins == 1 ? " pin" : " pins") + ", 2.54 mm",
      std::move(e)));
}

void AddAxial(std::vector<StarterMacro>& out, double pitchMm) {
  const float d = static_cast<float>(pitchMm * 100);
  ElementList e = HolePads(Row(2, pitchMm), 1.6, 0.8);
  NameInOrder(e);
  Box(e, 120, -110, d - 120, 110);
  Dot(e, -150, 150);
  out.push_back(Macro(kResistors, "R-axial-" + Mm(pitchMm),
                      "Axial resistor, lead spacing " + Mm(pitchMm) + " mm", std::move(e)));
}

void AddRadial(std::vector<StarterMacro>& out, double pitchMm, double diameterMm) {
  const float d = static_cast<float>(pitchMm * 100);
  ElementList e = HolePads(Row(2, pitchMm), 1.6, 0.8);
  NameInOrder(e);
  // Half the diameter in units: 5 mm gives 250. With a spacing of 2.5 mm the centre is at 125 and
  // the dot at 125 - 250 - 60 = -185, outside the ring.
  const float r = static_cast<float>(diameterMm * 50);
  Ring(e, {d / 2, 0}, r);
  Dot(e, d / 2 - r - 60, 0);
  out.push_back(
      Macro(kCapacitors, "C-radial-" + Mm(pitchMm) + "x" + Mm(diameterMm),
            "Radial capacitor, " + Mm(pitchMm) + " mm, diameter " + Mm(diameterMm) + " mm, pin 1 +",
            std::move(e)));
}

void AddLed(std::vector<StarterMacro>& out, int sizeMm, float ringRadius) {
  ElementList e = HolePads(Row(2, 2.54), 1.6, 0.8);
  NameInOrder(e);
  // 127 is the midpoint between the pads. The radius comes from the caller, as sizeMm goes only
  // into the texts.
  Ring(e, {127, 0}, ringRadius);
  Dot(e, 127 - ringRadius - 60, 0);
  out.push_back(Macro(kLeds, "LED-" + std::to_string(sizeMm) + "mm",
                      "LED " + std::to_string(sizeMm) + " mm, 2.54 mm, pin 1 anode", std::move(e)));
}

void AddChip(std::vector<StarterMacro>& out, const std::string& size, double pitchMm,
             double widthMm, double heightMm) {
  ElementList e = SmdPads(Row(2, pitchMm), widthMm, heightMm);
  NameInOrder(e);
  const float hw = static_cast<float>(widthMm * 50);
  const float hh = static_cast<float>(heightMm * 50);
  const float d = static_cast<float>(pitchMm * 100);
  // Runs 25 outside the pads. For 0805 half a pad is 50 by 65 and the spacing 190, so the box goes
  // from (-75, -90) to (265, 90).
  Box(e, -hw - 25, -hh - 25, d + hw + 25, hh + 25);
  Dot(e, -hw - 70, 0);
  out.push_back(Macro(kChips, size, "SMD chip " + size + ", pads " + Mm(pitchMm) + " mm apart",
                      std::move(e)));
}

void AddSot23(std::vector<StarterMacro>& out) {
  ElementList e = SmdPads(Row(2, 1.9), 0.6, 0.7);
  // A row of one supplies the third pad. It is moved midway between the others, 95 of 190, and
  // appended before the numbering so that it becomes 3.
  ElementList top = SmdPads(Row(1, 1.9), 0.6, 0.7);
  MoveElement(top.front(), 95, 220);
  e.push_back(std::move(top.front()));
  NameInOrder(e);
  // Fits between the pads: the lower ones end at 35 and the upper one begins at 185, leaving 35 on
  // both sides.
  Box(e, -60, 70, 250, 150);
  Dot(e, -90, -70);
  out.push_back(Macro(kSot, "SOT-23", "SOT-23, 3 pins, 0.95 mm", std::move(e)));
}

void AddDualSmd(std::vector<StarterMacro>& out, const std::vector<std::string>& folder,
                const std::string& family, int pins, double pitchMm, double rowsMm, double widthMm,
                double heightMm) {
  const int n = pins / 2;
  ElementList e = SmdPads(Dual(n, pitchMm, rowsMm), widthMm, heightMm);
  NameDual(e);
  const float d = static_cast<float>(pitchMm * 100);
  const float rows = static_cast<float>(rowsMm * 100);
  // Half the pad height plus a gap of 30. SOIC pads of 1.55 mm give 107.5, so with rows 540 apart
  // the body spans 107.5 to 432.5.
  const float inner = static_cast<float>(heightMm * 50) + 30;
  Box(e, -60, inner, (n - 1) * d + 60, rows - inner);
  Dot(e, -static_cast<float>(widthMm * 50) - 80, 0);
  out.push_back(Macro(folder, family + "-" + std::to_string(pins),
                      family + ", " + std::to_string(pins) + " pins, " + Mm(pitchMm) +
                          " mm, rows " + Mm(rowsMm) + " mm",
                      std::move(e)));
}

void AddQfp(std::vector<StarterMacro>& out, int pins, double spanMm) {
  // Each side takes a quarter of the pins, 11 of 44; a count not divisible by four would lose the
  // remainder.
  const int n = pins / 4;
  FootprintParameters p = Row(n, 0.8);
  p.type = PackageType::Quad;
  p.vertical = n;
  p.rowDistanceMm = p.columnDistanceMm = spanMm;
  ElementList e = SmdPads(p, 0.5, 1.5);
  NameQuad(e, n, n);
  // Half the span reaches the pad row; 75 is half the 1.5 mm pad and 30 the gap. A span of 8.5 mm
  // gives 425 - 75 - 30 = 320.
  const float inner = static_cast<float>(spanMm * 50) - 75 - 30;
  Box(e, -inner, -inner, inner, inner);
  Dot(e, -inner + 60, -inner + 60);
  out.push_back(
      Macro(kQfp, "QFP-" + std::to_string(pins),
            "QFP, " + std::to_string(pins) + " pins, 0.8 mm, pad rows " + Mm(spanMm) + " mm",
            std::move(e)));
}

}  // namespace

std::vector<StarterMacro> StarterLibrary() {
  std::vector<StarterMacro> out;
  for (int pins : {8, 14, 16, 18, 20}) AddDil(out, pins, 7.62);
  AddDil(out, 22, 10.16);
  for (int pins : {24, 28, 32, 40}) AddDil(out, pins, 15.24);
  for (int pins = 1; pins <= 20; ++pins) AddHeader(out, pins);

  {
    ElementList e = HolePads(Row(3, 2.54), 1.5, 0.8);
    NameInOrder(e);
    // The arc covers 230 degrees, and its ends meet the flat side drawn next: 350 * cos 25 is
    // about 317 and 350 * sin 25 about 148.
    Ring(e, {254, 0}, 350, 335, 205);
    Line(e, {{254 - 317, -148}, {254 + 317, -148}});
    Dot(e, -170, -200);
    out.push_back(
        Macro(kTransistors, "TO-92", "TO-92, 3 leads, 2.54 mm, flat side down", std::move(e)));
  }
  {
    ElementList e = HolePads(Row(3, 2.54), 1.8, 1.1);
    NameInOrder(e);
    Box(e, 254 - 500, -180, 254 + 500, 270);
    Line(e, {{254 - 500, 150}, {254 + 500, 150}});
    Dot(e, -320, 0);
    out.push_back(Macro(kTransistors, "TO-220", "TO-220, 3 leads, 2.54 mm, tab up", std::move(e)));
  }
  for (double pitch : {7.62, 10.16, 12.7}) AddAxial(out, pitch);
  AddRadial(out, 2.5, 5);
  AddRadial(out, 2.5, 6.3);
  AddRadial(out, 3.5, 8);
  AddRadial(out, 5, 10);
  AddLed(out, 3, 250);
  AddLed(out, 5, 300);

  AddChip(out, "0402", 1.0, 0.5, 0.6);
  AddChip(out, "0603", 1.6, 0.8, 0.9);
  AddChip(out, "0805", 1.9, 1.0, 1.3);
  AddChip(out, "1206", 3.0, 1.15, 1.8);
  AddSot23(out);
  for (int pins : {8, 14, 16}) AddDualSmd(out, kSoic, "SOIC", pins, 1.27, 5.4, 0.6, 1.55);
  for (int pins : {8, 14, 16, 20}) AddDualSmd(out, kTssop, "TSSOP", pins, 0.65, 5.8, 0.4, 1.5);
  AddQfp(out, 32, 8.5);
  AddQfp(out, 44, 11.4);
  return out;
}

std::vector<std::uint8_t> StarterMacroFile(const StarterMacro& macro) {
  // Pin 1 is the first pad, so it becomes the reference point; the grid
  // only matters for macros without pads.
  BoardRecord record;
  return WriteMacroFile(macro.elements, false, record, macro.name, macro.description);
}

std::string WriteStarterLibrary(const std::filesystem::path& root) {
  // Stops at the first failure and returns the path with the reason; macros written before it
  // stay. An empty string means success.
  for (const StarterMacro& m : StarterLibrary()) {
    std::filesystem::path folder = root;
    for (const std::string& f : m.folders) folder /= f;
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, ec);
    if (ec) return folder.string() + ": " + ec.message();
    const WriteResult written = WriteFileAtomically(folder / m.fileName, StarterMacroFile(m));
    if (!written.ok) return (folder / m.fileName).string() + ": " + written.error;
  }
  return {};
}

}  // namespace veltrica
