#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/effects_window.h"
#include "app/entry_list_model.h"
#include "app/main_window.h"
#include "app/tex_area.h"
#include "app/tex_canvas.h"
#include "common/scripted_requesters.h"
#include "common/temp_dir.h"
#include "platform/image_io.h"
#include "sheet/recording_notices.h"

namespace tessarin {

using Messages = std::vector<RecordingNotices::Message>;

// A w x h opaque RGBA picture of one colour.
inline TPixmap Solid(int w, int h, uint32_t argb) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  pixmap.ClearPixels(argb);
  return pixmap;
}

// The main window of a 1366 x 768 desktop, shown on the offscreen platform,
// with recorded notices and scripted requesters.
class AppTest : public ::testing::Test {
 public:
  AppTest() {
    // Every test starts from the default preferences.
    QSettings(TPreferences::kStoreName, TPreferences::kStoreName).clear();
    window = std::make_unique<TMainWindow>(notices, requesters, TDesktopSize{1366, 768});
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  TSheet& Sheet() { return window->Sheet(); }
  TTexArea& Area() { return window->TexArea(); }
  QWidget& Canvas() { return *Area().View().canvas; }

  // A picture entry of one colour, not yet packed.
  RectPtr AddPicture(const std::string& name, int w, int h, uint32_t argb = 0xFF102030) {
    return Sheet().CreateFromImage(TImage::FromPixmap(Solid(w, h, argb)), name, 0);
  }
  // A PNG file of one colour in the test's folder.
  std::string WritePicture(const std::string& name, int w, int h, uint32_t argb = 0xFF102030) {
    const std::string path = dir.NewFile(name);
    EXPECT_TRUE(WritePng(Solid(w, h, argb), path, 5));
    return path;
  }
  // The names of the entry list's rows, separated by spaces.
  std::string Rows(TEntryListModel& rows) const {
    std::string names;
    for (int row = 0; row < rows.rowCount(); ++row) {
      names += (names.empty() ? "" : " ") + rows.index(row).data().toString().toStdString();
    }
    return names;
  }
  // Types text over the combo's text and presses Return, which ends the editing.
  static void Enter(QComboBox& combo, const QString& text) {
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), text);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
  }
  std::string Status() { return window->statusBar()->currentMessage().toStdString(); }
  // The title as shown: without the modified mark.
  std::string Title() { return window->windowTitle().remove("[*]").toStdString(); }

  // The canvas as it shows on screen.
  QImage Shown() { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

  void MoveOnCanvas(int x, int y) { SendMouse(Canvas(), QEvent::MouseMove, QPoint(x, y), Qt::NoButton); }
  void PressOnCanvas(int x, int y, Qt::MouseButton button) {
    SendMouse(Canvas(), QEvent::MouseButtonPress, QPoint(x, y), button);
  }
  static void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, button == Qt::NoButton ? Qt::NoButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }

  // Runs `act` on the next modal dialog that opens within a second, once it is shown.
  static void OnNextModal(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(200);
    QObject::connect(poll, &QTimer::timeout, [poll, act, tries] {
      QWidget* modal = QApplication::activeModalWidget();
      const bool shown = modal && modal->isVisible();
      if (!shown && --*tries > 0) return;
      poll->stop();
      poll->deleteLater();
      if (shown) act(*modal);
    });
    poll->start(5);
  }
  // Picks the effect of a class in the Effects window's combo, which lists it by its display name.
  void ChooseEffect(const QString& className) {
    QComboBox& combo = window->EffectsWindow().EffectCombo();
    combo.setCurrentIndex(combo.findData(className));
  }
  // Triggers a toolbar slot and lets queued events (posted menu commands) run.
  static void Press(QAction* slot) {
    ASSERT_NE(slot, nullptr);
    slot->trigger();
    QApplication::processEvents();
  }

  RecordingNotices notices;
  ScriptedRequesters requesters;
  TempDir dir;
  std::unique_ptr<TMainWindow> window;
};

}  // namespace tessarin

// Readable failure messages for Qt's texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) { *out << '[' << texts.join(", ").toStdString() << ']'; }
QT_END_NAMESPACE
