#include "model/element_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "model/element_head.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

// Elements per chunk: the chunk table of a step (16 bytes a chunk) and the
// chunk a one-element change copies stay small together.
constexpr std::size_t kChunkElements = 64;

// The packed form, in memory only: the saved head with its all-zero 8-byte
// words left out (a mask says which), then the unsaved references and the
// owned lists, counts and numbers as variable-length integers, coordinates
// as their 32-bit patterns. The selection of a top-level element is packed
// as 0, so selecting never makes a chunk differ; highlight and the zone's
// open state are not packed at all (a copy clears them).
constexpr std::size_t kHeadWords = (kElementHeadSize + 7) / 8;

// The most bytes Packer writes for an element.
std::size_t PackedBound(const Element& e) {
  // mask, head words, nine variable-length numbers of at most ten bytes
  std::size_t n = 2 + kHeadWords * 8 + 9 * 10 + e.Points.size() * 8 +
                  (e.Groups.size() + e.Connections.size()) * 5 + e.Text.size() + e.Name.size();
  for (const Element& s : e.Strokes) n += PackedBound(s);
  return n;
}

// Writes into room the caller has made (PackedBound).
class Packer {
 public:
  explicit Packer(std::uint8_t* p) : p_(p) {}
  std::uint8_t* End() const { return p_; }

  void Unsigned(std::uint64_t v) {
    while (v >= 0x80) {
      *p_++ = static_cast<std::uint8_t>(v | 0x80);
      v >>= 7;
    }
    *p_++ = static_cast<std::uint8_t>(v);
  }
  void Signed(std::int64_t v) {
    Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void Word32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void Bytes(const void* p, std::size_t n) {
    if (n == 0) return;
    std::memcpy(p_, p, n);
    p_ += n;
  }

  void Element(const veltrica::Element& e, bool topLevel) {
    std::array<std::uint8_t, kHeadWords * 8> head{};
    EncodeElementHead(e, std::span<std::uint8_t, kElementHeadSize>(head.data(), kElementHeadSize));
    if (topLevel) head[21] = 0;  // Selected
    std::uint8_t* mask = p_;
    p_ += 2;
    unsigned bits = 0;
    for (std::size_t w = 0; w < kHeadWords; ++w) {
      std::uint64_t word = 0;
      std::memcpy(&word, head.data() + w * 8, 8);
      if (word == 0) continue;
      bits |= 1u << w;
      Bytes(head.data() + w * 8, 8);
    }
    mask[0] = static_cast<std::uint8_t>(bits);
    mask[1] = static_cast<std::uint8_t>(bits >> 8);
    Signed(e.OldPartner);
    Signed(e.RouteFrom);
    Signed(e.RouteTo);
    Unsigned(e.Points.size());
    for (const FloatPoint& p : e.Points) {
      Word32(std::bit_cast<std::uint32_t>(p.x));
      Word32(std::bit_cast<std::uint32_t>(p.y));
    }
    Unsigned(e.Groups.size());
    for (const std::int32_t g : e.Groups) Signed(g);
    Unsigned(e.Connections.size());
    for (const std::int32_t c : e.Connections) Signed(c);
    Unsigned(e.Text.size());
    Bytes(e.Text.data(), e.Text.size());
    Unsigned(e.Name.size());
    Bytes(e.Name.data(), e.Name.size());
    Unsigned(e.Strokes.size());
    for (const veltrica::Element& s : e.Strokes) Element(s, false);
  }

 private:
  std::uint8_t* p_;
};

// Reads what Packer wrote (and nothing else: the bytes never leave memory).
class Unpacker {
 public:
  explicit Unpacker(const std::uint8_t* p) : p_(p) {}

  std::uint64_t Unsigned() {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t b = *p_++;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) return v;
    }
  }
  std::int64_t Signed() {
    const std::uint64_t u = Unsigned();
    return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(Signed()); }
  std::uint32_t Word32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(*p_++) << (8 * i);
    return v;
  }
  void String(std::string& s) {
    const std::size_t n = Unsigned();
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
  }

  // Every field is set, so `e` may hold anything before.
  void Element(veltrica::Element& e) {
    std::array<std::uint8_t, kHeadWords * 8> head{};
    const std::uint16_t mask = static_cast<std::uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    for (std::size_t w = 0; w < kHeadWords; ++w)
      if (mask & (1u << w)) {
        std::memcpy(head.data() + w * 8, p_, 8);
        p_ += 8;
      }
    DecodeElementHead(
        std::span<const std::uint8_t, kElementHeadSize>(head.data(), kElementHeadSize), e);
    e.Closed = 1;
    e.Highlight = 0;
    e.OldPartner = Int32();
    e.RouteFrom = Int32();
    e.RouteTo = Int32();
    e.Points.resize(Unsigned());
    for (FloatPoint& q : e.Points) {
      q.x = std::bit_cast<float>(Word32());
      q.y = std::bit_cast<float>(Word32());
    }
    e.Groups.resize(Unsigned());
    for (std::int32_t& g : e.Groups) g = Int32();
    e.Connections.resize(Unsigned());
    for (std::int32_t& c : e.Connections) c = Int32();
    String(e.Text);
    String(e.Name);
    e.Strokes.resize(Unsigned());
    for (veltrica::Element& s : e.Strokes) Element(s);
  }

 private:
  const std::uint8_t* p_;
};

}  // namespace

ElementSnapshot ElementSnapshot::Take(const ElementList& elements, const ElementSnapshot* basis) {
  // Every element packed once, back to back; ends[i] is where element i ends.
  const std::size_t n = elements.size();
  std::size_t bound = 0;
  for (const Element& e : elements) bound += PackedBound(e);
  const auto all = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
  std::vector<std::size_t> ends(n + 1, 0);
  Packer packer(all.get());
  for (std::size_t i = 0; i < n; ++i) {
    packer.Element(elements[i], true);
    ends[i + 1] = static_cast<std::size_t>(packer.End() - all.get());
  }
  auto equals = [&](std::size_t first, const Chunk& c) {
    const std::size_t from = ends[first];
    const std::size_t to = ends[first + c.count];
    return to - from == c.bytes.size() &&
           std::memcmp(all.get() + from, c.bytes.data(), c.bytes.size()) == 0;
  };
  auto fresh = [&](std::size_t first, std::size_t count) {
    auto c = std::make_shared<Chunk>();
    c->count = static_cast<std::uint32_t>(count);
    c->bytes.assign(all.get() + ends[first], all.get() + ends[first + count]);
    return ChunkPtr(std::move(c));
  };

  ElementSnapshot s;
  s.count_ = n;
  const std::vector<ChunkPtr> none;
  const std::vector<ChunkPtr>& old = basis != nullptr ? basis->chunks_ : none;
  // The unchanged start: whole chunks of the basis, in order.
  std::size_t front = 0;  // chunks of the basis shared at the start
  std::size_t at = 0;     // elements they cover
  while (front < old.size() && at + old[front]->count <= n && equals(at, *old[front])) {
    s.chunks_.push_back(old[front]);
    at += old[front]->count;
    ++front;
  }
  // The unchanged end, from the last chunk backwards.
  std::size_t back = old.size();  // chunks [back, end) are shared at the end
  std::size_t end = n;
  while (back > front && end - at >= old[back - 1]->count &&
         equals(end - old[back - 1]->count, *old[back - 1])) {
    end -= old[back - 1]->count;
    --back;
  }
  // Between them: chunk by chunk where the count did not change, else packed anew.
  std::size_t between = 0;
  for (std::size_t k = front; k < back; ++k) between += old[k]->count;
  if (between == end - at) {
    for (std::size_t k = front; k < back; ++k) {
      const std::size_t c = old[k]->count;
      s.chunks_.push_back(equals(at, *old[k]) ? old[k] : fresh(at, c));
      at += c;
    }
  } else {
    for (; at < end; at += std::min(kChunkElements, end - at))
      s.chunks_.push_back(fresh(at, std::min(kChunkElements, end - at)));
  }
  s.chunks_.insert(s.chunks_.end(), old.begin() + static_cast<std::ptrdiff_t>(back), old.end());
  return s;
}

Element ElementSnapshot::operator[](std::size_t i) const {
  Element e;
  for (const ChunkPtr& c : chunks_) {
    if (i >= c->count) {
      i -= c->count;
      continue;
    }
    Unpacker in(c->bytes.data());
    for (std::size_t k = 0; k <= i; ++k) in.Element(e);
    break;
  }
  MakeUnselectedCopy(e, count_);
  return e;
}

ElementList ElementSnapshot::Elements() const {
  ElementList list;
  RestoreInto(list);
  return list;
}

void ElementSnapshot::RestoreInto(ElementList& list, const ElementSnapshot* current) const {
  const std::size_t before = list.size();
  list.resize(count_);
  std::size_t at = 0;
  std::size_t theirs = 0;  // the chunk of `current` at or after `at`
  std::size_t theirsAt = 0;
  for (const ChunkPtr& c : chunks_) {
    if (current != nullptr) {
      while (theirs < current->chunks_.size() && theirsAt < at)
        theirsAt += current->chunks_[theirs++]->count;
    }
    const bool held = current != nullptr && theirs < current->chunks_.size() && theirsAt == at &&
                      current->chunks_[theirs] == c && at + c->count <= before;
    if (!held) {
      Unpacker in(c->bytes.data());
      for (std::size_t k = 0; k < c->count; ++k) in.Element(list[at + k]);
    }
    at += c->count;
  }
  MakeUnselectedCopy(list);
}

std::size_t ElementSnapshot::HeldBytes(std::span<const ElementSnapshot* const> snapshots) {
  std::unordered_set<const Chunk*> seen;
  std::size_t bytes = 0;
  for (const ElementSnapshot* s : snapshots) {
    bytes += sizeof(ElementSnapshot) + s->chunks_.capacity() * sizeof(ChunkPtr);
    for (const ChunkPtr& c : s->chunks_)
      if (seen.insert(c.get()).second) bytes += sizeof(Chunk) + c->bytes.capacity();
  }
  return bytes;
}

}  // namespace veltrica
