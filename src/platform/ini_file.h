// IniFile: a plain INI file held in memory, with the lookup rules of Windows
// profile files. Lines it does not own (comments, unknown keys) survive a save.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace veltrica {

// Sections and keys are matched without regard to ASCII case; the first
// section and the first key of a name win, as with GetPrivateProfileString.
// A value is everything after the first '=' of its line, kept verbatim except
// for a trailing CR; keys and section names are trimmed of blanks.
class IniFile {
 public:
  IniFile() = default;

  // Never fails: lines that are neither "[section]" nor "key=value" are kept
  // as they are and written back unchanged.
  static IniFile FromText(std::string_view text);

  // Replaces the contents with the file's; an unreadable or missing file
  // leaves the object empty and returns false.
  bool Load(const std::filesystem::path& path);
  // Writes ToText() atomically; the previous file stays intact on failure.
  WriteResult Save(const std::filesystem::path& path) const;

  // Sections and lines in their original order. Lines end with the line break
  // of the text read (CRLF unless the text used LF).
  std::string ToText() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // Decimal with optional sign, or hexadecimal as "$1F" or "0x1F" (hex up to
  // 32 bits, read as two's complement); anything else, including a decimal
  // outside the 32-bit range, gives the default. Blanks around it are ignored.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  // Non-zero integer means true; a value that is not an integer gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Updates the first matching key in place, or appends the key to its
  // section, or appends a new section at the end. A line break in the value
  // ends it there, so a value can never turn into further lines.
  // Precondition: the key holds no '=' and no line break, the section no ']'.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // 1 or 0

  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);

 private:
  struct Line {
    std::string text;   // the line as written out, without line break
    std::string key;    // empty for lines that are not key=value
    std::string value;  // meaningful only when key is not empty
  };
  struct Section {
    std::string name;         // empty for the lines before the first header
    std::vector<Line> lines;  // lines[0] is the header, except in the preamble
  };

  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  static const Line* FindLine(const Section& section, std::string_view key);
  static Line* FindLine(Section& section, std::string_view key);

  std::vector<Section> sections_ = std::vector<Section>(1);  // [0]: lines before any header
  std::string newline_ = "\r\n";
  bool has_bom_ = false;  // a UTF-8 byte order mark is kept for the round trip
};

}  // namespace veltrica
