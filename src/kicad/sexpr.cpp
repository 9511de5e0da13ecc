/*
 * Turns the text into a tree of SExpr in two passes. ItemCounts first notes how many items each
 * list holds; ParseSExpr then reads the text again, reserves each list's run of items as the list
 * opens and fills it as they come. The two passes must split the text alike, since the counts are
 * matched to lists purely by order of opening. The query methods work on the finished tree and put
 * a line number in every error they throw.
 */
#include "kicad/sexpr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

namespace veltrica::kicad {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool EndsAtom(char c) {
  return IsSpace(c) || c == '(' || c == ')' || c == '"';
}

// For error messages: the text in quotes, cut after 40 bytes so that a long atom cannot swamp the
// message.
std::string Quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  return "\"" + std::string(s.substr(0, kShown)) + (s.size() > kShown ? "...\"" : "\"");
}

// The number of items of every list, in the order the lists open: a quick
// scan ahead, so that each list's items are allocated once (a board file
// has millions of them). Damage is left to the parse proper.
std::vector<std::uint32_t> ItemCounts(std::string_view text) {
  // For "(a (b c) d)" this becomes 3, 2: the outer list holds a, the inner list and d. `open`
  // keeps the indexes of the lists not yet closed.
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
      // The new list is an item of its parent, so it is counted before it becomes the innermost
      // one itself.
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
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Requiring `end` at the end of the text refuses "1.27mm", where the number alone would parse.
  // from_chars also reads "inf" and "nan", hence the last test.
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
  // Item 0 is the list's head, so a list is not found to have its own name as a word.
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
  // Only a missing item gives nothing; one that is there but is a list or no number still throws.
  if (i >= items.size()) return std::nullopt;
  return NumberAt(i, what);
}

SExpr ParseSExpr(std::string_view text) {
  const std::vector<std::uint32_t> counts = ItemCounts(text);
  // Every list's items, each list's in a run of the length counted ahead,
  // in blocks of a size the allocator keeps in its heap: one block for the
  // whole file would come fresh from the system every time.
  const auto nodes = std::make_shared<std::vector<std::unique_ptr<SExpr[]>>>();
  constexpr std::size_t kBlock = 1024;
  SExpr* block = nullptr;
  std::size_t blockLeft = 0;
  // Hands out `size` neighbouring items. With 24 left in a block, a list of 30 starts a new one
  // and the 24 stay unused; a list of over 1024 gets a block of exactly its size. Blocks are never
  // resized, so pointers into them hold while `nodes` grows.
  auto run = [&](std::size_t size) {
    if (size > blockLeft) {
      const std::size_t made = std::max(size, kBlock);
      nodes->push_back(std::make_unique<SExpr[]>(made));
      block = nodes->back().get();
      blockLeft = made;
    }
    SExpr* const begin = block;
    block += size;
    blockLeft -= size;
    return begin;
  };
  std::size_t lists = 0;
  struct Open {
    SExpr* list;
    SExpr* begin;
    std::size_t written;
    std::size_t room;
  };
  // Lists still open, innermost last; iterative, so depth costs no stack.
  std::vector<Open> open;
  SExpr top;
  bool haveTop = false;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // A list's span is set only here, so until it is closed its items look empty to Head and the
  // other queries.
  auto close = [](Open& o) { o.list->items = std::span<const SExpr>(o.begin, o.written); };
  // The place of the next item: in the innermost open list, or `loose` for
  // an atom outside any list, which is refused.
  SExpr loose;
  auto place = [&](int at) -> SExpr& {
    if (open.empty()) {
      loose = SExpr();
      return loose;
    }
    Open& o = open.back();
    // The count ahead and the parse read the text alike; this holds.
    if (o.written == o.room) throw SExprError(at, "the lists could not be counted");
    return o.begin[o.written++];
  };
  // Called once the atom has been read in full, so that the message can quote it. Inside a list it
  // does nothing.
  auto refuseLooseAtom = [&]() {
    if (open.empty() && haveTop)
      throw SExprError(loose.line, "text after the end of the file's list");
    if (open.empty())
      throw SExprError(loose.line,
                       "the file does not begin with \"(\" but with " + Quoted(loose.atom));
  };
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (IsSpace(c)) {
      ++i;
    } else if (c == '(') {
      if (haveTop) throw SExprError(line, "text after the end of the file's list");
      // Tested before the push: 200 lists may be open at once, and the 201st is refused.
      if (static_cast<int>(open.size()) >= kMaxSExprDepth)
        throw SExprError(line, "lists nested deeper than " + std::to_string(kMaxSExprDepth));
      SExpr& list = open.empty() ? top : place(line);
      list.isList = true;
      list.line = line;
      // `lists` numbers the lists as they open, the same order in which ItemCounts added its
      // entries.
      const std::size_t room = lists < counts.size() ? counts[lists] : 0;
      ++lists;
      // The whole run is reserved before any child is read. Nested lists take their runs after it,
      // which keeps this list's items side by side as its span needs.
      open.push_back({&list, run(room), 0, room});
      ++i;
    } else if (c == ')') {
      if (open.empty()) throw SExprError(line, "\")\" without a list to close");
      close(open.back());
      open.pop_back();
      if (open.empty()) haveTop = true;
      ++i;
    } else if (c == '"') {
      // A string may run over several lines; errors and the atom carry the line of its opening
      // quote.
      const int at = line;
      SExpr& atom = place(at);
      atom.quoted = true;
      atom.line = at;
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
              // An escaped line break is consumed here, past the count above, and must still move
              // the line number on.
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
      refuseLooseAtom();
    } else {
      const std::size_t start = i;
      while (i < n && !EndsAtom(text[i])) ++i;
      SExpr& atom = place(line);
      atom.line = line;
      atom.atom.assign(text.substr(start, i - start));
      refuseLooseAtom();
    }
  }
  if (!open.empty()) {
    // The message below asks for the innermost list's head, which can be read only once its span
    // is set.
    for (Open& o : open) close(o);
    throw SExprError(
        open.back().list->line,
        "the list \"(" + std::string(open.back().list->Head()) + "\" opened here is never closed");
  }
  if (!haveTop) throw SExprError(line, "the file holds no list");
  // The returned list now shares ownership of the blocks. Without this they would be freed on
  // return and every span would dangle; a copied child does not keep them alive.
  top.nodes = nodes;
  return top;
}

}  // namespace veltrica::kicad
