// Where the output dialogs (Gerber, drill, milling, pictures, PDF) start and
// the name they offer.
#include "editor/output_location.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Checks which folder and file name an output dialog starts with. The last used folder wins if it
// still exists and is not the program folder; otherwise the project's folder is taken, or the
// program folder for a project never saved. The name joins the project's name and the kind name.
TEST(OutputLocationTest, ProjectFolderUntilAnOutputWentElsewhere) {
  test::TempFolder dir;
  const std::string program = (dir / "bin").string();
  const std::string project = (dir / "work").string();
  const std::string out = (dir / "out").string();
  // These folders must exist, since a missing one counts as vanished; "gone" is left out on
  // purpose.
  for (const auto& f : {program, project, out}) std::filesystem::create_directories(f);
  const std::string file = project + "/blinker.vel";
  struct Case {
    const char* name;
    std::string last, projectFile, kindName, extension;
    std::string folder, offered;
  };
  const Case cases[] = {
      {"the settings' default is the program folder", program + "/", file, "C1.GBR", "GBR",
       project, "blinker_C1.GBR"},
      {"a folder used before wins", out, file, "", "DRL", out, "blinker.DRL"},
      {"a project never saved", program, "", "C1.GBR", "GBR", program, "C1.GBR"},
      {"a vanished folder", (dir / "gone").string(), file, "", "pdf", project, "blinker.pdf"},
  };
  for (const Case& c : cases) {
    const OutputStart s = OutputStartFor(c.last, program, c.projectFile, c.kindName, c.extension);
    EXPECT_EQ(s.folder, c.folder) << c.name;
    EXPECT_EQ(s.name, c.offered) << c.name;
  }
}

}  // namespace
}  // namespace veltrica
