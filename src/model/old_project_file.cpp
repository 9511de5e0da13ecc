#include "model/old_project_file.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/old_element_block.h"
#include "model/project_file_parts.h"

namespace veltrica {

namespace {

// The origin was stored in whole units; it is now in 1/1000 unit.
std::int32_t OriginFromUnits(std::int32_t units) {
  const std::int64_t v = static_cast<std::int64_t>(units) * 1000;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void ReadElements(ByteReader& in, int version, std::size_t board, ElementList& list) {
  try {
    ReadOldElementBlock(in, version, list);
  } catch (const FileFormatError& err) {
    Rethrow(Where("board", board), err);
  }
  Normalise(list);
}

// Versions 0 to 2: the board size and the elements of one board.
ProjectFileContent ReadSingleBoard(ByteReader& in, int version,
                                   std::string_view implicitBoardName) {
  ProjectFileContent content;
  content.Version = version;
  Board& board = content.Boards.emplace_back(implicitBoardName);
  board.Record.BoardWidth = in.I32("the board width");
  board.Record.BoardHeight = in.I32("the board height");
  ReadElements(in, version, 0, board.Elements);
  if (version == 1) ConvertOldGroups(board.Elements);
  content.Current = 0;
  return content;
}

// Versions 3 and 4: board blocks as in the current version, then the
// current board and (version 4) the project information.
ProjectFileContent ReadBoards(ByteReader& in, int version) {
  const std::size_t recordSize = version == 3 ? kBoardRecordSizeV3 : kBoardRecordSizeV4;
  ProjectFileContent content;
  content.Version = version;
  const std::int32_t boardCount = in.Count(kBoardNameCapacity + 1 + recordSize + 4, "board count");
  if (boardCount == 0) throw FileFormatError("it holds no board");
  content.Boards.resize(static_cast<std::size_t>(boardCount));
  for (std::size_t b = 0; b < content.Boards.size(); ++b) {
    Board& board = content.Boards[b];
    board.Name.Read(in, Where("the name of board", b).c_str(), true);
    ReadOldBoardRecord(in, version, board.Record);
    RepairBoardRecord(board.Record);
    ReadElements(in, version, b, board.Elements);
  }
  content.Current = ReadCurrentBoard(in, boardCount);
  if (version == 3) {
    // An origin that never had any effect; the board records hold (0, 0).
    std::uint8_t origin[8];
    in.Bytes(origin, "the origin");
  } else {
    ReadProjectInfo(in, content.Info);
  }
  return content;
}

}  // namespace

void ReadOldBoardRecord(ByteReader& in, int version, BoardRecord& r) {
  const char* what = "a board record";
  in.Need(version == 3 ? kBoardRecordSizeV3 : kBoardRecordSizeV4, what);
  r = BoardRecord{};
  r.GroundPlane.fill(0);
  r.PlaneEdgeClearance = 0;  // the plane up to the edge, as these files were made
  r.LayerVisible.fill(1);
  in.Bytes(std::span<std::uint8_t>(r.ElementsHandle), what);
  r.BoardWidth = in.I32(what);
  r.BoardHeight = in.I32(what);
  r.GroundPlane[layer::C1 - 1] = in.U8(what);
  r.GroundPlane[layer::C2 - 1] = in.U8(what);
  r.GridStep = in.F64(what);
  r.Zoom = in.F64(what);
  r.ScrollX = in.I32(what);
  r.ScrollY = in.I32(what);
  r.ActiveLayer = in.I32(what);
  std::uint8_t visible[4];
  in.Bytes(visible, what);
  if (version == 4) std::copy(std::begin(visible), std::end(visible), r.LayerVisible.begin());
  ReadTemplateFields(in, r);
  if (version == 4) {
    r.OriginX = OriginFromUnits(in.I32(what));
    r.OriginY = OriginFromUnits(in.I32(what));
  } else {
    // Version 3 numbered the copper sides the other way round.
    std::swap(r.GroundPlane[layer::C1 - 1], r.GroundPlane[layer::C2 - 1]);
  }
}

void ConvertOldGroups(ElementList& list) {
  // Each number's first visit groups it and every later element with it; a
  // later visit finds them sharing that group already (version-1 elements
  // carry no other groups), so only first visits matter.
  if (list.empty()) return;
  std::unordered_map<std::int16_t, std::vector<std::size_t>> members;
  std::vector<std::int16_t> order;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::int16_t g = list[i].OldGroup;
    if (g == 0) continue;
    auto& m = members[g];
    if (m.empty()) order.push_back(g);
    m.push_back(i);
  }
  const std::size_t last = list.size() - 1;
  std::int32_t next = NextGroupId(list);
  for (const std::int16_t g : order) {
    const std::vector<std::size_t>& m = members[g];
    if (m.front() == last) continue;  // the last element is never visited
    const std::int32_t outer = list[m.front()].Groups.empty() ? 0 : list[m.front()].Groups.back();
    const bool shared = outer != 0 && std::all_of(m.begin(), m.end(), [&](std::size_t i) {
                          return !list[i].Groups.empty() && list[i].Groups.back() == outer;
                        });
    if (!shared) {
      for (const std::size_t i : m) AddGroup(list[i], next);
      ++next;
    }
  }
  for (std::size_t i = 0; i < last; ++i) list[i].OldGroup = 0;
}

ProjectFileContent ReadOldProjectFile(std::span<const std::uint8_t> bytes, int version,
                                      std::string_view implicitBoardName) {
  if (version < 0 || version > kLastOldVersion)
    throw FileFormatError("version " + std::to_string(version) + " is not an older version");
  ByteReader in(bytes);
  in.I32("the version number");
  return version <= 2 ? ReadSingleBoard(in, version, implicitBoardName) : ReadBoards(in, version);
}

}  // namespace veltrica
