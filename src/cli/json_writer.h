// A small writer of compact JSON text: objects, arrays, strings, numbers and
// booleans, with the commas and escapes in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica::cli {

// `utf8` in double quotes, with quotes, backslashes and control characters
// escaped (the latter as \u00xx). The text must already be UTF-8.
std::string JsonQuoted(std::string_view utf8);

// The shortest text that reads back as the same double; null for infinities
// and NaN, which JSON cannot express.
std::string JsonNumber(double value);

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object: the name of the value that follows.
  void Key(std::string_view utf8);

  void String(std::string_view utf8);
  void Int(std::int64_t value);
  void Number(double value);
  void Bool(bool value);

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  // Per open object or array: whether it has no member yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

}  // namespace veltrica::cli
