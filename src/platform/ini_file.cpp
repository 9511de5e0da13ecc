/*
 * Turns INI text into an ordered list of sections and lines and back again, so an edit touches
 * only the lines it concerns. FromText files each line under the latest header; reads and writes
 * then go through FindSection and FindLine, and the typed accessors all reduce to strings. A key
 * line is stored twice, as output text and as parsed key and value, so code that changes one must
 * change the other. Element 0 of sections_ holds the lines before the first header and must exist,
 * since searches and erasure start one past it.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace veltrica {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Bytes outside A-Z pass through unchanged, so accented letters in UTF-8 match only in the same
// case.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = AsciiLower(c);
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

// Parses like Delphi's StrToIntDef: decimal must fit 32 bits, hexadecimal may
// use all 32 bits and wraps into the negative range ("$FFFFFFFF" is -1).
bool ParseInteger(std::string_view s, int& out) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool hex = false;
  if (!s.empty() && s.front() == '$') {
    hex = true;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    hex = true;
    s.remove_prefix(2);
  }
  // A bare sign or prefix such as "-" or "$" has no digits and is no number.
  if (s.empty()) return false;
  // Decimal may reach 2147483648 here because "-2147483648" is valid; the positive form is turned
  // down after the loop.
  const std::int64_t limit = hex ? 0xFFFFFFFFLL : std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (const char c : s) {
    const int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    // Checking after each digit keeps the magnitude within 32 bits before the next multiplication,
    // so a long digit string cannot overflow the 64-bit total.
    if (magnitude > limit) return false;
  }
  if (hex) {
    // Negation is done unsigned, where wrapping is defined: "-$1" becomes 0xFFFFFFFF and reads as
    // -1.
    const auto bits = static_cast<std::uint32_t>(magnitude);
    const auto value = static_cast<std::int32_t>(negative ? (0u - bits) : bits);
    out = value;
    return true;
  }
  if (!negative && magnitude > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

// A header is "[name]" with anything after the closing bracket ignored.
bool ParseHeader(std::string_view line, std::string& name) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string_view::npos) return false;
  // Blanks inside the brackets go too: "[ Main ] x" is named "Main". "[]" is still a header, with
  // an empty name.
  name = std::string(Trim(t.substr(1, close - 1)));
  return true;
}

bool IsBlankLine(std::string_view line) {
  return Trim(line).empty();
}

std::string EntryText(std::string_view key, std::string_view value) {
  std::string text(key);
  text += '=';
  text += value;
  return text;
}

// npos is the largest size, so the minimum picks the earlier break, and a value without one is
// returned whole. "a\r\nb" gives "a".
std::string_view FirstLineOf(std::string_view value) {
  return value.substr(0, std::min(value.find('\r'), value.find('\n')));
}

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  if (text.starts_with(kBom)) {
    ini.has_bom_ = true;
    text.remove_prefix(kBom.size());
  }
  if (const auto lf = text.find('\n'); lf != std::string_view::npos) {
    // The first line break decides for the whole text; later lines with another break are written
    // back with this one. Text without a LF keeps the default CRLF.
    ini.newline_ = (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
  }
  while (!text.empty()) {
    const auto lf = text.find('\n');
    std::string_view raw = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    std::string_view content = raw;
    if (content.ends_with('\r')) content.remove_suffix(1);
    // A file of LF line breaks keeps a CR that ends a line: written back with
    // LF it would otherwise be lost, one per save.
    Line line{std::string(ini.newline_ == "\n" ? raw : content), {}, {}};
    raw = content;
    std::string name;
    if (ParseHeader(raw, name)) {
      // A repeated name still starts a section of its own, which keeps the file's order; lookups
      // stop at the first.
      ini.sections_.push_back(Section{std::move(name), {std::move(line)}});
      continue;
    }
    const std::string_view trimmed = Trim(raw);
    const auto eq = raw.find('=');
    // Key lines before the first header are unreachable, as in Windows; keep them as text.
    if (ini.sections_.size() > 1 && !trimmed.starts_with(';') && eq != std::string_view::npos) {
      const std::string_view key = Trim(raw.substr(0, eq));
      if (!key.empty()) {
        line.key = std::string(key);
        // Only the first '=' splits the line: "Key = a=b" gives the key "Key" and the value "
        // a=b", leading blank included.
        line.value = std::string(raw.substr(eq + 1));
      }
    }
    ini.sections_.back().lines.push_back(std::move(line));
  }
  return ini;
}

bool IniFile::Load(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    *this = IniFile();
    return false;
  }
  *this = FromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return true;
}

WriteResult IniFile::Save(const std::filesystem::path& path) const {
  return WriteFileAtomically(path, ToText());
}

// Each line gets a break, so text whose last line had none gains one when written back.
std::string IniFile::ToText() const {
  std::string out;
  if (has_bom_) out += kBom;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) {
      out += line.text;
      out += newline_;
    }
  }
  return out;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  // The preamble is skipped because its empty name would match a search for "".
  const auto it = std::find_if(sections_.begin() + 1, sections_.end(),
                               [&](const Section& s) { return SameName(s.name, name); });
  return it == sections_.end() ? nullptr : &*it;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  // The pointer holds only until sections_ is next changed in size, which may move its elements.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniFile::Line* IniFile::FindLine(const Section& section, std::string_view key) {
  const auto it = std::find_if(section.lines.begin(), section.lines.end(), [&](const Line& l) {
    // Comments and other plain lines have an empty key; without this test a search for "" would
    // return one of them.
    return !l.key.empty() && SameName(l.key, key);
  });
  return it == section.lines.end() ? nullptr : &*it;
}

IniFile::Line* IniFile::FindLine(Section& section, std::string_view key) {
  return const_cast<Line*>(FindLine(std::as_const(section), key));
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s != nullptr && FindLine(*s, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  const Section* s = FindSection(section);
  const Line* line = s ? FindLine(*s, key) : nullptr;
  return std::string(line ? std::string_view(line->value) : default_value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const Section* s = FindSection(section);
  const Line* line = s ? FindLine(*s, key) : nullptr;
  int value = default_value;
  if (line && ParseInteger(line->value, value)) return value;
  return default_value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  // The default travels as 1 or 0, so a missing key or a text such as "true" hands it back
  // unchanged.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view stored = FirstLineOf(value);
  Line entry{EntryText(key, stored), std::string(key), std::string(stored)};

  Section* s = FindSection(section);
  if (s == nullptr) {
    const Section& last = sections_.back();
    const bool needs_gap = !last.lines.empty() && !IsBlankLine(last.lines.back().text);
    // The gap must go in before the new section is appended, or it would land after it. An empty
    // preamble needs none, so a fresh object starts directly with the header.
    if (needs_gap) sections_.back().lines.push_back(Line{});
    Line header{"[" + std::string(section) + "]", {}, {}};
    sections_.push_back(Section{std::string(section), {std::move(header), std::move(entry)}});
    return;
  }
  if (Line* line = FindLine(*s, key)) {
    // The key keeps its spelling from the file; only the value changes.
    line->text = EntryText(line->key, stored);
    line->value = std::string(stored);
    return;
  }
  // New keys go after the section's last non-blank line, so the blank line
  // that separates it from the next section stays in place.
  auto pos = s->lines.end();
  while (pos != s->lines.begin() + 1 && IsBlankLine(std::prev(pos)->text)) --pos;
  // The scan stops below the header at the latest, so a section of only blank lines gets the key
  // right under its header. With "[A]", "x=1" and a blank line, the new key lands between the last
  // two.
  s->lines.insert(pos, std::move(entry));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Starting past element 0 keeps the preamble even for an empty name. Blank lines above an erased
// header belong to the section before it and stay.
void IniFile::EraseSection(std::string_view section) {
  sections_.erase(std::remove_if(sections_.begin() + 1, sections_.end(),
                                 [&](const Section& s) { return SameName(s.name, section); }),
                  sections_.end());
}

}  // namespace veltrica
