/*
 * Turns a table of design rules into check boxes and length fields, runs the rule check with them
 * and marks the findings on the board. The constructor builds one row per table line, and Rules()
 * reads those rows back into a DrcRules. Run() clears the old results, checks the board with Esc
 * as the way out, then fills entries_ and the list in the same order. From then on the list
 * selection decides which entries are shown, and markersChanged reports the rectangles that
 * flipped. List row i must stay entries_[i], so the two are filled and emptied together.
 */
#include "gui/drc_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/drc_settings.h"
#include "app/drc_texts.h"
#include "gui/dialog_texts.h"
#include "gui/length_entry.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

// The list mark: a 13 x 13 white square holding a 9 x 9 square in the
// layer's colour, outlined in the background colour.
QIcon LayerMark(Colour layer, Colour background) {
  QPixmap pixmap(13, 13);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(ToQColor(background));
  p.setBrush(ToQColor(layer));
  // With a one-pixel outline a rectangle of size 8 covers 9 pixels, here 2 to 10, which leaves a
  // white margin of two pixels on each side.
  p.drawRect(2, 2, 8, 8);
  return QIcon(pixmap);
}

// Amounts are whole hundredths of a millimetre while the fields work in millimetres, hence the
// division by 100.
constexpr LengthRange kRuleRange{0, kDrcValueMax / 100.0, 2, 2};

// One rule as data. The member pointers name the switch and the amount in DrcRules that the row
// reads and writes, and group is the index into the constructor's array of group boxes, so it must
// stay within 0 to 2.
struct RuleSpec {
  const char* box;
  const char* entry;  // nullptr: a switch only
  TextId caption;
  bool DrcRules::*on;
  std::int32_t DrcRules::*amount;
  int group;  // 0 minimum distance, 1 min/max, 2 miscellaneous
};

// Rows appear in this order within their group box. A line with an entry name needs a real amount
// pointer, because the constructor and Rules() go through it whenever the row has a field.
constexpr RuleSpec kRules[] = {
    {"CB_KupferAbstand", "SE_Kupfer", TextId::DrcRuleCopper, &DrcRules::copper,
     &DrcRules::copperDistance, 0},
    {"CB_BohrAbstand", "SE_Bohrungen", TextId::DrcRuleDrillings, &DrcRules::drillSpacing,
     &DrcRules::drillDistance, 0},
    {"CB_BohrMin", "SE_BohrMin", TextId::DrcRuleDrillMin, &DrcRules::drillMin,
     &DrcRules::drillMinimum, 1},
    {"CB_BohrMax", "SE_BohrMax", TextId::DrcRuleDrillMax, &DrcRules::drillMax,
     &DrcRules::drillMaximum, 1},
    {"CB_TrackMin", "SE_TrackMin", TextId::DrcRuleTrackMin, &DrcRules::trackMin,
     &DrcRules::trackMinimum, 1},
    {"CB_RingMin", "SE_RingMin", TextId::DrcRuleRingMin, &DrcRules::ringMin, &DrcRules::ringMinimum,
     1},
    {"CB_BestMin", "SE_BestMin", TextId::DrcRuleSilkMin, &DrcRules::silkMin, &DrcRules::silkMinimum,
     1},
    {"CB_SilkOnPad", nullptr, TextId::DrcRuleSilkOnPads, &DrcRules::silkOnPad, nullptr, 2},
    {"CB_HoleOnSMD", nullptr, TextId::DrcRuleHoleOnSmd, &DrcRules::holeOnSmd, nullptr, 2},
    {"CB_PadOhneLS", nullptr, TextId::DrcRulePadWithoutMask, &DrcRules::padWithoutMask, nullptr, 2},
    {"CB_LSFremd", nullptr, TextId::DrcRuleMaskOffPads, &DrcRules::maskOffPads, nullptr, 2},
};

}  // namespace

DrcPanel::DrcPanel(const DrcRules& rules, Binding binding, QWidget* parent)
    : QWidget(parent), binding_(std::move(binding)) {
  setObjectName("TDRC_Dlg");
  setWindowTitle(UiText(TextId::DrcTitle));
  auto* column = new QVBoxLayout(this);
  QGroupBox* groups[3] = {new QGroupBox(UiText(TextId::DrcGroupMinimumDistance), this),
                          new QGroupBox(UiText(TextId::DrcGroupMinMax), this),
                          new QGroupBox(UiText(TextId::DrcGroupMiscellaneous), this)};
  for (QGroupBox* g : groups) {
    // The layout installs itself on the group box, which is how the loop below gets it back
    // through layout().
    new QGridLayout(g);
    column->addWidget(g);
  }
  for (const RuleSpec& r : kRules) {
    auto* grid = static_cast<QGridLayout*>(groups[r.group]->layout());
    const int row = grid->rowCount();
    auto* box = new QCheckBox(UiText(r.caption), groups[r.group]);
    box->setObjectName(r.box);
    box->setChecked(rules.*r.on);
    grid->addWidget(box, row, 0);
    QDoubleSpinBox* value = nullptr;
    if (r.entry) {
      value = new QDoubleSpinBox(groups[r.group]);
      value->setObjectName(r.entry);
      SetLengthUnit(value, false, kRuleRange);
      SetLengthMm(value, rules.*r.amount / 100.0);
      grid->addWidget(value, row, 1);
    }
    rows_.push_back({box, value, r.on, r.amount});
  }
  auto* buttons = new QGridLayout;
  completeButton_ = new QPushButton(UiText(TextId::DrcComplete), this);
  completeButton_->setObjectName("B_Komplett");
  windowButton_ = new QPushButton(UiText(TextId::DrcWindow), this);
  windowButton_->setObjectName("B_Fenster");
  selectAllButton_ = new QPushButton(UiText(TextId::DrcSelectAll), this);
  selectAllButton_->setObjectName("B_SelectAll");
  // Stays off until a run has put entries in the list.
  selectAllButton_->setEnabled(false);
  closeButton_ = new QPushButton(QStringLiteral("X"), this);
  closeButton_->setObjectName("SB_DRCFenster");
  buttons->addWidget(completeButton_, 0, 0);
  buttons->addWidget(windowButton_, 0, 1);
  buttons->addWidget(selectAllButton_, 1, 0);
  buttons->addWidget(closeButton_, 1, 1);
  column->addLayout(buttons);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("PB_Fortschritt");
  progressBar_->setRange(0, 1000);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(true);
  progressBar_->setFormat(QString());
  column->addWidget(progressBar_);
  entryList_ = new QListWidget(this);
  entryList_->setObjectName("LB_Errors");
  entryList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  column->addWidget(entryList_, 1);

  connect(completeButton_, &QPushButton::clicked, this, &DrcPanel::completeClicked);
  connect(windowButton_, &QPushButton::clicked, this, &DrcPanel::windowClicked);
  connect(closeButton_, &QPushButton::clicked, this, &DrcPanel::closeClicked);
  connect(selectAllButton_, &QPushButton::clicked, this, [this] { entryList_->selectAll(); });
  connect(entryList_, &QListWidget::itemSelectionChanged, this, &DrcPanel::SelectionChanged);
  connect(entryList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int row = entryList_->row(item);
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size())
      emit zoomRequested(entries_[static_cast<std::size_t>(row)].marker);
  });
}

DrcRules DrcPanel::Rules() const {
  DrcRules r;
  for (const RuleRow& row : rows_) {
    r.*row.on = row.box->isChecked();
    // Rounding matters: 0.29 * 100 comes out just below 29 in binary, and a plain cast would store
    // 28.
    if (row.value)
      r.*row.amount = static_cast<std::int32_t>(std::lround(LengthMm(row.value) * 100));
  }
  return r;
}

void DrcPanel::SetMil(bool mil) {
  for (const RuleRow& row : rows_)
    if (row.value) SetLengthUnit(row.value, mil, kRuleRange);
}

void DrcPanel::Clear() {
  // The shown markers are collected before entries_ is emptied, as the board must repaint where
  // they were. The signal goes out last, so that a slot which reads Entries() already finds none.
  std::vector<IntRect> shown;
  for (const DrcEntry& e : entries_)
    if (e.shown) shown.push_back(e.marker);
  entries_.clear();
  {
    // Without the blocker, a selection signal from the list could start SelectionChanged() while
    // entries_ is already empty.
    const QSignalBlocker block(entryList_);
    entryList_->clear();
  }
  selectAllButton_->setEnabled(false);
  progressBar_->setValue(0);
  progressBar_->setFormat(QString());
  if (!shown.empty()) emit markersChanged(shown);
}

// Run() installs this filter on the application object, so it sees the key whichever widget has
// the focus. It only sets abort_, which the progress callback reads; returning true keeps the Esc
// from also reaching that widget, where it might close a dialog.
bool DrcPanel::eventFilter(QObject* watched, QEvent* event) {
  if (running_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    abort_ = true;
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DrcPanel::Run(const IntRect& area, bool complete) {
  Clear();
  // With no callback or no board the panel is left cleared and nothing is checked.
  const Board* board = binding_.board ? binding_.board() : nullptr;
  if (!board || running_) return;
  abort_ = false;
  running_ = true;
  progressBar_->setFormat(UiText(TextId::DrcRunning));
  // Esc anywhere in the program aborts the run.
  qApp->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Rules() is read once here, so a field changed during the run has no effect on it.
  const DrcResult result =
      RunDesignRuleCheck(*board, Rules(), area, [this](std::size_t done, std::size_t total) {
        // Events are handled only at each 256th step and at the last one, which limits the cost of
        // repainting. The bar counts in thousandths: 256 of 1024 gives 250, and a total of zero
        // counts as finished instead of dividing by it.
        if (done % 256 == 0 || done == total) {
          progressBar_->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
          QApplication::processEvents();
        }
        // abort_ can change only while processEvents() delivers the Esc key, so a false answer
        // follows at the earliest after such a step.
        return !abort_;
      });
  QApplication::restoreOverrideCursor();
  qApp->removeEventFilter(this);
  running_ = false;
  // Whatever the result holds is listed, also after an abort. entries_ must be set before the list
  // is filled, because SelectionChanged() uses the list row as an index into it.
  entries_ = result.entries;
  progressBar_->setValue(1000);
  progressBar_->setFormat(QString::number(entries_.size()) +
                          UiText(complete ? TextId::DrcEntriesComplete : TextId::DrcEntriesWindow));
  const Colour background = binding_.background ? binding_.background() : Colour{0};
  {
    const QSignalBlocker block(entryList_);
    for (const DrcEntry& e : entries_) {
      const Colour c = binding_.layerColour ? binding_.layerColour(e.layer) : Colour{0};
      entryList_->addItem(
          new QListWidgetItem(LayerMark(c, background), UiText(DrcFindingText(e.finding))));
    }
  }
  selectAllButton_->setEnabled(!entries_.empty());
  // selectAll() already reaches SelectionChanged() through the signal. The direct call then finds
  // each flag equal to its selection and emits nothing more.
  entryList_->selectAll();
  SelectionChanged();
}

// Compares each row's selection with the shown flag of its entry and reports only the differences,
// so calling it again without a change is harmless. Markers that were switched off are reported
// too, since the board must erase them.
void DrcPanel::SelectionChanged() {
  std::vector<IntRect> changed;
  for (int i = 0; i < entryList_->count(); ++i) {
    DrcEntry& e = entries_[static_cast<std::size_t>(i)];
    const bool selected = entryList_->item(i)->isSelected();
    if (selected == e.shown) continue;
    e.shown = selected;
    changed.push_back(e.marker);
  }
  if (!changed.empty()) emit markersChanged(changed);
}

}  // namespace veltrica
