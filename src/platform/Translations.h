// Qt's own Japanese texts for the standard buttons and system dialogs, whatever the system locale.
#pragma once

namespace tarvo::platform {

// Loads Qt's Japanese translations (the copy shipped beside the program first, then Qt's own) and sets
// the Japanese locale for Qt's dialogs. Returns false when no translation could be found; the
// message boxes then fall back to texts of their own.
bool InstallJapaneseTranslations();

}  // namespace tarvo::platform
