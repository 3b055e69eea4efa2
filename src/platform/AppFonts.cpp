// The dialogs' face, mapped to the installed proportional Japanese Gothic.
#include "platform/AppFonts.h"

#include <QApplication>

namespace tarvo::platform {

void InstallDialogFont() {
  QFont::insertSubstitutions(kDialogFace, {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "Sans Serif"});
  QApplication::setFont(DialogFont());
}

QFont DialogFont() {
  QFont font(kDialogFace);
  font.setPixelSize(12);
  return font;
}

}  // namespace tarvo::platform
