// The general value dialog's rule: a number typed with a point or a comma,
// accepted inside its range and otherwise refused with the range message; or
// free text when the range is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrica {

struct ValueRequest {
  std::string title;
  std::string initial;  // the edit's text when the dialog opens
  double min = -1000000;
  double max = 1000000;
};

// Number mode: the range is wider than 0.001. With min = max = 0 the
// dialog asks for a text and checks nothing.
bool IsNumberEntry(const ValueRequest& r);

// A number request with the initial value in general format.
ValueRequest NumberRequest(std::string title, double initial, double min, double max);
// A text request (min = max = 0).
ValueRequest TextRequest(std::string title, std::string initial);

struct ValueVerdict {
  std::optional<double> value;  // set when a number was accepted
  std::string refusal;          // the message when it was not; empty in text mode
};
// What OK does with the edit's text.
ValueVerdict JudgeValueEntry(const ValueRequest& r, std::string_view text);

}  // namespace veltrica
