#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <iostream>

#include "app/app_arguments.h"
#include "app/app_icon.h"
#include "app/command_table.h"
#include "app/dialog_requesters.h"
#include "app/main_window.h"
#include "app/message_box_notices.h"
#include "app/recovery_offer.h"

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

// The arguments, read before any window system is opened, so that --help and
// --version work without a display.
tessarin::TParsedArguments ReadArguments(int argc, char** argv) {
  QCoreApplication reader(argc, argv);
  QCoreApplication::setApplicationName("tessarin");
  QCoreApplication::setApplicationVersion(tessarin::TMainWindow::kVersionText);
  return tessarin::ParseAppArguments(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = ReadArguments(argc, argv);
  if (!parsed.arguments) return parsed.exitCode;
  const bool screenshot = !parsed.arguments->screenshotPath.empty();
  if (!HasDisplay() && !std::getenv("QT_QPA_PLATFORM")) {
    // A screenshot needs no screen: without a display it is drawn off screen.
    if (!screenshot) {
      std::cerr << "tessarin: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "--screenshot PATH renders the window without one\n";
      return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  // Set once for the application, so every window and dialog carries it; the
  // desktop file name lets Wayland compositors find the icon and name too.
  QApplication::setWindowIcon(tessarin::ApplicationIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("tessarin"));

  tessarin::TMessageBoxNotices notices;
  tessarin::TDialogRequesters requesters;
  tessarin::TMainWindow window(notices, requesters, DesktopSize());
  notices.SetOwner(&window);
  requesters.SetOwner(&window);
  if (screenshot) {
    if (!parsed.arguments->files.empty()) window.Commands().OpenPaths(parsed.arguments->files);
    return SaveScreenshot(window, parsed.arguments->screenshotPath);
  }
  window.show();
  // Without a folder to keep it in, the work goes unguarded, as it did before recovery files.
  const std::string recoveryFolder = tessarin::RecoveryFolder();
  std::optional<tessarin::TRecoveryKeeper> keeper;
  if (auto claim = tessarin::ClaimOwnRecoveryFile(recoveryFolder)) {
    keeper.emplace(window.Document(), std::move(*claim));
    QObject::connect(&*keeper, &tessarin::TRecoveryKeeper::WriteFailed, &window, [&window](const QString& reason) {
      window.SetStatusText("Recovery file not written: " + reason.toStdString());
    });
    tessarin::OfferRecovery(*keeper, window.Document(), requesters, notices, recoveryFolder);
  }
  if (!parsed.arguments->files.empty()) window.Commands().OpenPaths(parsed.arguments->files);
  return QApplication::exec();
}
