// TARVO's entry: one running copy, the data directory loaded, the main panel until it closes.
#include <QApplication>

#include <cstdio>
#include <filesystem>

#include "app/AutoSave.h"
#include "app/FatalError.h"
#include "app/MainPanel.h"
#include "app/StopSignals.h"
#include "data/DataDirectoryLock.h"
#include "data/DataStore.h"
#include "gfx/Toolkit.h"
#include "platform/AppFonts.h"
#include "platform/Modal.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarvo::StopSignals stopSignals;
  QApplication::setApplicationName("TARVO");
  QApplication::setWindowIcon(QIcon(":/tarvo/tarvo.png"));

  tarvo::platform::SingleInstance instance;
  switch (instance.Claim()) {
    case tarvo::platform::SingleInstance::Claimed::kOtherCopy:
      return 0;
    case tarvo::platform::SingleInstance::Claimed::kUnguarded:
      std::fprintf(
          stderr, "TARVO: cannot open the single-instance channel (%s); a second copy will not be noticed.\n",
          qUtf8Printable(instance.ErrorText()));
      break;
    case tarvo::platform::SingleInstance::Claimed::kThisCopy:
      break;
  }

  std::error_code error;
  // The language comes before every other file, so that all the program says is in it; Qt's own texts
  // (buttons, the file chooser) follow it.
  tarvo::SetLanguage(tarvo::ReadLanguageSetting(std::filesystem::current_path(error)));
  if (tarvo::CurrentLanguage() == tarvo::Language::kJapanese) tarvo::platform::InstallJapaneseTranslations();
  tarvo::platform::InstallDialogFont();
  tarvo::platform::QtGlyphRasterizer glyphs;
  tarvo::gfx::Toolkit::Instance().SetRasterizer(&glyphs);
  tarvo::State state;
  tarvo::platform::QtReporter startupReporter(nullptr);
  // The program may write the directory at any moment of its run, so it holds the writer lock throughout.
  tarvo::DataDirectoryLock writerLock(std::filesystem::current_path(error));
  if (!tarvo::TakeWriterLock(writerLock, startupReporter)) return 0;
  if (!tarvo::LoadAll(state, std::filesystem::current_path(error), startupReporter)) return 0;

  tarvo::ClockSeed seeds;
  tarvo::ProgramFatalStop fatal;
  tarvo::MainPanel panel(state, seeds, fatal);
  panel.onOutOfMemory = [] { tarvo::FatalError(tarvo::kFatalMemory); };
  // Never saved blind: a lock file deleted or replaced meanwhile may have let another writer in.
  panel.mayWrite = [&] { return tarvo::ConfirmWriterLock(writerLock, startupReporter); };
  // What changes is saved within a second, so that a crash loses no evening's work.
  tarvo::AutoSave autoSave(
      state, [&](tarvo::Reporter& reporter) { return tarvo::ConfirmWriterLock(writerLock, reporter); },
      &panel);
  QObject::connect(&instance, &tarvo::platform::SingleInstance::ActivationRequested, &panel,
                   [&panel] { panel.BringForward(); });
  // The desktop session ending closes the panel as its exit button does.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &panel, [&panel] { panel.reject(); });
  stopSignals.CloseOnStop(panel);
  panel.Start();
  QApplication::exec();
  tarvo::gfx::Toolkit::Instance().SetRasterizer(nullptr);
  return 0;
}
