/*
 * Builds compact JSON in one string while a stack remembers, for each open object or array,
 * whether it is still empty. Each key and value passes through BeforeValue, which places the
 * commas. Begin and End calls must pair up, and in an object each value needs a Key before it;
 * neither is checked.
 */
#include "cli/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace veltrica::cli {

std::string JsonQuoted(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char ch : utf8) {
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20) {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// A value right after its key takes no comma, since Key has already placed it. For {"a":1,"b":2},
// the key "a" clears the empty flag, 1 consumes afterKey_, and the key "b" finds the flag cleared
// and adds the comma.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) text_ += ',';
    empty_.back() = false;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  empty_.push_back(true);
}

void JsonWriter::EndObject() {
  empty_.pop_back();
  text_ += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  empty_.push_back(true);
}

void JsonWriter::EndArray() {
  empty_.pop_back();
  text_ += ']';
}

void JsonWriter::Key(std::string_view utf8) {
  BeforeValue();
  text_ += JsonQuoted(utf8);
  text_ += ':';
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  text_ += JsonQuoted(utf8);
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  text_ += JsonNumber(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

}  // namespace veltrica::cli
