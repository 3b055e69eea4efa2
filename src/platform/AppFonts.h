// The dialogs' face "ＭＳ Ｐゴシック", mapped to the proportional Japanese Gothic installed here.
#pragma once

#include <QFont>

namespace tarvo::platform {

inline constexpr const char* kDialogFace = "ＭＳ Ｐゴシック";

// Maps the dialog face to the installed font and makes it the application's font. Call once after
// the application object exists.
void InstallDialogFont();

QFont DialogFont();

}  // namespace tarvo::platform
