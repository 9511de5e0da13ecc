// The user-visible texts: one id per text, three language slots per id, and
// the process-wide slot that picks among them.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace veltrica {

// Slot 0 is the primary language, 1 English, 2 French.
inline constexpr int kLanguageSlotCount = 3;

enum class TextId {
  AppTitle,
  WindowCaption,
  ProductName,
  CaptionOpen,
  FileNotFound,
  NotAVeltricaFile,  // %1 file name
  CannotWrite,       // %1 file name
  SaveChanges,
  DefaultBoardName,
  DamagedFile,     // %1 file name, %2 reason
  CannotOpenFile,  // %1 file name
  LayoutFilter,
  LayoutFilterSave,

  MenuFile,
  MenuFileNew,
  MenuFileOpen,
  MenuFileSave,
  MenuFileSaveAs,
  MenuFileSaveAsMacro,
  MenuFileAutoSave,
  MenuFileExport,
  MenuFileGerberExport,
  MenuFileDrillData,
  MenuFileMillingFiles,
  MenuFileIsolationMilling,
  MenuFileOutlineMilling,
  MenuFileDirectories,
  MenuFilePrinterSetup,
  MenuFilePrint,
  MenuFileExit,

  MenuEdit,

  MenuBoard,
  MenuBoardAdd,
  MenuBoardProperties,
  MenuBoardCopy,
  MenuBoardDelete,
  MenuBoardSetRight,
  MenuBoardSetLeft,
  MenuBoardMoveRight,
  MenuBoardMoveLeft,
  MenuBoardImport,

  MenuFunctions,
  MenuOptions,
  MenuLayer,
  MenuHelp,
  MenuHelpIndex,

  TemplateLoadError,  // %1 file name
  TemplateWindowTitle,
  TemplateSide1,
  TemplateSide2,
  TemplateLoadButton,
  TemplateDeleteButton,
  TemplateShowCheck,
  TemplateResolution,
  TemplateOffsetX,
  TemplateOffsetY,
  TemplateColour,
  TemplateFilter,
  TemplateOpenTitle,
  TemplateShowExclusiveHint,
  TemplateHideHint,
  MenuOptionsScannedCopy,
  GridDialogTitle,
  GridDialogGroup,
  GridAddStep,
  GridRemoveStep,
  GridMarking,
  GridMarkingNone,
  GridVisible,
  OriginMarkerHint,
  DialogOk,
  DialogCancel,
  DialogHelp,

  MenuOptionsZoomBoard,
  MenuOptionsZoomObjects,
  MenuOptionsZoomSelection,
  MenuOptionsZoomPrevious,
  MenuOptionsRepaint,
  CoordinateXCaption,
  CoordinateYCaption,
  OverviewHint,
  OverviewWindowHint,
  DialogClose,

  MenuOptionsGrid,
  ConnectHint,
  TestHint,
  MenuRemoveConnections,
  RemoveConnectionsHint,
  ConnectionsRemovedReport,  // %1 removed ends, %2 remaining ends
  GroundPlaneHint,
  MenuGroundPlane,
  ClearanceEntryHint,
  CutoutHint,
  Count  // not a text
};

// The slot is chosen once at start-up; a value other than 0, 1 or 2 selects 0.
void SetLanguageSlot(int slot);
int LanguageSlot();

// The text in the current slot.
const std::string& Tr(TextId id);

// Tr(id) with its placeholders filled in by FillPlaceholders.
std::string TrFormat(TextId id, std::initializer_list<std::string_view> args);

// Replaces %1, %2, ... by the arguments in one pass: an argument is never
// searched for placeholders. "%10" means the tenth argument when there are ten
// or more, else the first followed by "0". A placeholder without an argument
// stays as it is.
std::string FillPlaceholders(std::string_view pattern, std::span<const std::string_view> args);

}  // namespace veltrica
