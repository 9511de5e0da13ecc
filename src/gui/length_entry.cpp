/*
 * Keeps a spin box's unit as a dynamic property on the widget, so lengths are converted only while
 * it shows mil. An entry without the property counts as mm, because an invalid QVariant converts
 * to false.
 */
#include "gui/length_entry.h"

#include <QDoubleSpinBox>
#include <QVariant>

#include "base/units.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

constexpr const char* kMilProperty = "lengthInMil";

bool InMil(const QDoubleSpinBox* entry) {
  return entry->property(kMilProperty).toBool();
}

}  // namespace

double LengthMm(const QDoubleSpinBox* entry) {
  return InMil(entry) ? EntryMilToMm(entry->value()) : entry->value();
}

void SetLengthMm(QDoubleSpinBox* entry, double mm) {
  entry->setValue(InMil(entry) ? MmToEntryMil(mm) : mm);
}

void SetLengthUnit(QDoubleSpinBox* entry, bool mil, const LengthRange& range) {
  // Read before the property changes, since LengthMm converts by the old unit. The length is set
  // again last because setValue rounds to the decimals and clamps to the range then in force.
  const double mm = LengthMm(entry);
  entry->setProperty(kMilProperty, mil);
  entry->setDecimals(mil ? range.milDecimals : range.mmDecimals);
  entry->setSuffix(UnitSuffix(mil));
  entry->setRange(mil ? MmToEntryMil(range.minMm) : range.minMm,
                  mil ? MmToEntryMil(range.maxMm) : range.maxMm);
  entry->setSingleStep(mil ? range.milStep : range.mmStep);
  SetLengthMm(entry, mm);
}

}  // namespace veltrica
