// The texts the commands take as option values: labels in any case, numbers,
// millimetres, board numbers and layers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veltrica::cli {

// Whether two labels are the same, letters in any case.
bool SameLabel(std::string_view a, std::string_view b);

// A whole number, nothing else around it.
std::optional<int> ParseInt(const std::string& text);
// A board number 1, 2, ... as given to --board.
std::optional<int> ParseBoardNumber(const std::string& text);
// A finite number above zero.
std::optional<double> ParsePositive(const std::string& text);
// A plain decimal number of millimetres within [low, high].
std::optional<double> ParseMillimetres(const std::string& text, double low, double high);

// A file or folder name: any text but the empty one.
std::optional<std::string> ParseFileName(const std::string& text);

// The layer number of a label C1 S1 C2 S2 I1 I2 O (any case).
std::optional<int> ParseLayer(std::string_view label);
// "C1,S1,...": one flag per layer 1..7.
std::optional<std::array<bool, 7>> ParseLayerList(const std::string& text);

}  // namespace veltrica::cli
