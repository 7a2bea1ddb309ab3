/*
 * Starts the built program as a separate process with no display variables set, to check the
 * screenshot option, the version and help output and the exit status for an unknown option, and
 * checks that files dropped on the window are added like command-line files. RunProgram sends
 * standard output to a file in the test's temporary folder and reads it back once the process has
 * ended.
 */
#include <sys/wait.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/command_table.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

// The built program run with arguments; its exit status and standard output.
std::pair<int, std::string> RunProgram(const std::string& arguments, const TempDir& dir) {
  const std::string out = dir.File("stdout");
  // Unsetting these variables makes the run headless, so the screenshot has to render without a
  // display.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(TESSARIN_APP_PATH) + " " + arguments +
      " >" + out + " 2>/dev/null";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  // A process that did not exit normally, for example one ended by a signal, is reported as status
  // -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

TEST(Program, ScreenshotRendersTheWindowWithTheFilesWithoutADisplay) {
  TempDir dir;
  const std::string shot = dir.File("shot.png");
  const auto [code, out] = RunProgram("--screenshot " + shot + " " + TESSARIN_EXAMPLES "/ball.tsp", dir);
  EXPECT_EQ(code, 0);
  const QImage image(QString::fromStdString(shot));
  EXPECT_FALSE(image.isNull());
  EXPECT_GE(image.width(), 500);
  EXPECT_GE(image.height(), 480);
}

TEST(Program, AnswersVersionAndHelp) {
  TempDir dir;
  EXPECT_EQ(RunProgram("--version", dir), std::make_pair(0, std::string("tessarin 0.1.0\n")));
  const auto [code, help] = RunProgram("--help", dir);
  EXPECT_EQ(code, 0);
  EXPECT_NE(help.find("--screenshot"), std::string::npos);
  // An unknown option ends with status 1.
  EXPECT_EQ(RunProgram("--bogus", dir).first, 1);
}

using DropTest = AppTest;

TEST_F(DropTest, DroppedFilesAreAddedLikeCommandLineFiles) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(WritePicture("a.png", 4, 4))),
                QUrl::fromLocalFile(QString::fromStdString(WritePicture("b.png", 4, 4)))});
  // The drop lands at (10, 10) inside the window and carries the two picture files as local URLs.
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Outside a real drag Qt does not route drops; the window's own event handler takes it as it would.
  static_cast<QObject*>(window.get())->event(&drop);
  EXPECT_EQ(Rows(window->EntryRows()), "a b");
  EXPECT_TRUE(window->Document().IsModified());
}

}  // namespace
}  // namespace tessarin
