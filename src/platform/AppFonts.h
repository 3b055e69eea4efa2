// The dialogs' face "ＭＳ Ｐゴシック", mapped to the proportional Japanese Gothic installed here.
#pragma once

#include <QFont>

namespace tarvo::platform {

inline constexpr const char* kDialogFace = "ＭＳ Ｐゴシック";
// The IPA P Gothic the Windows program carries (resources of tarvo.exe).
inline constexpr const char* kEmbeddedFont = ":/tarvo/fonts/ipagp.ttf";

// Makes the font the program carries (only the Windows build has one) known to Qt; harmless twice.
void LoadEmbeddedFont();

// Maps the dialog face to the installed font and makes it the application's font. Call once after
// the application object exists.
void InstallDialogFont();

QFont DialogFont();

}  // namespace tarvo::platform
