/*
 * Keeps a compiled-in table with one row per TextId, checks the order of its rows at compile time
 * and turns it into strings for the three language slots at the first lookup. Tr goes through
 * Table, which merges the inline texts with the primary and French tables just once, and then
 * picks the column named by g_slot. SetLanguageSlot keeps that shared number in range, so Tr can
 * index with it unchecked. TrFormat adds a step on top: it takes the text from Tr and hands it to
 * FillPlaceholders, which uses neither the table nor the slot.
 */
#include "app/texts.h"

#include "app/text_translations.h"

#include <array>
#include <cstddef>
#include <vector>

namespace veltrica {

namespace {

// One row per text, in the order of TextId. An empty primary or French text
// means the English one stands in, so filling in a language only adds data;
// the translations proper live in the language tables (text_translations.h).
struct TextEntry {
  // Repeats what the position of the row already says. Table never reads it; it is here so that
  // RowsFollowIds can compare it with the row's index and catch a row that was misplaced, doubled
  // or left out.
  TextId id;
  // Must not be empty, as RowsFollowIds checks: it fills slot 1 and is also the last resort for
  // the other two slots, so an empty text here would leave nothing to show.
  std::string_view english;
  // Goes to slot 0, although it stands second here; Table puts the columns into slot order. A row
  // that has a French text but no primary one writes {} in this place.
  std::string_view primary = {};
  // Goes to slot 2. The default lets a row with English alone end after two values, and such a row
  // then starts out with the same text in all three slots.
  std::string_view french = {};
};

// Tr uses the number of an id as an index into the rows built from this array, so a new text needs
// its enumerator and its row at the same position. A translation has to carry the same %1 and %2
// markers as the English text, but may put them in another order, because FillPlaceholders goes by
// number. The views point to string literals, which live as long as the program.
constexpr TextEntry kTexts[] = {
    {TextId::AppTitle, "Veltrica 5.0"},
    {TextId::WindowCaption, "Veltrica 6.0"},
    {TextId::ProductName, "Veltrica"},
    {TextId::CaptionOpen, "Open"},
    {TextId::FileNotFound, "File not found!"},
    {TextId::NotAVeltricaFile, "\"%1\" is not a Veltrica file."},
    {TextId::CannotWrite, "The file \"%1\" can not be written."},
    {TextId::SaveChanges, "Save changes?"},
    {TextId::DefaultBoardName, "Board 1"},
    {TextId::DamagedFile, "\"%1\" is damaged and could not be read: %2"},
    {TextId::CannotOpenFile, "\"%1\" can not be opened."},
    {TextId::LayoutFilter, "Layout files (*.vel)|*.VEL|All files (*.*)|*.*"},
    {TextId::LayoutFilterSave, "Layout files (*.vel)|*.VEL|All Files (*.*)|*.*"},

    {TextId::MenuFile, "&File"},
    {TextId::MenuFileNew, "&New..."},
    {TextId::MenuFileOpen, "&Open..."},
    {TextId::MenuFileSave, "&Save"},
    {TextId::MenuFileSaveAs, "S&ave as..."},
    {TextId::MenuFileSaveAsMacro, "Save as &macro..."},
    {TextId::MenuFileAutoSave, "&AutoSave..."},
    {TextId::MenuFileExport, "E&xport"},
    {TextId::MenuFileGerberExport, "&Gerber export..."},
    {TextId::MenuFileDrillData, "&Drill data (Excellon)..."},
    {TextId::MenuFileMillingFiles, "Milling files"},
    {TextId::MenuFileIsolationMilling, "Isolation milling (HPGL, *.plt)"},
    {TextId::MenuFileOutlineMilling, "PCB outline milling (HPGL, *.plt)"},
    {TextId::MenuFileDirectories, "Directories..."},
    {TextId::MenuFilePrinterSetup, "P&rinter Setup..."},
    {TextId::MenuFilePrint, "&Print..."},
    {TextId::MenuFileExit, "E&xit"},

    {TextId::MenuEdit, "&Edit"},

    {TextId::MenuBoard, "&Board"},
    {TextId::MenuBoardAdd, "&Add new board..."},
    {TextId::MenuBoardProperties, "&Properties"},
    {TextId::MenuBoardCopy, "Copy board"},
    {TextId::MenuBoardDelete, "&Delete board..."},
    {TextId::MenuBoardSetRight, "Set board to &right"},
    {TextId::MenuBoardSetLeft, "Set board to &left"},
    {TextId::MenuBoardMoveRight, "Move board to &right"},
    {TextId::MenuBoardMoveLeft, "Move board to &left"},
    {TextId::MenuBoardImport, "&Import boards from file..."},

    {TextId::MenuFunctions, "F&unctions"},
    {TextId::MenuOptions, "&Options"},
    {TextId::MenuLayer, "&Layer"},
    {TextId::MenuHelp, "&Help"},
    {TextId::MenuHelpIndex, "&Index..."},

    {TextId::TemplateLoadError, "Error loading scanned-copy-bitmap: %1"},
    {TextId::TemplateWindowTitle, "Scanned copy"},
    {TextId::TemplateSide1, "Board side 1"},
    {TextId::TemplateSide2, "Board side 2"},
    {TextId::TemplateLoadButton, "&Load bitmap..."},
    {TextId::TemplateDeleteButton, "Delete bitmap"},
    {TextId::TemplateShowCheck, "&Show bitmap"},
    {TextId::TemplateResolution, "Resolution:"},
    {TextId::TemplateOffsetX, "X offset (0.1 mm):"},
    {TextId::TemplateOffsetY, "Y offset (0.1 mm):"},
    {TextId::TemplateColour, "Color:"},
    {TextId::TemplateFilter, "Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*"},
    {TextId::TemplateOpenTitle, "Load bitmap"},
    {TextId::TemplateShowExclusiveHint, "Show exclusive|Display only the scanned copy"},
    {TextId::TemplateHideHint, "Hide scanned copy|Show the layout without the scanned copy"},
    {TextId::MenuOptionsScannedCopy, "&Scanned copy..."},
    {TextId::GridDialogTitle, "New grid"},
    {TextId::GridDialogGroup, "Grid size"},
    {TextId::GridAddStep, "Add grid..."},
    {TextId::GridRemoveStep, "Remove grid"},
    {TextId::GridMarking, "Mark grid lines"},
    {TextId::GridMarkingNone, "None"},
    {TextId::GridVisible, "Show grid"},
    {TextId::OriginMarkerHint, "Origin|The origin for the layout cordinates"},
    {TextId::DialogOk, "&OK"},
    {TextId::DialogCancel, "&Cancel"},
    {TextId::DialogHelp, "&Help"},
    {TextId::MenuOptionsZoomBoard, "Zoom &board"},
    {TextId::MenuOptionsZoomObjects, "Zoom &objects"},
    {TextId::MenuOptionsZoomSelection, "Zoom &selection"},
    {TextId::MenuOptionsZoomPrevious, "Zoom previous"},
    {TextId::MenuOptionsRepaint, "&Repaint"},
    {TextId::CoordinateXCaption, " X:"},
    {TextId::CoordinateYCaption, " Y:"},
    {TextId::OverviewHint, "|Board-Zoom"},
    {TextId::OverviewWindowHint, "|Board-Zoom: displayed region (move, zoom)"},
    {TextId::DialogClose, "&Close"},
    {TextId::MenuOptionsGrid, "&Grid"},
    {TextId::BoardNamePrefix, "Board ", {}, "Carte "},
    {TextId::CopyOfPrefix, "Copy of ", {}, "Copie de "},
    {TextId::BoardAdded, "A new Board named \"%1\" was added."},
    {TextId::AtLeastOneBoard, "A project must at least contains one board."},
    {TextId::DeleteBoardQuestion, "Delete board \"%1\" ?"},
    {TextId::MenuEditUndo, "&Undo"},
    {TextId::MenuEditRedo, "&Redo"},
    {TextId::MenuEditSelectAll, "Select &all"},
    {TextId::MenuBoardPropertiesContext, "Board properties"},
    {TextId::MenuSetOrigin, "Set origin"},
    {TextId::MenuOriginAtClick, "Set to click-position"},
    {TextId::MenuOriginReset, "Reset to left/top"},
    {TextId::MenuSelectByName, "Select: "},
    {TextId::ToolEditHint, "Edit mode"},
    {TextId::ToolZoomHint, "Zoom mode"},
    {TextId::ToolTrackHint, "Draw tracks"},
    {TextId::ToolPadHint, "Add pads|Add pads. Click on the arrow to select a pad shape."},
    {TextId::ToolSmdHint, "Add SMD-pads"},
    {TextId::ToolCircleHint, "Circle/Arcs"},
    {TextId::ToolZoneHint, "Draw filled areas"},
    {TextId::ToolSpecialFormHint, "Draw equilateral polygons or spirals"},
    {TextId::ToolTextHint, "Add text"},
    {TextId::ToolConnectionsHint, "Connections|Draw rubberbands to mark connections"},
    {TextId::ToolTestHint, "Test mode|Display all connected elements"},
    {TextId::ToolAutorouteHint, "Autorouter|Autorouter for routing rubberband connections"},
    {TextId::ToolMeasureHint, "Measure|Mode for measuring distances and angles"},
    {TextId::ToolPhotoviewHint, "Photoview|Display the board as WYSIWYG"},
    {TextId::ToolSolderMaskHint, "Edit solder mask|Include or exclude elements from solder mask"},
    {TextId::ToolEdit, "Edit"},
    {TextId::ToolTrack, "Track"},
    {TextId::ToolPad, "Pad"},
    {TextId::ToolZoom, "Масштаб"},
    {TextId::ToolPhotoview, "Photoview"},
    {TextId::ToolZone, "Zone"},
    {TextId::ToolCircle, "Circle"},
    {TextId::ToolText, "Текст"},
    {TextId::ToolTest, "Тестилка"},
    {TextId::ToolConnections, "Connections"},
    {TextId::ToolSpecialForm, "Special form"},
    {TextId::ToolAutoroute, "Autoroute"},
    {TextId::ToolMeasure, "Measure"},
    {TextId::ToolSmd, "SMD-конт"},
    {TextId::ToolSolderMask, "Solder mask"},
    {TextId::MoveCornersHint, "|Move corners\rUse right mouse button to add/delete corners"},
    {TextId::ArcStart, "Start:"},
    {TextId::ArcStop, "Stop:"},
    {TextId::NodeRemoveCorner, "Remove corner"},
    {TextId::NodeSplitTrack, "Split track"},
    {TextId::TransparentHint, "Transparent|Overlapping layers shine through each other"},
    {TextId::MenuProperties, "Properties"},
    {TextId::PhotoSide1, "Side &1 (C1, S1)"},
    {TextId::PhotoSide2, "Side &2 (C2, S2)"},
    {TextId::PhotoXRay, "X-Ray"},
    {TextId::PhotoComponents, "Components"},
    {TextId::ToolPanelCaption, "Tools"},
    {TextId::MenuOptionsGeneralSettings, "General settings..."},
    {TextId::MenuOptionsProjectInfo, "Project info..."},
    {TextId::OptionsPageColours, "Colors"},
    {TextId::OptionsPageFolders, "Working-Directories"},
    {TextId::OptionsPageMacroFolder, "Macro-Directory"},
    {TextId::OptionsPageUndo, "Undo-Depth"},
    {TextId::OptionsPageImax, "Imax"},
    {TextId::OptionsPageHotkeys, "Hotkeys"},
    {TextId::OptionsBaseUnit, "Base unit:"},
    {TextId::UnitMm, "mm"},
    {TextId::UnitMil, "mil"},
    {TextId::OptionsDrillings, "Drillings:"},
    {TextId::OptionsDrillBackground, "Background color"},
    {TextId::OptionsDrillWhite, "White"},
    {TextId::OptionsVirtualNodes, "Virtual nodes an tracks"},
    {TextId::OptionsReticule, "Reticule"},
    {TextId::OptionsAutoMirror, "Mirror macros and text on the bottom board side automatic"},
    {TextId::OptionsShowOverview, "Show Board-Zoom"},
    {TextId::OptionsShowHints, "Show hints"},
    {TextId::OptionsLimitTextHeight, "Limit text height (track width min. 0.15 mm)"},
    {TextId::OptionsCtrlCapture, "CTRL-Key necessary to capture values during selections"},
    {TextId::OptionsHpglFactor, "HPGL scaling with 0,3937 instead of 0.4"},
    {TextId::OptionsDarkenGroundPlane, "Darken ground-plane"},
    {TextId::ColourSchemeLabel, "Color scheme:"},
    {TextId::ColourSchemeBuiltIn, "Default"},
    {TextId::ColourSchemeUser, "User scheme %1"},
    {TextId::ColourBackground, "Background"},
    {TextId::ColourGrid, "Grid"},
    {TextId::ColourC1, "C1 (Copper-Top)"},
    {TextId::ColourS1, "S1 (Silk-Top)"},
    {TextId::ColourC2, "C2 (Copper-Bottom)"},
    {TextId::ColourS2, "S2 (Silk-Bottom)"},
    {TextId::ColourI1, "I1 (Inner layer 1)"},
    {TextId::ColourI2, "I2 (Inner layer 2)"},
    {TextId::ColourOutline, "O  (Outline)"},
    {TextId::ColourConnections, "Connections"},
    {TextId::ColourResetDefault, "Reset scheme to default"},
    {TextId::ColoursChangedSave, "You have changed the colors.\rSave changes?"},
    {TextId::FolderLayout, "Layout files:"},
    {TextId::FolderGerber, "Gerber export:"},
    {TextId::FolderBitmap, "Bitmap export:"},
    {TextId::FolderTemplates, "Scanned copies:"},
    {TextId::FolderHpgl, "HPGL export:"},
    {TextId::FoldersNote,
     "Leave the fields empty, if you want Veltrica to remember\rthe last used directories."},
    {TextId::FolderBrowseTitle, "Please select a default-directory for "},
    {TextId::FolderBrowseButton, "..."},
    {TextId::MacroRootLabel, "Root-Directory for macros:"},
    {TextId::MacroRootChange, "Change..."},
    {TextId::MacroRootReset, "Reset"},
    {TextId::MacroRootChangeNote,
     "Only change this setting, if you have moved\ryour Macro-Directory to another drive or "
     "directory."},
    {TextId::MacroRootResetNote, "This will reset the Macro-Directory to the default setting."},
    {TextId::UndoNote,
     "Here you can define the maximum number of UNDO operations.\rThe maximum is 50 operations\rIf "
     "your system runs very slowly while working with big layouts,\ryou can decrease this value "
     "down to 1."},
    {TextId::ImaxCopperThickness, "Copper-Thickness in µm:"},
    {TextId::ImaxTemperatureRise, "Temperature enhance in °C:"},
    {TextId::ImaxNote,
     "The calculation of the max. current-carrying capacity for a track,\ris only a coarse "
     "approximate value.\rThe real value is depending on many other factors and the environment."},
    {TextId::HotkeyColumnMode, "Mode"},
    {TextId::HotkeyColumnKey, "Key"},
    {TextId::HotkeyChangeGroup, "Change hotkey"},
    {TextId::HotkeyInUse, "The hotkey \"%1\" is already in use."},
    {TextId::HotkeyModeEdit, "Edit"},
    {TextId::HotkeyModeZoom, "Zoom"},
    {TextId::HotkeyModeTrack, "Track"},
    {TextId::HotkeyModePad, "Pad"},
    {TextId::HotkeyModeSmdPad, "SMD-Pad"},
    {TextId::HotkeyModeCircle, "Circle"},
    {TextId::HotkeyModeZone, "Zone"},
    {TextId::HotkeyModeSpecialForm, "Special form"},
    {TextId::HotkeyModeText, "Text"},
    {TextId::HotkeyModeConnections, "Connections"},
    {TextId::HotkeyModeAutoroute, "Autoroute"},
    {TextId::HotkeyModeTest, "Test"},
    {TextId::HotkeyModeMeasure, "Measure"},
    {TextId::HotkeyModePhotoview, "Photoview"},
    {TextId::HotkeyModeSolderMask, "Solder mask"},
    {TextId::AutoSaveTitle, "AutoSave"},
    {TextId::AutoSaveCheck, "Save layout periodical\rto backup file (*.bak)"},
    {TextId::AutoSaveInterval, "Interval:"},
    {TextId::AutoSaveMinutes, " min"},
    {TextId::AutosaveStatus, "Autosave..."},
    {TextId::RecentFileNotFound, "File not found"},
    {TextId::ProjectInfoTitle, "Project info"},
    {TextId::ProjectInfoTitleLabel, "Title:"},
    {TextId::ProjectInfoAuthor, "Author:"},
    {TextId::ProjectInfoCompany, "Company:"},
    {TextId::ProjectInfoComment, "Comment:"},
    {TextId::OlderLayoutCopperSides,
     "This layout was create with an older version.\n\nThe elements on the copper-layer C1 and "
     "C2 will be exchanged,\nbecause of the new layer-structure."},
    {TextId::FontTextQuestion,
     "There are %1 Font-Text elements on the layout.\nThese elements will not be supported "
     "anymore.\n\nReplace these elements with Veltrica-Text elements?"},
    {TextId::FontTextsConverted, "Text-elements converted."},
    {TextId::PrintWindowSpecialLayer, "Special layer"},
    {TextId::PrintSoldermask1, "Soldermask 1"},
    {TextId::PrintSoldermask2, "Soldermask 2"},
    {TextId::PrintDrillings, "Drillings"},
    {TextId::PrintOptionsButton, "Options..."},
    {TextId::PrintMirror, "Mirror"},
    {TextId::PrintTargets, "Targets"},
    {TextId::PrintBoardOutline, "Board outline"},
    {TextId::PrintScannedCopy, "Scanned copy"},
    {TextId::PrintInvert, "Invert"},
    {TextId::PrintGrid, "Grid"},
    {TextId::PrintInfoLine, "Info line"},
    {TextId::PrintScaling, "Scaling"},
    {TextId::PrintScaleFree, "Scale:"},
    {TextId::PrintCentre, "Centre"},
    {TextId::PrintClipboard, "Clipboard"},
    {TextId::PrintCalibrate, "&Calibrate..."},
    {TextId::PrintTile, "&Tile..."},
    {TextId::PrintPrint, "&Print"},
    {TextId::PrintPrinterButton, "P&rinter..."},
    {TextId::PrintPrinterLabel, "Printer:"},
    {TextId::PrintPdfTarget, "PDF file"},
    {TextId::PrintPdfFilter, "PDF files (*.pdf)|*.pdf"},
    {TextId::PrintClipboardCopied, "The bitmap of the preview has been copied to the clipboard."},
    {TextId::PrintFailed, "The printout could not be made on %1."},
    {TextId::CalibrationTitle, "Calibration"},
    {TextId::CalibrationExplanation,
     "Some printers may produce insignificant distortions. You may enter horizontal or vertical "
     "correction factors. Factors greater than 1 will stretch and factors smaller than 1 will jolt "
     "the printout."},
    {TextId::CalibrationHorizontal, "Horizontal:"},
    {TextId::CalibrationVertical, "Vertical:"},
    {TextId::CalibrationRange, "Please enter values from 0.8 to 1.2"},
    {TextId::TileTitle, "Copies"},
    {TextId::TileAcross, "Copies across:"},
    {TextId::TileDown, "Copies down:"},
    {TextId::TileSpacing, "Spacing (mm):"},
    {TextId::PrintOptionsTitle, "Options"},
    {TextId::PrintOptionsSoldermask, "Soldermask"},
    {TextId::PrintOptionsOffset, "Offset:"},
    {TextId::PrintOptionsPads, "Pads"},
    {TextId::PrintOptionsSmd, "SMD pads"},
    {TextId::PrintOptionsOthers, "Others"},
    {TextId::PrintOptionsTextHeight, "Textheight:"},
    {TextId::MenuFileExportBmp, "BMP (*.bmp)..."},
    {TextId::MenuFileExportJpg, "JPG (*.jpg)..."},
    {TextId::MenuFileExportGif, "GIF (*.gif)..."},
    {TextId::MenuFileExportEmf, "EMF (*.emf)..."},
    {TextId::ExportBitmapTitle,
     "Bitmap export (all visible layers)",
     {},
     "Exportation bitmap (toutes les couches visibles)"},
    {TextId::ExportGifTitle, "GIF-Export", {}, "Exportation GIF"},
    {TextId::ExportJpgTitle, "JPG-Export", {}, "Exportation JPG"},
    {TextId::ExportResolutionGroup, "Resolution"},
    {TextId::ExportLow, "Low"},
    {TextId::ExportHigh, "High"},
    {TextId::ExportSize, "Size:"},
    {TextId::ExportResolution, "Resolution:"},
    {TextId::ExportPixels, "Pixels:"},
    {TextId::ExportMemory, "Memory consumption:"},
    {TextId::ExportFormatGroup, "Format"},
    {TextId::ExportBlackWhite, "&B&&W"},
    {TextId::ExportColoured, "&Colored"},
    {TextId::ExportLargeBitmap,
     "You are about to create a large bitmap.\nBetter make sure that your work is "
     "saved.\n\nContinue ?"},
    {TextId::ExportBmpFilter, "Bitmap files (*.bmp)|*.BMP"},
    {TextId::ExportGifFilter, "GIF-Files (*.gif)|*.GIF", {}, "Fichiers-GIF (*.gif)|*.GIF"},
    {TextId::ExportJpgFilter, "JPG-Files (*.jpg)|*.JPG", {}, "Fichiers-JPG (*.jpg)|*.JPG"},
    {TextId::ExportEmfFilter, "Enhanced metafiles (*.emf)|*.EMF"},
    {TextId::ExportJpgError, "Error creating JPG-file. Please try another resolution (dpi)."},
    {TextId::ExportTooLarge,
     "A picture of %1 pixels cannot be made: there is not enough memory for it. Please try a lower "
     "resolution (dpi)."},
    {TextId::ExportGifError, "The GIF picture could not be made."},
    {TextId::GerberDialogTitle, "Gerber export", {}, "Exportation Gerber"},
    {TextId::GerberLayerGroup, "Export", {}, "Exportation"},
    {TextId::GerberOptionsGroup, "Options", {}, "Options"},
    {TextId::GerberSpecialLayer, "Special layer:", {}, "Coucher spéciales:"},
    {TextId::GerberSolderMask1, "C1 - Solder mask", {}, "C1-Masq. soudure"},
    {TextId::GerberSolderMask2, "C2 - Solder mask", {}, "C2-Masq. soudure"},
    {TextId::GerberSmdMask1, "C1 - SMD mask", {}, "C1-Masque CMS"},
    {TextId::GerberSmdMask2, "C2 - SMD mask", {}, "C2-Masque CMS"},
    {TextId::GerberMirror, "Mirror", {}, "Miroir"},
    {TextId::GerberBoardOutline, "Board outline", {}, "Contour carte"},
    {TextId::GerberPunch, "Punch drill holes", {}, "Trous de perçage vides"},
    {TextId::GerberMark, "Mark drill holes", {}, "Marquer trous de perçage"},
    {TextId::GerberClose, "&Close", {}, "&Fermer"},
    {TextId::GerberCreate, "Create exp&ort file...", {}, "Creer fichier exp&ortation..."},
    {TextId::GerberExplanation,
     "Veltrica exports Extended-Gerber-Format RS-274X.",
     {},
     "Veltrica exporte le fichier au format Gerber-RS-274X étendu."},
    {TextId::GerberMaskGroup, "Options for solder/SMD mask", {}, "Options masque de soudure / CMS"},
    {TextId::GerberInvert, "&Inverting output", {}, "&Inverser sortie"},
    {TextId::GerberPads, "&Pads", {}, "&Pastilles"},
    {TextId::GerberSmdPads, "SMD-Pads", {}, "Pastilles CMS"},
    {TextId::GerberOthers, "Others", {}, "Autre"},
    {TextId::GerberMessageCaption, "Gerber file (RS274X format)"},
    {TextId::GerberCreated, "File created successfully."},
    {TextId::GerberNotCreated, "Can not create file!"},
    {TextId::GerberFilter, "Gerber-274X (*.gbr)|*.gbr"},
    {TextId::ExcellonTitle, "Excellon export", {}, "Exportation Excellon"},
    {TextId::ExcellonSelection, "Selection", {}, "Choix"},
    {TextId::ExcellonSimple, "Simple drillings", {}, "Simple perçages"},
    {TextId::ExcellonThrough, "Through-holes", {}, "Pastille de liaison"},
    {TextId::ExcellonOriginGroup, "Origin of coordinates", {}, "Coordonnées d´origines"},
    {TextId::ExcellonUnitGroup, "Unit of measurement", {}, "Unité de mesure"},
    {TextId::ExcellonExplanation,
     "Drill data uses EXCELLON format.",
     {},
     "Les données de perçage sont au format EXCELLON."},
    {TextId::ExcellonSide2,
     "Drill from side 2 (x-mirrored)",
     {},
     "Perçage de la face 2 (inversée-x)"},
    {TextId::ExcellonSide1, "Drill from side 1", {}, "Perçage de la face 1"},
    {TextId::ExcellonInch, "Inch", {}, "Inch"},
    {TextId::ExcellonSort, "Sort drillings", {}, "Sorte perçages"},
    {TextId::ExcellonDeleteZeros, "Delete leading zeros", {}, "Effacer zéros d´entête"},
    {TextId::ExcellonCancel, "&Cancel", {}, "&Annuler"},
    {TextId::DrillFilter, "Drill files (*.drl)|*.DRL", "Сверловка (*.drl)|*.drl",
     "Fichiers perçage (*.drl)|*.DRL"},
    {TextId::DrillListTitle, "Drillings", {}, "Perçages"},
    {TextId::DrillListClipboard, "Clip&board...", {}, "&Presse-papiers..."},
    {TextId::DrillListSimple, "Simple drillings", {}, "Simple perçages"},
    {TextId::DrillListThrough, "Through-Hole pads", {}, "Pastilles de liaison"},
    {TextId::DrillListTotal, " drilings", " отверстий", " percages"},
    {TextId::DrillListCopied, "The text is now in the clipboard"},
    {TextId::MenuOptionsListDrillings, "List drillings..."},
    {TextId::ConnectHint, "Connections|Draw rubberbands to mark connections"},
    {TextId::TestHint, "Test mode|Display all connected elements"},
    {TextId::MenuRemoveConnections, "&Remove connections (rubberbands)"},
    {TextId::RemoveConnectionsHint, "Remove connections (rubberbands)"},
    {TextId::ConnectionsRemovedReport,
     "%1 connections (rubberbands) removed.\n%2 connections (rubberbands) remaining."},
    {TextId::GroundPlaneHint, "Enable/disable ground plane"},
    {TextId::MenuGroundPlane, "&GroundPlane"},
    {TextId::ClearanceEntryHint,
     "Distance|Distance from ground plane for selected and new elements"},
    {TextId::CutoutHint, "Cutout|Generate cutout-areas in the ground plane"},
    {TextId::IsolationCaption, "Isolation milling"},
    {TextId::OutlineCaption, "PCB outline"},
    {TextId::IsolationPlaneIgnored,
     "The automatic ground plane on the selected layer will be ignored."},
    {TextId::IsolationNoElements, "There are no milling-elements on the selected layer."},
    {TextId::OutlineNoElements, "No elements for the PCB outline available."},
    {TextId::HpglFilter, "HPGL (*.plt)|*.PLT"},
    {TextId::GCodeFilter, "G-code (*.nc)|*.NC"},
    {TextId::MenuIsolationMilling, "Isolation milling (HPGL, G-code)..."},
    {TextId::MenuOutlineMilling, "PCB outline milling (HPGL, G-code)..."},
    {TextId::RemoveContours, "Remove outlines"},
    {TextId::ContourProgressTitle, "Isolation outlines"},
    {TextId::ContourStageSegments, "Create segments"},
    {TextId::ContourStageVectors, "Calculate vectors"},
    {TextId::ContourStageVectorList, "Create vector list"},
    {TextId::ContourStageOutlines, "Create outlines"},
    {TextId::ContourStageOptimize, "Optimize outlines"},
    {TextId::MillingWidthGroup, "Milling width"},
    {TextId::MillingInclude, "Include"},
    {TextId::MillingTextGroup, "Text"},
    {TextId::MillingTextMarked, "Marked"},
    {TextId::MillingTextOutline, "Outline"},
    {TextId::MillingTextSingle, "Single line"},
    {TextId::MillingOptionsGroup, "Options"},
    {TextId::MillingDrillingsGroup, "Drillings"},
    {TextId::MillingNoOutput, "No output"},
    {TextId::MillingOneFile, "All drillings in one extra file"},
    {TextId::MillingOwnLayers, "Set to own layers"},
    {TextId::MillingEachDiameter, "Each diameter in a extra file"},
    {TextId::MillingHoleMilling, "Milling in one extra file"},
    {TextId::MillingHoleWidth, "Milling width:"},
    {TextId::MillingSecondLayer, "Set on 2. layer"},
    {TextId::MillingPilotHoles, "Mark drill holes for centering (pilot holes)"},
    {TextId::MillingTopLeft, "Top/Left"},
    {TextId::MillingTopRight, "Top/Right"},
    {TextId::MillingBottomLeft, "Bottom/Left"},
    {TextId::MillingBottomRight, "Bottom/Right"},
    {TextId::MillingReference, "Reference"},
    {TextId::MillingHoles, "holes"},
    {TextId::MillingMirrorGroup, "Mirror"},
    {TextId::MillingMirrorNone, "None"},
    {TextId::MillingMirrorX, "Mirror horizontal"},
    {TextId::MillingMirrorY, "Mirror vertical"},
    {TextId::MillingCancel, "&Cancel"},
    {TextId::MillingAllElements, "All elements"},
    {TextId::MillingSelectedElements, "Selected elements"},
    {TextId::MillingOutlineLayer, "Outline-Layer"},
    {TextId::MillingFormatGroup, "Output format"},
    {TextId::MillingFormatHpgl, "HPGL"},
    {TextId::MillingFormatGCode, "G-code (mm)"},
    {TextId::MillingSafeHeight, "Safe height (mm):"},
    {TextId::MillingCutDepth, "Cutting depth (mm):"},
    {TextId::MillingDrillDepth, "Drilling depth (mm):"},
    {TextId::MillingFeedRate, "Feed rate (mm/min):"},
    {TextId::MillingPlungeRate, "Plunge rate (mm/min):"},
};

// The enumerators count up from 0 without explicit values, so the number of Count equals the
// number of ids before it. This holds only while Count stays the last enumerator; an id added
// after it would not be counted.
constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

// Proves at compile time what Tr takes for granted: row i belongs to the id with number i. If two
// neighbouring rows were swapped, each would still hold a valid text, but both ids would show the
// wrong one, which is hard to notice at run time.
constexpr bool RowsFollowIds() {
  // Comes first because the loop below runs to kTextCount and would read past the end of a shorter
  // array. A longer array is refused as well, since its extra rows would belong to no id.
  if (std::size(kTexts) != kTextCount) return false;
  for (std::size_t i = 0; i < kTextCount; ++i) {
    // Comparing each id with its index rules out wrong order, duplicates and gaps at once: with
    // the sizes equal, an id that appears twice must be out of place at least once.
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    // An empty primary or French text passes, since Table replaces it with the English one; for
    // the English text itself there is no replacement.
    if (kTexts[i].english.empty()) return false;
  }
  return true;
}
// Stops the build instead of letting a shifted table reach the user. It covers kTexts only: the
// rows of the language tables may stand in any order and may be incomplete, because Table places
// them by their id.
static_assert(RowsFollowIds(), "every TextId needs exactly one row, in enum order, with English");

using SlotTexts = std::array<std::string, kLanguageSlotCount>;

// Gives one row per id, each with three finished strings in slot order. All fallbacks are settled
// while the table is built, so a lookup is just two index operations. The rows are never changed
// afterwards, which is why Tr can hand out references to them.
const std::vector<SlotTexts>& Table() {
  // A local static is built on the first call, and the language guarantees that this happens once
  // even when several threads arrive together. Nothing called during the build may use Tr or
  // Table, because entering the initialisation again from within itself is undefined behaviour.
  static const std::vector<SlotTexts> table = [] {
    std::vector<SlotTexts> rows;
    rows.reserve(kTextCount);
    for (const TextEntry& e : kTexts) {
      // Chooses per text, not per language, so a language that is only partly translated shows a
      // mixture of its own texts and English ones. The result is a std::string of its own,
      // independent of the views in kTexts.
      const auto or_english = [&](std::string_view s) {
        return std::string(s.empty() ? e.english : s);
      };
      // Changes the column order from that of TextEntry (English, primary, French) to that of the
      // slots (primary, English, French). The row of BoardNamePrefix, with "Board ", {} and "Carte
      // ", becomes "Board ", "Board ", "Carte " before the language tables are applied.
      rows.push_back({or_english(e.primary), std::string(e.english), or_english(e.french)});
    }
    // The language tables win over texts given inline; ids they do not know
    // keep the English text.
    const auto overlay = [&rows](std::span<const Translation> table, std::size_t slot) {
      // If a language table lists the same id more than once, the last row with a text wins,
      // because each one overwrites the string left by the one before.
      for (const Translation& t : table) {
        // The id decides which row is replaced, so the position within the language table has no
        // meaning here, unlike in kTexts.
        const auto row = static_cast<std::size_t>(t.id);
        // An id outside the table, such as TextId::Count, is skipped without a message instead of
        // writing past the last row. An empty text is skipped too, so a row that is prepared but
        // not yet translated keeps what the slot already holds: the inline text if there is one,
        // else the English.
        if (row < rows.size() && !t.text.empty()) rows[row][slot] = std::string(t.text);
      }
    };
    // Runs after all rows exist, since the overlay replaces strings in place and would skip ids
    // whose row had not been added yet. Slot 1 gets no overlay: the English texts come from kTexts
    // alone.
    overlay(PrimaryTranslations(), 0);
    overlay(FrenchTranslations(), 2);
    return rows;
  }();
  return table;
}

// Index of the column that Tr reads, at all times from 0 to kLanguageSlotCount - 1. Until
// SetLanguageSlot is called it selects the primary language. It is a plain int without locking, so
// it must not be changed while another thread may be calling Tr.
int g_slot = 0;

}  // namespace

// Changes only which column later calls to Tr read; the table is not rebuilt. Strings already
// copied, and references already obtained from Tr, keep the text of the earlier slot, so a change
// does not reach texts that are already on display.
void SetLanguageSlot(int slot) {
  // A value out of range goes to slot 0 and not to the nearest slot: 3 gives 0, not 2, and -1
  // gives 0 as well. Tr depends on this check, because it indexes with the stored number as it is.
  g_slot = (slot >= 0 && slot < kLanguageSlotCount) ? slot : 0;
}

// Reports the slot really in use, which may differ from the number that was requested: after
// SetLanguageSlot(7) it returns 0.
int LanguageSlot() {
  return g_slot;
}

// The reference stays valid until the static table is destroyed at program exit, so callers may
// keep it or take a string_view of it without copying. The first call also pays for building the
// whole table.
const std::string& Tr(TextId id) {
  // Neither index is checked. The first is in range for every real id, as there is one row for
  // each, but TextId::Count would lie one past the end and must not be passed. The second is kept
  // in range by SetLanguageSlot.
  return Table()[static_cast<std::size_t>(id)][static_cast<std::size_t>(g_slot)];
}

// With slot 1 selected, ConnectionsRemovedReport and the arguments "3" and "5" give a first line
// that starts with "3 connections" and a second that starts with "5 connections". A translation
// that names %2 before %1 works with the same call, as the arguments are picked by number.
std::string TrFormat(TextId id, std::initializer_list<std::string_view> args) {
  // The span only points at the caller's list, and the views in it at the caller's strings. That
  // is enough, because both outlive this call and the returned string holds copies of the
  // characters.
  return FillPlaceholders(Tr(id), std::span(args.begin(), args.size()));
}

// Walks the pattern once from left to right and appends either a character or a whole argument.
// Since i moves over the pattern only, inserted text is not looked at again: a file name that
// contains "%2" appears exactly so, even when there is a second argument.
std::string FillPlaceholders(std::string_view pattern, std::span<const std::string_view> args) {
  // Placeholders count from 1, the span from 0. The caller must have checked that n lies between 1
  // and args.size(); with n = 0 the subtraction would wrap round to a huge index.
  const auto arg_at = [&](std::size_t n) { return args[n - 1]; };
  // Compares with ASCII digits directly, so the locale plays no part and bytes that are negative
  // as char, as in non-English UTF-8 text, are simply not digits. std::isdigit would need a cast
  // for such values.
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };

  std::string out;
  // Only a starting size: the result grows past it when the arguments are longer than their
  // placeholders.
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // The length test has to stand before the access to pattern[i + 1], so that a percent sign at
    // the very end is not read past. A percent sign without a digit after it is ordinary text.
    // There is no escape for it either: "%%1" gives one percent sign followed by the first
    // argument.
    if (c != '%' || i + 1 >= pattern.size() || !is_digit(pattern[i + 1])) {
      out += c;
      continue;
    }
    // May be 0, as in "%0". That is no argument number by itself, but it can still be the first
    // digit of a two-digit one.
    const std::size_t one = static_cast<std::size_t>(pattern[i + 1] - '0');
    // The two-digit reading is tried first; otherwise "%10" would always be taken as the first
    // argument followed by "0", and the tenth could never be reached. More than two digits are not
    // combined: with ten arguments "%100" gives the tenth followed by "0".
    if (i + 2 < pattern.size() && is_digit(pattern[i + 2])) {
      const std::size_t two = one * 10 + static_cast<std::size_t>(pattern[i + 2] - '0');
      // Decides by the number of arguments whether the second digit belongs to the placeholder.
      // For "%12" and three arguments, 12 is too large, so the code goes on to the one-digit
      // reading and gives the first argument followed by "2". A leading zero is accepted here:
      // "%05" means the fifth argument if there are five.
      if (two >= 1 && two <= args.size()) {
        out += arg_at(two);
        // Skips the two digits; the loop's own increment then steps over the percent sign, so that
        // the next round starts just behind the placeholder.
        i += 2;
        continue;
      }
    }
    // Reached when there is no second digit or when the two-digit number has no argument. The
    // lower bound keeps "%0" away from arg_at, and with an empty argument list the condition fails
    // for every digit, so the pattern comes out unchanged.
    if (one >= 1 && one <= args.size()) {
      out += arg_at(one);
      // Skips one digit only. A second digit, if there is one, is copied as normal text in the
      // next round, which is where the "2" in the "%12" case comes from.
      i += 1;
      continue;
    }
    // No argument fits, so only the percent sign is written here and the digits follow as ordinary
    // characters in the next rounds. With two arguments "%4" thus stays "%4" in the result, where
    // a missing argument is easy to see.
    out += c;
  }
  return out;
}

}  // namespace veltrica
