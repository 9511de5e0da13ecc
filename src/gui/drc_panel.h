// DrcPanel: the design rule check panel docked beside the board: the rule
// switches and values, "Complete..." and "Window...", the progress bar with
// Esc to abort, and the list of entries whose selected lines are marked on
// the board. Thin over RunDesignRuleCheck.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "check/design_rule_check.h"
#include "model/board.h"
#include "platform/canvas.h"

class QCheckBox;
class QDoubleSpinBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace veltrica {

class DrcPanel : public QWidget {  // TDRC_Dlg
  Q_OBJECT
 public:
  // The board to check (may be null) and the screen colour of a layer.
  struct Binding {
    std::function<const Board*()> board;
    std::function<Colour(int layer)> layerColour;
    std::function<Colour()> background;
  };
  DrcPanel(const DrcRules& rules, Binding binding, QWidget* parent = nullptr);

  DrcRules Rules() const;
  // The rule values in mil or mm, as the program shows lengths.
  void SetMil(bool mil);
  const std::vector<DrcEntry>& Entries() const { return entries_; }
  QListWidget* List() const { return entryList_; }
  QProgressBar* Progress() const { return progressBar_; }

  // Runs every enabled check over `area`; `complete` picks the entry-count text.
  void Run(const IntRect& area, bool complete);
  // Drops the results (the panel was opened again or the board changed).
  void Clear();

 signals:
  void completeClicked();
  void windowClicked();
  // The shown markers changed; the rectangles need repainting.
  void markersChanged(const std::vector<IntRect>& rects);
  void zoomRequested(const IntRect& marker);
  void closeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectionChanged();

  Binding binding_;
  std::vector<DrcEntry> entries_;
  bool abort_ = false;
  bool running_ = false;
  // One row per rule: its check box and, for the length rules, its entry.
  struct RuleRow {
    QCheckBox* box;
    QDoubleSpinBox* value;
    bool DrcRules::*on;
    std::int32_t DrcRules::*amount;
  };
  std::vector<RuleRow> rows_;
  QPushButton* completeButton_ = nullptr;   // B_Komplett
  QPushButton* windowButton_ = nullptr;     // B_Fenster
  QPushButton* selectAllButton_ = nullptr;  // B_SelectAll
  QPushButton* closeButton_ = nullptr;      // SB_DRCFenster
  QProgressBar* progressBar_ = nullptr;     // PB_Fortschritt
  QListWidget* entryList_ = nullptr;        // LB_Errors
};

}  // namespace veltrica
