// A KiCad footprint as its file describes it (the .kicad_mod formats of
// KiCad 5 to 8): pads, graphics and texts in KiCad's own frame (millimetres,
// y down, angles in degrees counter-clockwise as seen on screen), and the
// reader that builds it from the S-expression text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/sexpr.h"

namespace veltrica::kicad {

struct Vec {
  double x = 0;
  double y = 0;
  friend bool operator==(const Vec&, const Vec&) = default;
};

// fp_line, fp_arc, fp_circle, fp_rect, fp_poly (and gr_* inside custom pads).
struct Graphic {
  enum class Kind : std::uint8_t { Line, Arc, Circle, Rect, Poly };
  Kind kind = Kind::Line;
  std::string layer;  // empty for the primitives of a custom pad
  // Line, rect: start and end. Arc: start, mid and end on the arc (the older
  // form, centre and angle, is read into these). Circle: centre (start) and
  // a point on it (end). Poly: the points; `arcMids` lists the indices of
  // points that are the middle of an arc from the point before to the one
  // after.
  Vec start;
  Vec mid;
  Vec end;
  std::vector<Vec> points;
  std::vector<std::size_t> arcMids;
  double width = 0;
  bool filled = false;
  int line = 0;
};

enum class PadType : std::uint8_t { ThroughHole, Smd, Connect, NpThroughHole, Unknown };
enum class PadShape : std::uint8_t { Circle, Rect, Oval, Trapezoid, RoundRect, Custom, Unknown };

// Corners a chamfer cuts, as the pad's own frame has them (y down).
namespace chamfer {
inline constexpr std::uint8_t TopLeft = 1;
inline constexpr std::uint8_t TopRight = 2;
inline constexpr std::uint8_t BottomLeft = 4;
inline constexpr std::uint8_t BottomRight = 8;
}  // namespace chamfer

struct Pad {
  std::string number;  // may be empty (mechanical pads)
  PadType type = PadType::Unknown;
  PadShape shape = PadShape::Unknown;
  std::string typeName;   // as written, for messages about unknown types
  std::string shapeName;  // as written
  Vec at;                 // the hole's position
  double angle = 0;
  Vec size;
  // Drill: diameter, or width and height of an oval hole; 0 without a hole.
  Vec drill;
  bool ovalDrill = false;
  Vec offset;  // of the copper shape from the hole, in the pad's frame
  std::vector<std::string> layers;
  double roundRectRatio = 0.25;  // corner radius / shorter side
  Vec rectDelta;                 // trapezoid
  double chamferRatio = 0;
  std::uint8_t chamferCorners = 0;
  bool circleAnchor = false;        // custom: the anchor is a circle, not a rectangle
  std::vector<Graphic> primitives;  // custom, in the pad's frame
  double clearance = 0;             // 0: none given
  // On a board: the pad's net, by its number in the board's net list; 0 for
  // none.
  int net = 0;
  int line = 0;
};

struct Text {
  enum class Kind : std::uint8_t { Reference, Value, User };
  Kind kind = Kind::User;
  std::string text;
  std::string layer;
  Vec at;
  double angle = 0;
  bool hidden = false;
  double height = 1;  // font size, mm
  double width = 1;
  double thickness = 0.15;
  int horizontal = 0;  // justification: -1 left, 0 centre, 1 right
  int vertical = 0;    // -1 top, 0 centre, 1 bottom
  bool mirrored = false;
  // A footprint's text turned past a quarter is drawn the other way up,
  // unless its position says "unlocked".
  bool keepUpright = true;
  int line = 0;
};

struct Footprint {
  std::string name;
  std::string description;
  std::string tags;
  std::string layer = "F.Cu";
  int version = 0;  // the file's (version ...), 0 when it has none (KiCad 5)
  std::vector<Pad> pads;
  std::vector<Graphic> graphics;
  std::vector<Text> texts;
  // Keep-out zones and other items the footprint holds that nothing here
  // converts, by line, for the conversion's warnings.
  std::vector<int> zoneLines;
};

// The number of (net N "name"); throws SExprError for a number that is no
// net's (negative, fractional, beyond a million).
int NetNumberOf(const SExpr& net);

// Reads a footprint file's text. Throws SExprError (line and reason) for a
// file that is not a footprint or whose items lack a required part; unknown
// items and attributes are skipped.
Footprint ReadFootprint(std::string_view text);

// The same from a parsed list, for footprints inside a board file.
Footprint ReadFootprint(const SExpr& list);

}  // namespace veltrica::kicad
