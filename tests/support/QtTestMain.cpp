// The main of every window test: an offscreen application with the dialog font and the drawing
// framework's glyphs, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "gfx/Toolkit.h"
#include "platform/AppFonts.h"
#include "platform/Paths.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/Translations.h"

int main(int argc, char** argv) {
  // ctest starts the test binaries without the test's environment, so the defaults are set here.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    std::filesystem::path runtime = std::filesystem::temp_directory_path() / "tarvo-test-runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", tarvo::platform::ToQString(runtime).toUtf8());
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  tarvo::platform::InstallJapaneseTranslations();
  tarvo::platform::InstallDialogFont();
  tarvo::platform::QtGlyphRasterizer rasterizer;
  tarvo::gfx::Toolkit::Instance().SetRasterizer(&rasterizer);
  int status = RUN_ALL_TESTS();
  tarvo::gfx::Toolkit::Instance().SetRasterizer(nullptr);
  return status;
}
