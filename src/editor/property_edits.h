// The properties panel's model: which page the selection shows, the field
// values of each page read from the element and written back (with the
// corrections that keep an element sound), the selection summary, and
// PropertyEditor, which binds the panel to the one selected element and
// records the undo snapshots of its edits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

enum class PanelPage { Pad = 0, Track, Zone, Text, Smd, Circle, Selection, Board };

// Counts of the selected elements; font texts count only in the total.
struct SelectionCounts {
  int pads = 0, smdPads = 0, tracks = 0, zones = 0, texts = 0, circles = 0, total = 0;
  int single = -1;  // the element when exactly one is selected
};
SelectionCounts CountSelection(const Board& board);
// The page for the selection; nothing for a single font text (the panel
// keeps the page it shows).
std::optional<PanelPage> PageFor(const Board& board, const SelectionCounts& counts);
// The memo of the selection page: count, tab, word per kind present, a rule
// and the total.
std::vector<std::string> SelectionSummary(const SelectionCounts& counts);

// The user origin in units, unrounded; Y is shown growing downwards.
struct PanelOrigin {
  double x = 0;
  double y = 0;
};
PanelOrigin OriginOf(const BoardRecord& r);

// Page values as the fields show them: lengths in mm, angles in degrees.
struct PadValues {
  double x = 0, y = 0, outer = 0, drill = 0;
  bool plated = false, thermal = false;
};
struct TrackValues {
  double width = 0;
  bool cutout = false;
};
struct ZoneValues {
  double width = 0, pitch = 0;
  bool hatched = false, outline = false, cutout = false;
};
struct TextValues {
  std::string text;
  int thickness = 1;  // 0 thin, 1 normal, 2 bold
  int style = 1;      // 0 narrow, 1 normal, 2 wide
  double height = 0;
  bool mirrorH = false, mirrorV = false, cutout = false;
  int angle = 0;
};
struct SmdValues {
  double x = 0, y = 0, width = 0, height = 0;
};
struct CircleValues {
  double x = 0, y = 0, width = 0, diameter = 0, start = 0, stop = 0;
  bool filled = false, cutout = false;
};

PadValues ReadPad(const Element& e, PanelOrigin o);
TrackValues ReadTrack(const Element& e);
ZoneValues ReadZone(const Element& e);
TextValues ReadText(const Element& e);
SmdValues ReadSmd(const Element& e, PanelOrigin o);
CircleValues ReadCircle(const Element& e, PanelOrigin o);

// Each Write returns the values as the fields must show them afterwards
// (an outer diameter raised to the drill, a hatch pitch lowered to twice the
// outline width, a text height raised to its stroke's minimum, a circle's
// diameter raised to its ring width).
PadValues WritePad(Element& e, PadValues v, PanelOrigin o);
TrackValues WriteTrack(Element& e, TrackValues v);
ZoneValues WriteZone(Element& e, ZoneValues v);
// `limitHeight`: the option SchrifthoeheBegrenzen. Rebuilds the strokes.
TextValues WriteText(Element& e, TextValues v, bool limitHeight);
SmdValues WriteSmd(Element& e, SmdValues v, PanelOrigin o);
CircleValues WriteCircle(Element& e, CircleValues v, PanelOrigin o);

inline constexpr std::size_t kPanelTextCapacity = 50;

// The length and node read-out of a track or zone. While a vertex is dragged
// it counts at the pointer; while the element is drawn its rubber band
// (bend point and pointer) counts too.
struct TrackMeasure {
  double length = 0;  // units
  int nodes = 0;
};
struct TrackGesture {
  int draggedNode = -1;
  FloatPoint dragPoint{};
  bool drawing = false;
  FloatPoint bend{};
  FloatPoint cursor{};
};
TrackMeasure MeasureTrack(const Element& e, const TrackGesture& g = {});

// The element a panel page edits, bound anew at every refill and looked up
// in the current list before every change.
class PropertyEditor {
 public:
  PropertyEditor(Project& project, UndoRecorder& undo) : project_(project), undo_(undo) {}

  void Bind(int element, ElementKind kind) {
    element_ = element;
    kind_ = kind;
  }
  void Unbind() { element_ = -1; }
  // The bound element when it is still on the current board with that kind.
  Element* BoundElement(ElementKind kind);
  const Element* BoundElement(ElementKind kind) const {
    return const_cast<PropertyEditor*>(this)->BoundElement(kind);
  }
  // RecordPanelUndo: one snapshot of the current board; the project is modified.
  void RecordUndo();
  bool Recording() const { return recording_; }
  // After a page wrote its values: the project is modified.
  void Changed() { project_.Modified = true; }
  const Board* CurrentBoard() const { return project_.CurrentBoard(); }

 private:
  Project& project_;
  UndoRecorder& undo_;
  int element_ = -1;
  ElementKind kind_ = ElementKind::None;
  bool recording_ = false;
};

}  // namespace veltrica
