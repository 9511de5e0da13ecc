// The numeric entry widget driven like a user: typing, leaving, the handle,
// the events and the unit switch.
#include "gui/number_entry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace veltrica {
namespace {

// Works the numeric entry with real key, mouse and focus events and checks its text, value and
// signals. Type() replaces the text and Leave() moves the focus to a second field, which makes the
// entry tidy up what was typed. The entry is a member with the window as parent, and it has to
// stay declared after the window so that it is destroyed first and the window does not delete it.
class NumberEntryTest : public ::testing::Test {
 protected:
  // Range 0.05 to 99.99, steps of 0.01 and two decimals; the expected texts below follow from
  // these.
  NumberEntryTest() : field(&window, {0.05, 99.99, 0.01, 2}) {
    other = new QLineEdit(&window);
    window.show();
    field.move(0, 40);
    field.resize(80, 20);
    // Focus changes need an active window, and Leave() depends on them.
    QApplication::setActiveWindow(&window);
  }
  void Type(const QString& text) {
    field.Box()->setFocus();
    field.Box()->selectAll();
    QTest::keyClicks(field.Box(), text);
  }
  void Leave() { other->setFocus(); }

  QWidget window;
  NumberEntry field;
  QLineEdit* other = nullptr;
};

TEST_F(NumberEntryTest, TypedCommaBecomesADotAndLeavingNormalises) {
  Type("1,5");
  EXPECT_EQ(field.GetText(), "1.5");
  EXPECT_DOUBLE_EQ(field.GetValue(), 1.5);
  Leave();
  EXPECT_EQ(field.GetText(), "1.50");
  Type("250");
  Leave();
  // 250 lies above the range and is cut to its upper end on leaving.
  EXPECT_EQ(field.GetText(), "99.99");
  // A text that is no number keeps the previous value.
  field.SetValue(0.8);
  Type("x");
  EXPECT_DOUBLE_EQ(field.GetValue(), 0.8);
  Leave();
  EXPECT_EQ(field.GetText(), "0.80");
}

TEST_F(NumberEntryTest, BackupFiresOncePerFocusBeforeTheFirstChange) {
  QStringList order;
  QObject::connect(&field, &NumberEntry::backup, [&] { order << "backup"; });
  QObject::connect(&field, &NumberEntry::editChange, [&] { order << "change"; });
  QObject::connect(&field, &NumberEntry::editExit, [&] { order << "exit"; });
  Type("0.45");
  ASSERT_GE(order.size(), 2);
  EXPECT_EQ(order.front(), "backup");
  EXPECT_EQ(order.count("backup"), 1);
  Leave();
  EXPECT_EQ(order.back(), "exit");
  order.clear();
  field.SetValue(2);  // the program writing without focus: no backup
  EXPECT_EQ(order, QStringList{"change"});
  Type("3");
  EXPECT_EQ(order.count("backup"), 1);
}

TEST_F(NumberEntryTest, HandleDragsAndClicks) {
  field.SetValue(1);
  QWidget* h = field.Handle();
  const QPoint at(5, 10);
  QTest::mousePress(h, Qt::LeftButton, {}, at);
  // Built by hand so that the move carries the held left button.
  QMouseEvent move(QEvent::MouseMove, QPointF(at.x(), at.y() - 8), h->mapToGlobal(QPointF(5, 2)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h, &move);
  QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(at.x(), at.y() - 8));
  EXPECT_EQ(field.GetText(), "1.04");  // 8 pixels up: 2 x 2 steps
  field.SetValue(0.13);
  QTest::mouseClick(h, Qt::LeftButton, Qt::ControlModifier, at);
  // With Ctrl the value goes up to the next multiple of 0.10, so 0.13 becomes 0.20 and not 0.23.
  // The right button then goes down one plain step.
  EXPECT_EQ(field.GetText(), "0.20");
  QTest::mouseClick(h, Qt::RightButton, {}, at);
  EXPECT_EQ(field.GetText(), "0.19");
}

TEST_F(NumberEntryTest, MilDisplayShowsTheSameLengthAndTypingWidthFollows) {
  field.SetValue(1);
  field.SetMIL(true);
  // 1 mm is 39.37 mil, shown with one decimal.
  EXPECT_EQ(field.GetText(), "39.4");
  EXPECT_EQ(field.Box()->maxLength(), 6);  // "3936.0"
  Type("1000.0");
  EXPECT_EQ(field.GetText(), "1000.0");
  EXPECT_NEAR(field.GetValue(), 1000 / 39.37, 1e-9);
  field.SetMIL(false);
  // 1000 / 39.37 = 25.4001, so the switch back shows 25.40.
  EXPECT_EQ(field.GetText(), "25.40");
  EXPECT_EQ(field.Box()->maxLength(), 5);
}

}  // namespace
}  // namespace veltrica
