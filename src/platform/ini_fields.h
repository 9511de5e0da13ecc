// IniField: one row of a settings table, binding a key of an INI section to a
// member of a settings struct together with the values the key accepts.
// Reading and writing a struct follow its table row by row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/ini_file.h"

namespace veltrica {

// What an integer key accepts. A value outside a range or not among the
// allowed values reads as the default; a clamped range takes its nearest end.
struct AnyInteger {};
struct IntRange {
  int low;
  int high;
};
struct ClampedRange {
  int low;
  int high;
};
struct OneOf {
  std::span<const int> values;
};
using IntLimits = std::variant<AnyInteger, IntRange, ClampedRange, OneOf>;

// An integer key under its limits; a missing or unreadable key is the default.
inline int ReadLimitedInteger(const IniFile& ini, std::string_view section, std::string_view key,
                              int default_value, const IntLimits& limits) {
  const int value = ini.ReadInteger(section, key, default_value);
  if (const auto* r = std::get_if<IntRange>(&limits))
    return value >= r->low && value <= r->high ? value : default_value;
  if (const auto* c = std::get_if<ClampedRange>(&limits)) return std::clamp(value, c->low, c->high);
  if (const auto* o = std::get_if<OneOf>(&limits))
    return std::ranges::find(o->values, value) != o->values.end() ? value : default_value;
  return value;
}

// Booleans are written as 1 and 0; unsigned members (colours) as the int of
// their bits. The limits apply to the integer members only.
template <class Record>
struct IniField {
  using Member =
      std::variant<bool Record::*, int Record::*, std::uint32_t Record::*, std::string Record::*>;
  std::string_view key;
  Member member;
  IntLimits limits = AnyInteger{};
};

// The rows of one section, in the order they are written.
template <class Record>
struct IniTable {
  std::string_view section;
  std::span<const IniField<Record>> fields;
};

// Each key over the value `record` holds, which is the key's default.
template <class Record>
void ReadIniTable(const IniFile& ini, const IniTable<Record>& table, Record& record) {
  for (const IniField<Record>& f : table.fields) {
    std::visit(
        [&](auto member) {
          auto& value = record.*member;
          using Value = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, bool>) {
            value = ini.ReadBool(table.section, f.key, value);
          } else if constexpr (std::is_same_v<Value, std::string>) {
            value = ini.ReadString(table.section, f.key, value);
          } else {
            value = static_cast<Value>(
                ReadLimitedInteger(ini, table.section, f.key, static_cast<int>(value), f.limits));
          }
        },
        f.member);
  }
}

template <class Record>
void WriteIniTable(IniFile& ini, const IniTable<Record>& table, const Record& record) {
  for (const IniField<Record>& f : table.fields) {
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          using Value = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, bool>) {
            ini.WriteBool(table.section, f.key, value);
          } else if constexpr (std::is_same_v<Value, std::string>) {
            ini.WriteString(table.section, f.key, value);
          } else {
            ini.WriteInteger(table.section, f.key, static_cast<int>(value));
          }
        },
        f.member);
  }
}

}  // namespace veltrica
