#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <iostream>

#include "app/app_arguments.h"
#include "app/command_table.h"
#include "app/dialog_requesters.h"
#include "app/main_window.h"
#include "app/message_box_notices.h"

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

std::optional<tessarin::TDesktopSize> DesktopSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return tessarin::TDesktopSize{screen->size().width(), screen->size().height()};
}

// Renders the window as it first appears and writes it as a PNG.
int SaveScreenshot(tessarin::TMainWindow& window, const std::string& path) {
  window.show();
  QApplication::processEvents();
  if (!window.grab().save(QString::fromStdString(path), "PNG")) {
    std::cerr << "tessarin: cannot write the screenshot " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A screenshot needs no screen: without a display it is drawn off screen.
  if (tessarin::WantsScreenshot(argc, argv) && !HasDisplay() && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("tessarin");
  QApplication::setApplicationVersion(tessarin::TMainWindow::kVersionText);
  const auto parsed = tessarin::ParseAppArguments(QApplication::arguments());
  if (!parsed.arguments) return parsed.exitCode;

  tessarin::TMessageBoxNotices notices;
  tessarin::TDialogRequesters requesters;
  tessarin::TMainWindow window(notices, requesters, DesktopSize());
  notices.SetOwner(&window);
  requesters.SetOwner(&window);
  if (!parsed.arguments->files.empty()) window.Commands().OpenPaths(parsed.arguments->files);
  if (!parsed.arguments->screenshotPath.empty()) return SaveScreenshot(window, parsed.arguments->screenshotPath);
  window.show();
  return QApplication::exec();
}
