// The platform tests' main: Qt needs its application object, and the tests need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "platform/AppFonts.h"

int main(int argc, char** argv) {
  // Test discovery runs this binary without the test environment, so the platform is chosen here.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    const QString runtime = QDir::temp().filePath("tarvo-platform-tests");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  }
  QApplication application(argc, argv);
  tarvo::platform::LoadEmbeddedFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
