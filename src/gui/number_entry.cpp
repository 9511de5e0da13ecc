/*
 * Edits a length as text in mm or mil, with a handle that steps the value. The model converts,
 * limits and steps; the widget keeps the text and, in lastMm_, the last value read in mm. Typing,
 * stepping and SetValue all change the text of the line edit, whose textChanged signal leads to
 * TextEdited, where lastMm_ is refreshed and the change is announced.
 */
#include "gui/number_entry.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "gui/dialog_texts.h"

namespace veltrica {

// The drag handle: moving up with the left button held steps the value up,
// a click without moving steps once (left up, right down).
class NumberEntryHandle : public QWidget {
 public:
  explicit NumberEntryHandle(NumberEntry& field) : QWidget(&field), field_(field) {
    setObjectName("Handle");
    setFixedSize(11, 18);
    setCursor(Qt::SizeVerCursor);
    setAttribute(Qt::WA_Hover);
  }
  bool Hot() const { return hot_ || dragging_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Hot() ? QColor(255, 220, 120) : QColor(192, 192, 192));
    p.setPen(QColor(96, 96, 96));
    // Grip lines every 3 pixels: at height 18 they lie at y = 3, 6, 9, 12 and 15.
    for (int y = 3; y < height() - 2; y += 3) p.drawLine(2, y, width() - 3, y);
  }
  void enterEvent(QEnterEvent*) override {
    hot_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hot_ = false;
    update();
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Must be read before the focus moves, or it would name the box itself. Focusing the box also
    // arms enteredSinceFocus_, so the first step of a drag emits backup.
    restore_ = QApplication::focusWidget();
    field_.Box()->setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton) {
      dragging_ = true;
      lastY_ = e->position().toPoint().y();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    const int y = e->position().toPoint().y();
    const int n = NumberEntryModel::DragSteps(lastY_, y);
    // lastY_ stays put until a whole step is reached, so slow movements add up. A press that never
    // reaches a step still counts as a click.
    if (n == 0) return;
    lastY_ = y;
    field_.HandleSteps(n, e->modifiers() & Qt::ControlModifier);
    dragged_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Steps before the focus goes back, because losing the focus clears enteredSinceFocus_ and the
    // step would then emit no backup.
    if (!dragged_ && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton))
      field_.HandleClicked(e->button() == Qt::LeftButton, ctrl);
    if (e->button() == Qt::LeftButton) {
      dragging_ = false;
      update();
      // Only the left button gives the focus back; after a right click it stays in the box.
      if (restore_ && restore_ != field_.Box()) restore_->setFocus(Qt::OtherFocusReason);
    }
    dragged_ = false;
  }

 private:
  NumberEntry& field_;
  QPointer<QWidget> restore_;  // FocusToRestore
  bool hot_ = false;
  bool dragging_ = false;
  bool dragged_ = false;
  int lastY_ = 0;
};

NumberEntry::NumberEntry(QWidget* parent, NumberEntryLimits mm) : QFrame(parent), model_(mm) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  box_ = new QLineEdit(this);
  box_->setObjectName("Edit");
  box_->setFrame(false);
  box_->setAlignment(Qt::AlignRight);
  box_->setFont(QFont("Arial"));
  box_->installEventFilter(this);
  row->addWidget(box_, 1);
  handle_ = new NumberEntryHandle(*this);
  row->addWidget(handle_);
  unit_ = new QLabel(UiText(TextId::UnitMm), this);
  unit_->setObjectName("Unit");
  unit_->setFont(QFont("Arial"));
  unit_->setVisible(false);
  row->addWidget(unit_);
  connect(box_, &QLineEdit::textChanged, this, [this] { TextEdited(); });
  SetLimits(mm);
  ApplyColours();
  // Starts at the lower limit if that is positive, otherwise at 0: a minimum of 0.1 gives 0.1, one
  // of -5 gives 0.
  SetValue(mm.min > 0 ? mm.min : 0);
}

QWidget* NumberEntry::Handle() const {
  return handle_;
}

void NumberEntry::SetLimits(NumberEntryLimits mm) {
  // Read before the limits change, since a smaller maximum length can cut off the text.
  const double v = GetValue();
  model_.SetLimits(mm);
  box_->setMaxLength(model_.MaxLength());
  box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance('0') * (model_.MaxLength() + 1));
  SetValue(v);
}

// Parses the text anew on each call; lastMm_ is the fallback for text that is no number.
double NumberEntry::GetValue() const {
  return model_.MmOfText(box_->text().toStdString(), lastMm_);
}

void NumberEntry::ShowText(const std::string& text) {
  box_->setText(QString::fromStdString(text));  // fires editChange when it differs
}

void NumberEntry::SetValue(double mm) {
  const std::string text = model_.TextOfMm(mm);
  // Keeps the value the text stands for, including its rounding, rather than the one passed in.
  // Set here because an unchanged text fires no signal to refresh it.
  lastMm_ = model_.MmOfText(text, mm);
  ShowText(text);
}

QString NumberEntry::GetText() const {
  return box_->text();
}

void NumberEntry::SetText(const QString& text) {
  box_->setText(text);
}

void NumberEntry::SetMIL(bool on) {
  if (on == model_.Mil()) return;
  // Read in the old unit: "100" in mil is 2.54 mm, but would count as 100 mm once the model has
  // switched.
  const double mm = GetValue();
  model_.SetMil(on);
  unit_->setText(UiText(on ? TextId::UnitMil : TextId::UnitMm));
  box_->setMaxLength(model_.MaxLength());
  SetValue(mm);
}

void NumberEntry::SetUnitShown(bool on) {
  unit_->setVisible(on);
}

void NumberEntry::SetEnabled(bool on) {
  enabled_ = on;
  box_->setEnabled(on);
  unit_->setEnabled(on);
  handle_->setEnabled(on);
  ApplyColours();
}

void NumberEntry::SetEditTextColor(QColor c) {
  text_ = c;
  ApplyColours();
}

void NumberEntry::SetEditBKColor(QColor c) {
  background_ = c;
  ApplyColours();
}

// The disabled greys are chosen here without touching background_ and text_, so enabling the field
// brings its own colours back.
void NumberEntry::ApplyColours() {
  const QColor bk = enabled_ ? background_ : QColor(128, 128, 128);
  const QColor fg = enabled_ ? text_ : QColor(192, 192, 192);
  box_->setStyleSheet(
      QString("QLineEdit { background: %1; color: %2; }").arg(bk.name(), fg.name()));
}

void NumberEntry::TextEdited() {
  const QString text = box_->text();
  if (text.contains(',')) {
    // A comma typed as decimal separator becomes a dot, the caret stays.
    const int caret = box_->cursorPosition();
    // Without the blocker the replacement would re-enter this slot and announce one edit twice.
    // The text keeps its length, so the old caret position remains valid.
    const QSignalBlocker quiet(box_);
    box_->setText(QString(text).replace(',', '.'));
    box_->setCursorPosition(caret);
  }
  // A text that is no number keeps the value read last.
  lastMm_ = model_.MmOfText(box_->text().toStdString(), lastMm_);
  // Only the first change after gaining the focus emits backup. The flag is cleared first, so a
  // handler that changes the text cannot trigger it again.
  if (enteredSinceFocus_) {
    enteredSinceFocus_ = false;
    emit backup(this);
  }
  emit editChange(this);
}

void NumberEntry::HandleSteps(int n, bool ctrl) {
  // A result equal to the present text, for example at a limit, emits nothing.
  ShowText(model_.Dragged(box_->text().toStdString(), n, ctrl));
}

void NumberEntry::HandleClicked(bool up, bool ctrl) {
  ShowText(model_.Clicked(box_->text().toStdString(), up, ctrl));
}

bool NumberEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        enteredSinceFocus_ = true;
        emit editEnter(this);
        break;
      case QEvent::FocusOut:
        // Rewrites the text in the model's format. If that alters it, editChange comes before
        // editExit, and the flag is cleared last so that backup can still go out.
        SetValue(GetValue());
        emit editExit(this);
        enteredSinceFocus_ = false;
        break;
      case QEvent::MouseButtonPress:
        // Deferred until the box has handled the press itself, which would otherwise set the caret
        // and drop the selection.
        QTimer::singleShot(0, box_, [b = QPointer<QLineEdit>(box_)] {
          if (b) b->selectAll();
        });
        break;
      default:
        break;
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace veltrica
