// One element of a board (a pad, SMD pad, track, zone, circle, text or font
// text) with the lists it owns, and a constructor per kind. The first 77 bytes
// of the record are a file format (element_head.h); the named accessors of its
// kind-dependent fields are in element_fields.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/point.h"

namespace veltrica {

// Values of the element's `Kind` byte. A file may hold any byte; unknown
// values are carried through untouched.
enum class ElementKind : std::uint8_t {
  None = 0,
  LegacyLine = 1,
  Pad = 2,
  FontText = 3,
  Zone = 4,
  Circle = 5,
  Track = 6,
  Text = 7,
  Smd = 8,
};

// Layer numbers of the `Layer` byte and of every per-layer board array.
namespace layer {
inline constexpr std::uint8_t C1 = 1;  // copper top
inline constexpr std::uint8_t S1 = 2;  // silkscreen top
inline constexpr std::uint8_t C2 = 3;  // copper bottom
inline constexpr std::uint8_t S2 = 4;  // silkscreen bottom
inline constexpr std::uint8_t I1 = 5;  // inner copper 1
inline constexpr std::uint8_t I2 = 6;  // inner copper 2
inline constexpr std::uint8_t O = 7;   // board outline
inline constexpr int kCount = 7;
constexpr bool IsCopper(int l) {
  return l == C1 || l == C2 || l == I1 || l == I2;
}
constexpr bool IsValid(int l) {
  return l >= 1 && l <= kCount;
}
// The layer of the other board side: C1 and C2, S1 and S2 swap; inner
// layers and the outline stay.
constexpr std::uint8_t OtherSide(std::uint8_t l) {
  switch (l) {
    case C1:
      return C2;
    case C2:
      return C1;
    case S1:
      return S2;
    case S2:
      return S1;
    default:
      return l;
  }
}
}  // namespace layer

// Pad shape codes of the `Shape` byte.
namespace pad_shape {
inline constexpr std::uint8_t Round = 1;
inline constexpr std::uint8_t Octagon = 2;
inline constexpr std::uint8_t Square = 3;
inline constexpr std::uint8_t RoundedH = 4;
inline constexpr std::uint8_t OctagonH = 5;
inline constexpr std::uint8_t RectangleH = 6;
inline constexpr std::uint8_t RoundedV = 7;
inline constexpr std::uint8_t OctagonV = 8;
inline constexpr std::uint8_t RectangleV = 9;

// How a pad of a shape is drawn: a disc about its centre, a stroke between
// the two end centres of its outline, or the polygon of its outline. A code
// outside 1..9 draws nothing.
enum class Form : std::uint8_t { None, Disc, Stroke, Polygon };
constexpr Form FormOf(int shape) {
  if (shape == Round) return Form::Disc;
  if (shape == RoundedH || shape == RoundedV) return Form::Stroke;
  return shape >= Round && shape <= RectangleV ? Form::Polygon : Form::None;
}
}  // namespace pad_shape

inline constexpr std::uint32_t kPadMarkerValid = 123456789;
inline constexpr std::int32_t kDefaultClearance = 40;
inline constexpr std::int32_t kNoElement = -1;

// Four bytes of a saved record that held a list handle in memory. They have no
// meaning in a file but are kept as read so that a file is written back byte
// for byte; new elements carry zeros.
using HandleBytes = std::array<std::uint8_t, 4>;

// What the kind-dependent fields of the record mean (- = no meaning):
//
//  Kind       SizeA              SizeB              Width            Angle        Param
//  pad        outer radius       drill radius       -                spoke mask   spoke width %
//  SMD pad    stored width       stored height      -                -            -
//  track      -                  -                  line width       -            -
//  zone       -                  -                  line width       -            hatch spacing
//  circle     outer radius       inner radius       stop angle       start angle  -
//  text       character height   thickness class    character style  -            angle
//  font text  opposite corner x  opposite corner y  -font height     rotation     -
//
//  Kind       FlagA              FlagB                      Shape        Filled
//  pad        thermal pad        -                          pad shape    -
//  zone       hatched            hatch follows line width   -            -
//  circle     -                  -                          (no effect)  filled inside
//  text       mirrored in x      mirrored in y              -            -
//
// A circle keeps the pad shape that was current when it was drawn. A legacy
// line, which only the reader of old files sees, keeps its end point in
// SizeA/SizeB and its width in Width. Flags are bytes as stored: 0 off, any
// other value on. Outside the file codec and the constructors these fields are
// read and written through the accessors of element_fields.h.
struct Element {  // TObjekt
  // --- saved head, in record order ---
  ElementKind Kind = ElementKind::None;
  float X = 0;
  float Y = 0;
  float SizeA = 0;
  float SizeB = 0;
  std::int32_t Width = 0;
  std::uint8_t Selected = 0;
  std::uint8_t Layer = 0;
  std::uint8_t Shape = 0;
  HandleBytes PointsHandle{};
  std::int16_t OldGroup = 0;
  std::uint8_t Mark = 0;
  std::int32_t Angle = 0;
  HandleBytes GroupsHandle{};
  std::uint8_t Reserved1 = 0;
  std::uint8_t Filled = 0;
  std::int32_t Clearance = 0;
  HandleBytes ConnectionsHandle{};
  std::uint8_t Routed = 0;
  std::uint8_t FlagA = 0;
  std::uint8_t FlagB = 0;
  std::uint8_t Cutout = 0;
  std::int32_t Param = 0;
  std::uint8_t Plated = 0;
  std::uint8_t MaskOpen = 0;
  std::array<std::uint8_t, 3> Reserved2{};
  std::uint32_t PadMarker = 0;
  std::array<std::uint8_t, 11> Reserved3{};

  // --- never saved ---
  std::uint8_t Closed = 1;              // zone: 0 while corners are still being added
  std::int32_t OldPartner = 0;          // used while reading old file versions
  std::uint8_t Highlight = 0;           // transient drawing flag
  std::int32_t RouteFrom = kNoElement;  // autorouted track: index of its start pad
  std::int32_t RouteTo = kNoElement;    // ... and of its end pad

  // --- owned lists ---
  std::vector<FloatPoint> Points;    // pads, SMD pads, tracks, zones
  std::vector<std::int32_t> Groups;  // innermost group first
  // Pads and SMD pads: indices, in the owning list, of the elements joined to
  // this one by a rubber-band connection (recorded on both sides).
  std::vector<std::int32_t> Connections;
  std::vector<Element> Strokes;  // texts: generated track strokes
  std::string Text;              // texts and font texts
  std::string Name;

  bool Is(ElementKind k) const { return Kind == k; }
  bool IsPadOrSmd() const { return Kind == ElementKind::Pad || Kind == ElementKind::Smd; }
  // Kinds whose point list is part of the file.
  bool HasPointList() const {
    return Kind == ElementKind::Pad || Kind == ElementKind::Zone || Kind == ElementKind::Track ||
           Kind == ElementKind::Smd;
  }
};

using ElementList = std::vector<Element>;

// Constructors: every field not named takes its default (0, empty). The caller
// sets `Clearance` from the editor's current clearance and adds the element.
Element NewPad(FloatPoint centre, std::uint8_t layer, std::uint8_t shape, float drillRadius,
               float outerRadius);
Element NewSmdPad(FloatPoint centre, float width, float height, std::uint8_t layer);
Element NewTrack(std::int32_t width, std::uint8_t layer);
Element NewZone(std::int32_t width, std::uint8_t layer);
Element NewCircle(FloatPoint centre, float outerRadius, float innerRadius, std::uint8_t layer,
                  std::uint8_t currentPadShape);
// Strokes are generated by the vector font afterwards.
Element NewText(FloatPoint anchor, std::string text, std::uint8_t layer, float height,
                float thicknessClass, std::int32_t style, std::int32_t angle, bool mirrorX,
                bool mirrorY);

void AppendPoint(Element& e, FloatPoint p);
void AppendPoint(Element& e, std::int32_t x, std::int32_t y);
void AddGroup(Element& e, std::int32_t id);

}  // namespace veltrica

// After the record, which the accessors need complete.
#include "model/element_fields.h"  // IWYU pragma: export
