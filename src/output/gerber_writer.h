// GerberWriter: one extended Gerber (RS-274X) file in memory: its statements,
// the aperture table, the transform from board to file coordinates and the
// plotting of every element kind. Writing the text to disk is the caller's.
// Two dialects: the classic one of film exposure and milling, and Gerber X2
// as fabs read it today (6 decimals, file and aperture attributes, flashed pads).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// One aperture of the table. Two apertures are the same when kind and all
// four parameters agree; a pad's hole radius is part of its identity but not
// of its definition line.
struct Aperture {  // TBlende
  // Macro: p1 indexes the file's aperture macros (X2 pads other than round).
  enum class Kind : std::uint8_t { Pen = 0, RoundPad = 1, Macro = 2 };
  // The X2 aperture function; always None in the classic dialect.
  enum class Function : std::uint8_t { None, Conductor, ComponentPad, SmdPad, Profile };
  Kind kind = Kind::Pen;
  std::int32_t number = 0;  // the D code
  // Pen: p2 = diameter. Round pad: p1 = hole radius, p2 = outer radius.
  std::int32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  Function function = Function::None;
};

// What the elements of an X2 file are: copper gives its apertures their
// functions by element kind, a profile gives every aperture Profile.
enum class GerberX2Content { Plain, Copper, Profile };

class GerberWriter {  // TGerberFile
 public:
  // Board size in internal units; with `mirror` x becomes W - x.
  GerberWriter(std::int32_t boardWidth, std::int32_t boardHeight, bool mirror);

  // Starts a new file: header statements with the layer name, an empty
  // aperture table numbered from 10 and the first body line.
  void OpenFile(std::string_view layerName);
  // Starts a Gerber X2 file: format 4.6 in mm and the file attributes, each
  // given as the text between "%TF" and "*%".
  void OpenFileX2(const std::vector<std::string>& fileAttributes, GerberX2Content content);
  // Ends the body and returns the whole file: header, aperture definitions, body.
  std::string CloseFile();

  // --- statements; MoveTo and DrawTo take final file y values ---
  void MoveTo(std::int32_t x, std::int32_t y);
  void DrawTo(std::int32_t x, std::int32_t y);
  void Flash();
  void BeginRegion();
  void EndRegion();
  void SetClearPolarity();
  void SetDarkPolarity();
  void BeginPunchLayer();

  // Selects (creating when new) the round pen of this diameter; the selection
  // is written on every call. A diameter below 1 unit becomes 1 unit: a
  // shrunk element still gets a valid, smallest aperture.
  void SetPenwidth(std::int32_t diameter);
  // Flashes the round pad aperture at the current point.
  void FlashRoundPad(std::int32_t holeRadius, std::int32_t outerRadius);
  // Counter-clockwise arc; points in file coordinates before mirroring. Equal
  // start and end points give a full circle.
  void ArcCCW(IntPoint centre, IntPoint start, IntPoint end);

  // --- elements; `enlargement` is added on every side of a copy ---
  void PlotElement(const Element& e, std::int32_t enlargement, bool clearPass);  // PlotObjekt
  void PlotPad(const Element& pad);
  void PlotSMDPad(const Element& smd);
  // The spokes as long as the pad's PlaneClearance on `board` makes them.
  void PlotThermalSpokes(const Element& pad, const BoardRecord& board);

  // A board point, rounded and shifted into the file (y + H).
  IntPoint ToFile(FloatPoint p) const;
  const std::vector<Aperture>& Apertures() const { return apertures_; }

 private:
  void Line(std::string_view text);
  bool ConductorRegion() const;
  void Coordinates(std::int32_t x, std::int32_t y, std::string_view code);
  void Select(const Aperture& a);
  const Aperture& FindOrAddAperture(Aperture::Kind kind, std::int32_t p1, std::int32_t p2);
  void Polygon(const std::vector<FloatPoint>& vertices);
  void Polyline(const std::vector<FloatPoint>& vertices, bool closed);
  void PlotGrown(const Element& e, bool clearPass);
  void PlotGrownPolygon(const Element& e, double offset);
  void PlotFontTextBox(const Element& text, std::int32_t enlargement);
  void PlotZone(const Element& zone, bool clearPass);
  void PlotCircle(const Element& circle);
  // In 64 bits: a coordinate far off the board must not overflow.
  std::int64_t MirroredX(std::int32_t x) const {
    return mirror_ ? std::int64_t{width_} - x : std::int64_t{x};
  }
  bool MayReachBoard(const Element& e, std::int32_t enlargement) const;
  IntRect BoardArea() const;  // (0, -H) to (W, 0)
  void AppendCoordinate(std::int64_t units);
  void FlashMacro(std::string body);
  std::string MacroPoint(FloatPoint p, FloatPoint centre) const;
  void PlotPadX2(const Element& pad);

  std::int32_t width_;
  std::int32_t height_;
  bool mirror_;
  std::vector<std::string> header_;
  std::vector<Aperture> apertures_;
  std::int32_t nextNumber_ = 10;
  std::string body_;
  bool x2_ = false;
  GerberX2Content content_ = GerberX2Content::Plain;
  Aperture::Function function_ = Aperture::Function::None;  // of the element being plotted
  std::vector<std::string> macros_;
  bool dark_ = true;  // the current polarity
};

}  // namespace veltrica
