// The main of every window test: an offscreen application with the dialog font and the drawing
// framework's glyphs, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "gfx/Toolkit.h"
#include "platform/AppFonts.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/Translations.h"

int main(int argc, char** argv) {
  // ctest starts the test binaries without the test's environment, so the defaults are set here.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    std::filesystem::path runtime = std::filesystem::temp_directory_path() / "tarvo-test-runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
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
