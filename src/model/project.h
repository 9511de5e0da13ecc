// The open document: the ordered boards, the current board, the project
// information, the file name and the modified flag.
#pragma once

#include <string>
#include <vector>

#include "model/board.h"
#include "model/short_string.h"

namespace veltrica {

inline constexpr std::size_t kProjectInfoCapacity = 100;
inline constexpr std::size_t kCommentCapacity = 1900;

struct ProjectInfo {
  ShortString Title{kProjectInfoCapacity};
  ShortString Author{kProjectInfoCapacity};
  ShortString Company{kProjectInfoCapacity};
  std::string Comment;  // at most kCommentCapacity bytes are entered by the user

  void Clear() { *this = ProjectInfo{}; }
};

struct Project {
  std::vector<Board> Boards;
  int Current = -1;  // -1 only while boards are being replaced
  ProjectInfo Info;
  std::string FileName;  // empty for a project never saved
  bool Modified = false;

  Board* CurrentBoard() {
    return Current >= 0 && static_cast<std::size_t>(Current) < Boards.size() ? &Boards[Current]
                                                                             : nullptr;
  }
  const Board* CurrentBoard() const { return const_cast<Project*>(this)->CurrentBoard(); }

  // A single board without elements: nothing a user could lose.
  bool IsEmpty() const { return Boards.size() == 1 && Boards.front().Elements.empty(); }
};

// A fresh project: one default board with the given name, current, unmodified.
Project MakeDefaultProject(std::string_view firstBoardName);

}  // namespace veltrica
