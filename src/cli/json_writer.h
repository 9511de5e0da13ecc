// Compact JSON text of a document built as nlohmann::ordered_json. Written
// here rather than by dump(), which escapes line breaks and tabs as \r \n \t
// and prints 127.0 and 100000.0 where the tool has always printed
// \u000d \u000a \u0009, 127 and 1e+05.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace veltrica::cli {

// `utf8` in double quotes, with quotes, backslashes and control characters
// escaped (the latter as \u00xx). The text must already be UTF-8.
std::string JsonQuoted(std::string_view utf8);

// The shortest text that reads back as the same double; null for infinities
// and NaN, which JSON cannot express.
std::string JsonNumber(double value);

// Members in the order they were put in, no spaces, no line break.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace veltrica::cli
