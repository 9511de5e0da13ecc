/*
 * Picks the status-bar hint in two steps: the tool and the state flags select a text id, then that
 * id is looked up in the current language. Each flag is read just by the tools it concerns, so a
 * stale flag of another tool has no effect.
 */
#include "editor/help_line.h"

#include "language/texts.h"

namespace veltrica {

namespace {

std::optional<TextId> HelpTextId(Tool tool, const HelpLineState& s) {
  switch (tool) {
    case Tool::Edit:
      // The node hint wins over the gesture: with both flags set, MoveCornersHint is returned.
      if (s.overNode) return TextId::MoveCornersHint;
      return s.gesture ? TextId::HelpEditGesture : TextId::HelpEdit;
    case Tool::Track:
      return s.gesture ? TextId::HelpTrackDrawing : TextId::HelpTrackIdle;
    case Tool::Pad:
      return TextId::HelpPad;
    case Tool::Zoom:
      return s.gesture ? TextId::HelpZoomFrame : TextId::HelpZoomIdle;
    case Tool::Zone:
      return s.gesture ? TextId::HelpZoneDrawing : TextId::HelpZoneIdle;
    case Tool::Circle:
      return TextId::HelpCircle;
    case Tool::Text:
      return TextId::HelpText;
    case Tool::Test:
      return TextId::HelpTest;
    case Tool::Connections:
      return s.firstChosen ? TextId::HelpConnectSecond : TextId::HelpConnectFirst;
    case Tool::SpecialForm:
      return TextId::HelpSpecialForm;
    case Tool::Autoroute:
      return TextId::HelpAutoroute;
    case Tool::Measure:
      return TextId::HelpMeasure;
    case Tool::Smd:
      return TextId::HelpSmd;
    case Tool::SolderMask:
      return TextId::HelpSolderMask;
    // Both leave the switch and give nullopt, which HelpLineFor passes on without a text lookup.
    case Tool::PlaceBlock:
    case Tool::Unused:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> HelpLineFor(Tool tool, const HelpLineState& state) {
  const std::optional<TextId> id = HelpTextId(tool, state);
  if (!id) return std::nullopt;
  return Tr(*id);
}

}  // namespace veltrica
