/*
 * Builds a one-board project whose current index is already valid.
 */
#include "model/project.h"

namespace veltrica {

Project MakeDefaultProject(std::string_view firstBoardName) {
  Project p;
  p.Boards.emplace_back(firstBoardName);
  p.Current = 0;
  return p;
}

}  // namespace veltrica
