/*
 * Serialises a JSON document to compact text. JsonText starts with an empty string, and Append
 * walks the tree recursively, adding to that one string. Strings and object keys go through
 * JsonQuoted and floating-point values through JsonNumber, so the escaping and number rules each
 * have one home.
 */
#include "cli/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace veltrica::cli {

namespace {

void Append(std::string& out, const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        out += JsonQuoted(key);
        out += ':';
        Append(out, member);
      }
      out += '}';
      return;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const nlohmann::ordered_json& element : value) {
        if (!first) out += ',';
        first = false;
        Append(out, element);
      }
      out += ']';
      return;
    }
    case Type::string:
      out += JsonQuoted(value.get_ref<const std::string&>());
      return;
    case Type::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    // Signed and unsigned integers are separate types in the library; reading a large unsigned
    // value as signed would make it negative.
    case Type::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case Type::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case Type::number_float:
      out += JsonNumber(value.get<double>());
      return;
    // These kinds have no text form of their own here and end up as null.
    case Type::null:
    case Type::binary:
    case Type::discarded:
      break;
  }
  out += "null";
}

}  // namespace

std::string JsonQuoted(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char ch : utf8) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // pass the test for control characters.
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
  // The shortest form of a double takes at most 24 characters, so 32 are enough for to_chars. It
  // writes no terminating zero, so the string is built up to result.ptr.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string JsonText(const nlohmann::ordered_json& value) {
  std::string out;
  Append(out, value);
  return out;
}

}  // namespace veltrica::cli
