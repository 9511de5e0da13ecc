// A board: its 499-byte settings record BoardRecord (a file format), its
// element list and its per-board histories; and the layer queries that
// depend on the board's switches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/element_snapshot.h"
#include "model/short_string.h"

namespace veltrica {

class ByteReader;
class ByteWriter;

inline constexpr std::size_t kBoardRecordSize = 499;
inline constexpr std::size_t kBoardNameCapacity = 30;
inline constexpr std::size_t kTemplateFileCapacity = 200;
// A new board's plane keeps 0.3 mm off the edge, as fabs ask.
inline constexpr std::uint8_t kDefaultPlaneEdgeClearance = 30;
// Pixels per unit a view can show.
inline constexpr double kMinZoom = 0.01;
inline constexpr double kMaxZoom = 1.0;

struct BoardRecord {             // TBoardRecord
  HandleBytes ElementsHandle{};  // no meaning in a file; kept as read
  std::int32_t BoardWidth = 16000;
  std::int32_t BoardHeight = 10000;
  std::array<std::uint8_t, 7> GroundPlane{};
  double GridStep = 127.0;
  double Zoom = 0.1;
  std::int32_t ScrollX = 0;
  std::int32_t ScrollY = 0;
  std::int32_t ActiveLayer = layer::C2;
  std::array<std::uint8_t, 7> LayerVisible{1, 1, 1, 1, 1, 1, 1};
  std::uint8_t Template1On = 0;
  std::uint8_t Template2On = 0;
  ShortString Template1File{kTemplateFileCapacity};
  ShortString Template2File{kTemplateFileCapacity};
  std::int32_t Template1Dpi = 600;
  std::int32_t Template2Dpi = 600;
  std::int32_t Template1OffsetX = 0;
  std::int32_t Template2OffsetX = 0;
  std::int32_t Template1OffsetY = 0;
  std::int32_t Template2OffsetY = 0;
  std::int32_t Template1Colour = 65280;
  std::int32_t Template2Colour = 65280;
  std::int32_t OriginX = 0;  // 1/1000 unit
  std::int32_t OriginY = 0;
  std::uint8_t InnerLayers = 0;
  // How far the ground plane keeps off the board's edge, units (0 to 2.55 mm).
  // Stored in the ground-plane byte of the outline layer, which no command
  // switches: files written before it read 0 there, the plane up to the edge.
  std::uint8_t PlaneEdgeClearance = kDefaultPlaneEdgeClearance;

  // Per-layer switches, with layer numbers 1..7; other numbers read as off.
  bool GroundPlaneOn(int l) const { return layer::IsValid(l) && GroundPlane[l - 1] != 0; }
  bool Visible(int l) const { return layer::IsValid(l) && LayerVisible[l - 1] != 0; }
};

void ReadBoardRecord(ByteReader& in, BoardRecord& r);
// The template switches, files, resolutions, offsets and colours, which every
// version of the record stores alike.
void ReadTemplateFields(ByteReader& in, BoardRecord& r);
// Replaces values no view can work with (a grid step of 0 or less, a zoom
// outside 0.01..1, NaN) by usable ones. Returns whether anything changed.
bool RepairBoardRecord(BoardRecord& r);
void WriteBoardRecord(const BoardRecord& r, ByteWriter& out);

// One entry of a board's zoom history: scroll position and zoom.
struct ZoomRecord {
  std::int32_t scrollX = 0;
  std::int32_t scrollY = 0;
  double zoom = 0.1;
  friend bool operator==(const ZoomRecord&, const ZoomRecord&) = default;
};

// One step of a board's undo or redo list: the elements as they were on the
// other side of the step (sharing what did not change with the steps beside
// it), and what the user did, as the Edit menu names it.
struct UndoStep {
  ElementSnapshot elements;
  std::string label;
};

struct Board {
  ShortString Name{kBoardNameCapacity};  // the tab caption
  BoardRecord Record;
  ElementList Elements;
  // Undo and redo steps, oldest first.
  std::vector<UndoStep> UndoList;
  std::vector<UndoStep> RedoList;
  std::vector<ZoomRecord> ZoomHistory;  // newest last

  Board() = default;
  explicit Board(std::string_view name) { Name.SetText(name); }
};

// Layer 0 counts as visible; other numbers follow the board's switches.
bool LayerVisible(const BoardRecord& r, int l);
// On the layer and the layer visible, or a plated pad and the layer a visible copper layer.
bool ElementOnLayer(const Element& e, const BoardRecord& r, int l);
// Shown on some visible layer; a cutout area only while its layer's ground
// plane is on and its layer is the active one.
bool ElementVisible(const Element& e, const BoardRecord& r);

}  // namespace veltrica
