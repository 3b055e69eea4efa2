// Qt's Japanese translations, loaded once for the whole program.
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvo::platform {
namespace {

// Inside the program (the Windows build carries them), else where an installed program keeps the translations
// it ships: share/tarvo/translations beside bin/.
QString ShippedTranslationsDir() {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/tarvo/translations");
}

}  // namespace

bool InstallJapaneseTranslations() {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Owned by the application, so it lives as long as the texts it translates.
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& dir : {QString(":/tarvo/translations"), ShippedTranslationsDir(),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    if (translator->load("qtbase_ja", dir)) return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

}  // namespace tarvo::platform
