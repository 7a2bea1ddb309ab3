#include "cli_fixture.h"
#include "files/export_settings.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

// A project keeps a folder and the pictures of it that the user removed: a
// run on the project reads the folder again and adds its new pictures, but
// not the removed ones, and a project it saves keeps them out as well.
TEST_F(CliTest, AProjectsExcludedPicturesStayOut) {
  for (const char* name : {"a.png", "b.png", "c.png"}) AddPicture(std::string("art/") + name, 2, 2, name[0]);
  SilentNotices silent;
  TSheet sheet(silent, 1);
  for (const char* name : {"a.png", "c.png"}) ASSERT_TRUE(sheet.Load(dir.File(std::string("in/art/") + name)));
  TExportSettings settings;
  settings.folders = {"art"};
  settings.excluded = {"art/b.png"};
  const std::string project = dir.File("in/game.tsp");
  ASSERT_TRUE(SaveProjectFile(sheet, project, settings).complete);
  AddPicture("art/d.png", 2, 2, 'd');

  PackOptions run;
  run.inputs = {project};
  run.output = Out("sheet.png");
  run.projectPath = Out("again.tsp");
  ASSERT_EQ(Run(run), kExitDone) << out.str();
  EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))), (Names{"a", "c", "d"}));
  const std::optional<TExportSettings> kept = ProjectSettingsOf(Out("again.tsp"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->excluded, Names{"../in/art/b.png"});

  PackOptions rerun;
  rerun.inputs = {Out("again.tsp")};
  rerun.output = Out("rerun.png");
  ASSERT_EQ(Run(rerun), kExitDone) << out.str();
  EXPECT_EQ(RowNames(ReadBytes(Out("rerun.tsi"))), (Names{"a", "c", "d"}));
}

}  // namespace
}  // namespace tessarin
