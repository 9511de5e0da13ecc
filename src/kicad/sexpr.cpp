#include "kicad/sexpr.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace veltrica::kicad {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool EndsAtom(char c) {
  return IsSpace(c) || c == '(' || c == ')' || c == '"';
}

std::string Quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  return "\"" + std::string(s.substr(0, kShown)) + (s.size() > kShown ? "...\"" : "\"");
}

// The number of items of every list, in the order the lists open: a quick
// scan ahead, so that each list's items are allocated once (a board file
// has millions of them). Damage is left to the parse proper.
std::vector<std::uint32_t> ItemCounts(std::string_view text) {
  std::vector<std::uint32_t> counts;
  std::vector<std::size_t> open;
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto count = [&] {
    if (!open.empty()) ++counts[open.back()];
  };
  while (i < n) {
    const char c = text[i];
    if (IsSpace(c)) {
      ++i;
    } else if (c == '(') {
      count();
      open.push_back(counts.size());
      counts.push_back(0);
      ++i;
    } else if (c == ')') {
      if (!open.empty()) open.pop_back();
      ++i;
    } else if (c == '"') {
      count();
      ++i;
      while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      count();
      while (i < n && !EndsAtom(text[i])) ++i;
    }
  }
  return counts;
}

}  // namespace

std::optional<double> ParseKicadNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string_view SExpr::Head() const {
  if (!isList || items.empty() || items.front().isList) return {};
  return items.front().atom;
}

const SExpr* SExpr::Find(std::string_view name) const {
  for (const SExpr& item : items)
    if (item.isList && item.Head() == name) return &item;
  return nullptr;
}

std::vector<const SExpr*> SExpr::FindAll(std::string_view name) const {
  std::vector<const SExpr*> found;
  for (const SExpr& item : items)
    if (item.isList && item.Head() == name) found.push_back(&item);
  return found;
}

bool SExpr::HasAtom(std::string_view word) const {
  for (std::size_t i = 1; i < items.size(); ++i)
    if (!items[i].isList && items[i].atom == word) return true;
  return false;
}

const std::string& SExpr::AtomAt(std::size_t i, std::string_view what) const {
  if (i >= items.size())
    throw SExprError(line, "(" + std::string(Head()) + ") lacks " + std::string(what));
  const SExpr& item = items[i];
  if (item.isList)
    throw SExprError(item.line, "(" + std::string(Head()) + "): " + std::string(what) +
                                    " expected, found a list");
  return item.atom;
}

double SExpr::NumberAt(std::size_t i, std::string_view what) const {
  const std::string& text = AtomAt(i, what);
  const std::optional<double> v = ParseKicadNumber(text);
  if (!v)
    throw SExprError(items[i].line, "(" + std::string(Head()) + "): " + std::string(what) +
                                        " is not a number: " + Quoted(text));
  return *v;
}

std::optional<double> SExpr::OptionalNumberAt(std::size_t i, std::string_view what) const {
  if (i >= items.size()) return std::nullopt;
  return NumberAt(i, what);
}

SExpr ParseSExpr(std::string_view text) {
  const std::vector<std::uint32_t> counts = ItemCounts(text);
  std::size_t lists = 0;
  // Lists still open, innermost last; iterative, so depth costs no stack.
  std::vector<SExpr> open;
  std::optional<SExpr> top;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto add = [&](SExpr&& item) {
    if (open.empty()) {
      if (top) throw SExprError(item.line, "text after the end of the file's list");
      if (!item.isList)
        throw SExprError(item.line,
                         "the file does not begin with \"(\" but with " + Quoted(item.atom));
      top = std::move(item);
    } else {
      open.back().items.push_back(std::move(item));
    }
  };
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (IsSpace(c)) {
      ++i;
    } else if (c == '(') {
      if (top) throw SExprError(line, "text after the end of the file's list");
      if (static_cast<int>(open.size()) >= kMaxSExprDepth)
        throw SExprError(line, "lists nested deeper than " + std::to_string(kMaxSExprDepth));
      SExpr list;
      list.isList = true;
      list.line = line;
      if (lists < counts.size()) list.items.reserve(counts[lists]);
      ++lists;
      open.push_back(std::move(list));
      ++i;
    } else if (c == ')') {
      if (open.empty()) throw SExprError(line, "\")\" without a list to close");
      if (open.size() >= 2) {
        open[open.size() - 2].items.push_back(std::move(open.back()));
        open.pop_back();
      } else {
        SExpr done = std::move(open.back());
        open.pop_back();
        add(std::move(done));
      }
      ++i;
    } else if (c == '"') {
      SExpr atom;
      atom.quoted = true;
      atom.line = line;
      ++i;
      bool closed = false;
      while (i < n) {
        const char d = text[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\n') ++line;
        if (d == '\\' && i < n) {
          const char e = text[i++];
          switch (e) {
            case 'n':
              atom.atom += '\n';
              break;
            case 't':
              atom.atom += '\t';
              break;
            case 'r':
              atom.atom += '\r';
              break;
            case '\n':
              ++line;
              atom.atom += e;
              break;
            default:
              atom.atom += e;  // \" and \\ and anything else stand for themselves
          }
          continue;
        }
        atom.atom += d;
      }
      if (!closed) throw SExprError(atom.line, "a string begun here is never closed");
      add(std::move(atom));
    } else {
      const std::size_t start = i;
      while (i < n && !EndsAtom(text[i])) ++i;
      // In place: a board file is mostly these.
      SExpr* atom = nullptr;
      SExpr loose;
      if (open.empty()) {
        atom = &loose;
      } else {
        atom = &open.back().items.emplace_back();
      }
      atom->line = line;
      atom->atom.assign(text.substr(start, i - start));
      if (open.empty()) add(std::move(loose));
    }
  }
  if (!open.empty())
    throw SExprError(open.back().line, "the list \"(" + std::string(open.back().Head()) +
                                           "\" opened here is never closed");
  if (!top) throw SExprError(line, "the file holds no list");
  return std::move(*top);
}

}  // namespace veltrica::kicad
