// The language the system speaks: Japanese, as it always has, or English. Chosen once at the start,
// before any file is read, from our own settings (or tarvo-cli's --lang); every text shown after that
// is in it.
#pragma once

#include <optional>
#include <string_view>

namespace tarvo {

enum class Language { kJapanese, kEnglish };

Language CurrentLanguage();
void SetLanguage(Language language);

// The setting's value in tarvo-options.txt and on tarvo-cli's command line: "ja" or "en".
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

}  // namespace tarvo
