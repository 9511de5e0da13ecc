/*
 * Reads and writes whole project files and the element block inside each board. A block is a count
 * followed by three sections: the element records, the connections of the pads, and the ends of
 * the routed tracks. The later two sections do not say which element an entry belongs to, so
 * reader and writer must pick the same elements in the same order. Reading checks the version
 * number first, hands older files to ReadOldProjectFile, and otherwise takes the boards, the
 * current board index and the project information in turn.
 */
#include "model/project_file.h"

#include <algorithm>

#include "base/parallel_for.h"
#include "model/element_head.h"
#include "model/element_list.h"
#include "model/old_project_file.h"
#include "model/project_file_parts.h"

namespace veltrica {

namespace {

constexpr std::size_t kMaxStringLength = 255;
// Smallest element entry: head, text length, name length, group count.
constexpr std::size_t kMinElementEntry = kElementHeadSize + 4 + 4 + 4;
// A stroke is stored as a head and its points only, so its smallest entry is the head and a point
// count of zero.
constexpr std::size_t kMinStrokeEntry = kElementHeadSize + 4;
constexpr std::size_t kMinBoardBlock = kBoardNameCapacity + 1 + kBoardRecordSize + 4;

void ReadPoints(ByteReader& in, std::vector<FloatPoint>& points) {
  const std::int32_t p = in.Count(8, "point count");
  points.resize(static_cast<std::size_t>(p));
  for (FloatPoint& pt : points) {
    pt.x = in.F32("a point");
    pt.y = in.F32("a point");
  }
}

// Cuts the text to 255 bytes because ReadCountedString refuses more: a string of 300 bytes is
// written as the length 255 and its first 255 bytes.
void WriteCountedString(ByteWriter& out, const std::string& s) {
  const std::size_t length = std::min(s.size(), kMaxStringLength);
  out.I32(static_cast<std::int32_t>(length));
  out.Chars(std::string_view(s).substr(0, length));
}

void WritePoints(ByteWriter& out, const std::vector<FloatPoint>& points) {
  out.I32(static_cast<std::int32_t>(points.size()));
  for (const FloatPoint& p : points) {
    out.F32(p.x);
    out.F32(p.y);
  }
}

bool ValidIndex(std::int32_t i, std::size_t count) {
  return i >= 0 && static_cast<std::size_t>(i) < count;
}

}  // namespace

// Looks at the number through a reader of its own, so a caller still has to read past it. With the
// base -5623040, a stored -5623035 gives offset 5, while -5623041 gives -1 and is refused.
std::optional<int> ProjectFileVersion(std::span<const std::uint8_t> head) {
  if (head.size() < 4) return std::nullopt;
  ByteReader in(head);
  const std::int32_t v = in.I32("the version number");
  // 32-bit wrapping difference, as the check has always computed it.
  const auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) -
                                                static_cast<std::uint32_t>(kVersionBase));
  if (offset < 0 || offset > kCurrentVersion) return std::nullopt;
  return offset;
}

// Replaces what the list held. When it throws, the list keeps the elements read so far, the last
// perhaps half filled.
bool ReadElementBlock(ByteReader& in, ElementList& list) {
  const std::int32_t n = in.Count(kMinElementEntry, "element count");
  list.clear();
  list.reserve(static_cast<std::size_t>(n));
  // What the later sections and the normalising need is noted while each
  // element is at hand: on a large board every pass over the list is a pass
  // through memory.
  std::vector<std::uint32_t> connected;
  std::vector<std::uint32_t> routed;
  bool normalise = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    try {
      Element& e = list.emplace_back();
      ReadElementHead(in, e);
      if (e.Is(ElementKind::Pad) && e.PadMarker != kPadMarkerValid) {
        // Thermal settings from before they were stored: use the defaults.
        e.Param = 100;
        e.Angle = 85;
        e.PadMarker = kPadMarkerValid;
      }
      e.Highlight = 0;
      e.Text = ReadCountedString(in, "the text");
      e.Name = ReadCountedString(in, "the name");
      const std::int32_t g = in.Count(4, "group count");
      e.Groups.resize(static_cast<std::size_t>(g));
      for (std::int32_t& id : e.Groups) id = in.I32("a group id");
      e.Selected = 0;
      e.Closed = 1;
      // WriteElementRecord asks HasPointList too, so changing its answer for a kind changes the
      // file layout.
      if (e.HasPointList()) ReadPoints(in, e.Points);
      if (e.Is(ElementKind::Text)) {
        const std::int32_t s = in.Count(kMinStrokeEntry, "stroke count");
        e.Strokes.resize(static_cast<std::size_t>(s));
        for (Element& stroke : e.Strokes) {
          ReadElementHead(in, stroke);
          ReadPoints(in, stroke.Points);
        }
      }
      const auto at = static_cast<std::uint32_t>(i);
      // Indices are noted in list order, the order of the entries in the later sections. These two
      // tests must match those in WriteRun, or entries would be read into the wrong elements.
      if (e.IsPadOrSmd()) connected.push_back(at);
      if (e.Is(ElementKind::Track) && e.Routed) routed.push_back(at);
      normalise = normalise || NeedsNormalise(e);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }

  // An element may refer to one further down the list, so references can be checked only now that
  // the list has its final size.
  ReadConnectionsOf(in, list, connected);
  ReadRoutesOf(in, list, routed);
  return normalise;
}

namespace {

// The field order mirrors the loop in ReadElementBlock; change both together.
void WriteElementRecord(const Element& e, ByteWriter& out) {
  WriteElementHead(e, out);
  WriteCountedString(out, e.Text);
  WriteCountedString(out, e.Name);
  out.I32(static_cast<std::int32_t>(e.Groups.size()));
  for (std::int32_t id : e.Groups) out.I32(id);
  if (e.HasPointList()) WritePoints(out, e.Points);
  if (e.Is(ElementKind::Text)) {
    out.I32(static_cast<std::int32_t>(e.Strokes.size()));
    for (const Element& stroke : e.Strokes) {
      WriteElementHead(stroke, out);
      WritePoints(out, stroke.Points);
    }
  }
}

// A run of elements' part of each of the block's three sections.
struct WrittenRun {
  ByteWriter records;
  ByteWriter connections;
  ByteWriter routes;
  // Turns false when the filter refuses an element; the buffers then end before that element.
  bool kept = true;
};

// Covers first up to but not including last. Several calls work at the same time, so each may
// change nothing but its own run. References are checked against the whole list, since they may
// lead into another run.
void WriteRun(const ElementList& list, std::size_t first, std::size_t last,
              const ElementFilter& keep, WrittenRun& run) {
  const std::size_t count = list.size();
  run.records.Reserve((last - first) * 192);
  for (std::size_t i = first; i < last; ++i) {
    const Element& e = list[i];
    // An empty filter keeps everything. A refusal ends only this run; WriteElementBlock looks at
    // the flags once the runs are done.
    if (keep && !keep(e)) {
      run.kept = false;
      return;
    }
    WriteElementRecord(e, run.records);
    if (e.IsPadOrSmd()) {
      // Only references into this list are written, so the file always reads back.
      const auto valid =
          static_cast<std::int32_t>(std::count_if(e.Connections.begin(), e.Connections.end(),
                                                  [&](auto r) { return ValidIndex(r, count); }));
      // This count has to agree with the loop below: in a list of 5 elements, the connections 2, 7
      // and 4 are written as the count 2, then 2 and 4.
      run.connections.I32(valid);
      for (std::int32_t r : e.Connections)
        if (ValidIndex(r, count)) run.connections.I32(r);
    }
    if (e.Is(ElementKind::Track) && e.Routed) {
      // Both ends are written even when one is missing, so each entry has two numbers; ReadRoute
      // turns the -1 into kNoElement.
      run.routes.I32(ValidIndex(e.RouteFrom, count) ? e.RouteFrom : -1);
      run.routes.I32(ValidIndex(e.RouteTo, count) ? e.RouteTo : -1);
    }
  }
}

}  // namespace

bool WriteElementBlock(const ElementList& list, ByteWriter& out, const ElementFilter& keep) {
  const std::size_t count = list.size();
  out.I32(static_cast<std::int32_t>(count));
  // Runs of elements are written on a few threads at once, each into buffers
  // of its own, and joined in list order: the same bytes as one pass.
  constexpr std::size_t kRun = 2048;
  // Rounds up: 5000 elements give 7047 / 2048 = 3 runs, the last holding 4096 to 4999. An empty
  // list gives no runs, and the block is just the count 0.
  std::vector<WrittenRun> runs((count + kRun - 1) / kRun);
  ParallelFor(
      runs.size(),
      [&](std::size_t r) {
        WriteRun(list, r * kRun, std::min(count, (r + 1) * kRun), keep, runs[r]);
      },
      1);
  if (std::ranges::any_of(runs, [](const WrittenRun& r) { return !r.kept; })) return false;
  // One loop for each section: joining all three buffers of a run at once would put the
  // connections of the first run before the records of the second.
  for (WrittenRun& r : runs) out.Bytes(r.records.Take());
  for (WrittenRun& r : runs) out.Bytes(r.connections.Take());
  for (WrittenRun& r : runs) out.Bytes(r.routes.Take());
  return true;
}

ProjectFileContent ReadProjectFile(std::span<const std::uint8_t> bytes,
                                   std::string_view implicitBoardName) {
  const std::optional<int> version = ProjectFileVersion(bytes);
  if (!version) throw FileFormatError("it does not start with a project file version number");
  if (*version != kCurrentVersion) return ReadOldProjectFile(bytes, *version, implicitBoardName);

  ByteReader in(bytes);
  // The version check used a separate reader, so this one must step over the number before the
  // board count.
  in.I32("the version number");
  ProjectFileContent content;
  content.Version = *version;
  const std::int32_t boardCount = in.Count(kMinBoardBlock, "board count");
  if (boardCount == 0) throw FileFormatError("it holds no board");
  content.Boards.resize(static_cast<std::size_t>(boardCount));
  for (std::size_t b = 0; b < content.Boards.size(); ++b) {
    Board& board = content.Boards[b];
    board.Name.Read(in, Where("the name of board", b).c_str(), true);
    ReadBoardRecord(in, board.Record);
    RepairBoardRecord(board.Record);
    bool normalise = false;
    try {
      normalise = ReadElementBlock(in, board.Elements);
    } catch (const FileFormatError& err) {
      Rethrow(Where("board", b), err);
    }
    if (normalise) Normalise(board.Elements);
  }
  content.Current = ReadCurrentBoard(in, boardCount);
  ReadProjectInfo(in, content.Info);
  return content;
}

std::optional<std::vector<std::uint8_t>> WriteProjectFileIf(const std::vector<Board>& boards,
                                                            int current, const ProjectInfo& info,
                                                            const ElementFilter& keep) {
  ByteWriter out;
  // Only a starting size for the buffer, with 192 bytes assumed for an element; texts, points and
  // strokes make the true size vary.
  std::size_t estimate = 64 + 3 * 101 + info.Comment.size();
  for (const Board& b : boards) estimate += kMinBoardBlock + b.Elements.size() * 192;
  out.Reserve(estimate);

  out.I32(kVersionBase + kCurrentVersion);
  out.I32(static_cast<std::int32_t>(boards.size()));
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const Board& b = boards[i];
    b.Name.Write(out);
    WriteBoardRecord(b.Record, out);
    // Boards other than the current one get an empty filter, so only the current board can make
    // the function give up.
    const bool isCurrent = static_cast<int>(i) == current;
    if (!WriteElementBlock(b.Elements, out, isCurrent ? keep : ElementFilter{}))
      return std::nullopt;
  }
  // Must be the index of an existing board, because ReadCurrentBoard refuses any other when the
  // file is read back.
  out.I32(current);
  info.Title.Write(out);
  info.Author.Write(out);
  info.Company.Write(out);
  out.I32(static_cast<std::int32_t>(info.Comment.size()));
  out.Chars(info.Comment);
  return out.Take();
}

std::vector<std::uint8_t> WriteProjectFile(const std::vector<Board>& boards, int current,
                                           const ProjectInfo& info) {
  // An empty filter refuses nothing, so the optional holds a value here.
  return *WriteProjectFileIf(boards, current, info, {});
}

}  // namespace veltrica
