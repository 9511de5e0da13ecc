// The S-expressions of KiCad's text files: a parser that keeps the line of
// every list and atom, and the small queries the footprint and board readers
// ask of a list ("the first child list named at", "the number at index 2").
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica::kicad {

// A file that cannot be read: where, and what is wrong.
class SExprError : public std::runtime_error {
 public:
  SExprError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// One atom ("1.27", "F.Cu", a quoted string without its quotes) or one list.
// A list's items stand in one array for the whole file, which the list that
// ParseSExpr returns holds: a file has millions of lists, and one
// allocation each was a good part of reading it.
struct SExpr {
  std::string atom;              // atoms only
  std::span<const SExpr> items;  // valid while the returned list lives
  int line = 0;
  bool isList = false;
  bool quoted = false;  // the atom was written in double quotes
  // The returned list only: the blocks of all items.
  std::shared_ptr<const std::vector<std::unique_ptr<SExpr[]>>> nodes;

  // The first item of a list when it is an atom ("pad" of "(pad ...)"),
  // otherwise empty.
  std::string_view Head() const;
  // The first child list whose head is `name`; nullptr when there is none.
  const SExpr* Find(std::string_view name) const;
  std::vector<const SExpr*> FindAll(std::string_view name) const;
  // Whether an atom `word` (unquoted or quoted) stands among the items.
  bool HasAtom(std::string_view word) const;

  // Item `i` as an atom's text; throws SExprError when the list is too short
  // or the item is a list.
  const std::string& AtomAt(std::size_t i, std::string_view what) const;
  // Item `i` as a number (a KiCad length or angle); throws SExprError when it
  // is missing or not a number.
  double NumberAt(std::size_t i, std::string_view what) const;
  // Item `i` as a number, or nothing when the list is that short.
  std::optional<double> OptionalNumberAt(std::size_t i, std::string_view what) const;
};

// Deeper nesting than this is refused: no KiCad file comes near it, and the
// limit keeps a hostile file from exhausting the stack.
inline constexpr int kMaxSExprDepth = 200;

// The one top-level list of `text`. Throws SExprError for unbalanced
// parentheses, an unclosed string, text after the list, or too deep nesting.
SExpr ParseSExpr(std::string_view text);

// A number in KiCad's form (C locale: "-1.27", "1e-3"); nothing when `text`
// is not entirely one finite number.
std::optional<double> ParseKicadNumber(std::string_view text);

}  // namespace veltrica::kicad
