// NumberEntryModel: the number behind a numeric entry field (NumberEntry):
// limits, decimals, the mm/mil switch, reading and formatting the box text,
// and the steps of the drag handle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrica {

struct NumberEntryLimits {
  double min = 0;
  double max = 99.9;
  double step = 0.1;
  int decimals = 1;
  friend bool operator==(const NumberEntryLimits&, const NumberEntryLimits&) = default;
};

class NumberEntryModel {
 public:
  explicit NumberEntryModel(NumberEntryLimits mm = {}) : shown_(mm), saved_(mm) {}

  // The limits of the displayed number (mil limits while mil is on).
  const NumberEntryLimits& Limits() const { return shown_; }
  // Limits given in millimetres; in mil display they are converted at once.
  void SetLimits(NumberEntryLimits mm);
  bool Mil() const { return mil_; }
  // Whole-mil limits with one decimal while on; the millimetre ones restored when off.
  void SetMil(bool on);

  // The box text of a length in mm: converted, rounded to 0.0001, clamped
  // and written with the decimals; the separator is always a dot.
  std::string TextOfMm(double mm) const;
  // The box text of a displayed number (no unit conversion).
  std::string TextOfDisplayed(double displayed) const;
  // The typed number, commas read as dots; nullopt when the text is not a
  // number, so the caller keeps the value it had.
  static std::optional<double> Parse(std::string_view text);
  // The length in mm the text stands for, clamped to the limits, or
  // `previousMm` when the text is not a number.
  double MmOfText(std::string_view text, double previousMm) const;

  // Characters the box accepts: enough for the longest formatted limit.
  int MaxLength() const;

  // Steps of a handle move from lastY to y: 4 pixels a step, the square of
  // it for faster moves; upwards is positive.
  static int DragSteps(int lastY, int y);
  // The text after n handle steps (Ctrl: tens of steps, to a multiple of 10 steps).
  std::string Dragged(std::string_view text, int n, bool ctrl) const;
  // A click on the handle without dragging: left up, right down (Ctrl: 5 steps,
  // to a multiple of 5 steps).
  std::string Clicked(std::string_view text, bool up, bool ctrl) const;

 private:
  double Clamp(double v) const;
  double Displayed(std::string_view text) const;

  NumberEntryLimits shown_;
  NumberEntryLimits saved_;  // the millimetre limits
  bool mil_ = false;
};

// A millimetre limit in whole entry-field mils (99.99 mm gives 3936).
double MilLimit(double mm);

}  // namespace veltrica
