// The Gerber export of one layer of a board: the eleven layer choices with
// their file and layer names, the dialog's option logic, and the order of
// passes that makes up each kind of layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/area.h"
#include "geometry/point_math.h"
#include "model/board.h"

namespace veltrica {

class GerberWriter;

// The layer buttons of the export dialog, in dialog order.
enum class GerberLayer {
  C1,           // K1: copper C1
  S1,           // B1: silkscreen S1
  C2,           // K2: copper C2
  S2,           // B2: silkscreen S2
  I1,           // inner copper 1
  I2,           // inner copper 2
  Outline,      // U: outline
  SolderMask1,  // LStop1: solder mask of C1
  SolderMask2,  // LStop2: solder mask of C2
  SmdMask1,     // SMD1: SMD mask of C1
  SmdMask2,     // SMD2: SMD mask of C2
};
inline constexpr int kGerberLayerCount = 11;

// The board layer whose elements the choice exports (masks: 1 or 3).
int GerberLayerNumber(GerberLayer l);
bool IsCopperChoice(GerberLayer l);
bool IsSolderMask(GerberLayer l);
bool IsSmdMask(GerberLayer l);
bool IsMask(GerberLayer l);
// Default file name and the name in the file's layer statement, per language slot.
std::string_view GerberFileName(GerberLayer l, int slot);
std::string_view GerberLayerName(GerberLayer l, int slot);
// The command-line labels C1 S1 C2 S2 I1 I2 O SM1 SM2 SMD1 SMD2.
std::string_view GerberLayerLabel(GerberLayer l);

// What the export dialog shows: the check boxes, their enabled state and the
// enlargements per side in millimetres.
struct GerberDialogState {
  GerberLayer layer = GerberLayer::C1;
  bool mirror = true;    // Spiegeln
  bool outline = false;  // Umriss
  bool punch = false;    // BohrungenFrei
  bool punchEnabled = false;
  bool mark = false;  // Koernen
  bool markEnabled = false;
  bool pads = true;  // CB_Loetaugen, SE_LAOffset
  bool padsEnabled = false;
  double padOffsetMm = 0.30;
  bool smdPads = true;  // CB_SMDPads, SE_SMDOffset
  bool smdPadsEnabled = false;
  double smdOffsetMm = 0.10;
  bool others = true;  // CB_Sonstige, SE_SonstigeOffset
  bool othersEnabled = false;
  double otherOffsetMm = 0.10;
  bool invert = false;  // Invertieren
  bool invertEnabled = false;
};

// RB_LayerClick: the defaults and enabled states that follow a layer choice.
void ChooseGerberLayer(GerberDialogState& s, GerberLayer l);
// A click on BohrungenFrei.
void SetPunch(GerberDialogState& s, bool on);
// The dialog as it is created: C1 chosen.
GerberDialogState InitialGerberDialogState();

// The ground plane of a copper layer in Gerber's polarity form: the board is
// written dark, then the clear shapes are cut out of it, then the spokes of
// the thermal pads are written dark again; the dark pass of the layer's copper
// follows. The plane's own module supplies the lists.
struct GerberPlane {
  // An element grown by `enlargement` on every side, cut out as a solid area
  // (a hatched zone clears its whole outline).
  struct Clear {
    const Element* element = nullptr;
    std::int32_t enlargement = 0;
  };
  std::vector<Clear> clears;  // in list order
  // Further clear areas given as polygons in board coordinates (y from -H to
  // 0), written as regions after the clear elements.
  std::vector<std::vector<IntPoint>> clearRegions;
  std::vector<const Element*> spokePads;  // thermal pads whose spokes join the plane
  // Cleared again after the spokes (board coordinates): what keeps a whole
  // stroked spoke off a foreign element's clearance.
  Area spokeTrim;
  // Where the plane lies (board coordinates): the board less its edge
  // clearance; the whole board when not given.
  std::optional<IntRect> area;
};

// Writes the area as regions in the current polarity, each outer outline with
// its holes joined by cut-ins (a region's contours add up, so a hole cannot be
// a contour of its own).
void PlotAreaRegions(GerberWriter& f, const Area& area);

// Writes the plane step; the dark pass of the layer's copper follows it.
void PlotGroundPlane(GerberWriter& f, const GerberPlane& plane, const BoardRecord& board);

// GerberFile: the whole file of the chosen layer of the board. `plane`
// is the ground plane of a copper layer whose plane is switched on, or null.
std::string GerberFile(const Board& board, const GerberDialogState& options, int slot,
                       const GerberPlane* plane = nullptr);  // PlotteGerberfile

// The passes of the chosen layer into an opened file, up to its closing.
void PlotGerberLayer(GerberWriter& f, const Board& board, const GerberDialogState& options,
                     const GerberPlane* plane);

// Whether layer l holds an element (plated pads count on the copper layers,
// inner ones only on a multilayer board), and whether it holds a pad.
bool LayerHoldsElements(const Board& board, int l);
bool LayerHoldsPads(const Board& board, int l);

// The SMD-mask enlargement a, limited so that about 5 units of a negative
// opening remain on each side length.
std::int32_t LimitedSmdEnlargement(std::int32_t a, double width, double height);

}  // namespace veltrica
