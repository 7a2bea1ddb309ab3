#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

// The application's tests drive real windows on Qt's offscreen platform, so
// they need no display; one QApplication serves them all.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Preferences go to a test folder, never to the user's, and one of this
  // process's own: the test runner starts each test as a process of its own,
  // several at once, and a test that clears or writes the preferences must not
  // change those of another that is running.
  QStandardPaths::setTestModeEnabled(true);
  const QTemporaryDir preferences;
  if (!preferences.isValid()) return 1;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, preferences.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
