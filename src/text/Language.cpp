// The language chosen for this run.
#include "text/Language.h"

#include <atomic>

namespace tarvo {
namespace {

// Japanese until SetLanguage runs. It is atomic so that any thread may read it. Relaxed order is
// enough because only the value itself is shared.
std::atomic<Language> chosen{Language::kJapanese};

}  // namespace

Language CurrentLanguage() {
  return chosen.load(std::memory_order_relaxed);
}

void SetLanguage(Language language) {
  chosen.store(language, std::memory_order_relaxed);
}

std::string_view LanguageCode(Language language) {
  // Every language other than English gives "ja".
  return language == Language::kEnglish ? "en" : "ja";
}

std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "ja") return Language::kJapanese;
  if (code == "en") return Language::kEnglish;
  // Codes are matched exactly, so "EN" or " en" gives nothing.
  return std::nullopt;
}

}  // namespace tarvo
