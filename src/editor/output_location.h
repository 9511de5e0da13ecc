// Where an output's save dialog starts: in the folder the last output of its
// kind went to once there is one, else beside the project file; and the
// project's name at the start of the file name it offers.
#pragma once

#include <string>

namespace veltrica {

struct OutputStart {
  std::string folder;  // empty: the dialog's own choice
  std::string name;    // the file name offered; may be empty
};

// `lastFolder` is the remembered output folder of the kind (the settings'
// default is the program folder, which counts as none); `projectFile` is
// empty for a project never saved; `name` is the kind's own file name
// ("C1.GBR", or empty), which the project's name goes before.
OutputStart OutputStartFor(const std::string& lastFolder, const std::string& programFolder,
                           const std::string& projectFile, const std::string& name,
                           const std::string& extension);

}  // namespace veltrica
