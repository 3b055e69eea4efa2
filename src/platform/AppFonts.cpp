// The dialogs' face, mapped to the proportional Japanese Gothic: the installed one, or on Windows the
// copy inside the program, since a Windows without Japanese fonts would show no Japanese at all.
#include "platform/AppFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace tarvo::platform {

void LoadEmbeddedFont() {
  static bool loaded = false;
  if (!loaded && QFile::exists(kEmbeddedFont)) loaded = QFontDatabase::addApplicationFont(kEmbeddedFont) >= 0;
}

void InstallDialogFont() {
  LoadEmbeddedFont();
  QFont::insertSubstitutions(kDialogFace, {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "Sans Serif"});
  QApplication::setFont(DialogFont());
}

QFont DialogFont() {
  QFont font(kDialogFace);
  font.setPixelSize(12);
  return font;
}

}  // namespace tarvo::platform
