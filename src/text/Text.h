// A text the system shows, in each of its languages: it reads as the one of the language chosen for
// this run wherever a string_view is wanted. Both forms are given where the text is defined; a form
// missing or empty, or a form whose %s and %d placeholders differ from the other's in number or
// order, does not compile.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "text/Language.h"

namespace tarvo {

class Text {
 public:
  consteval Text(std::string_view japanese, std::string_view english)
      : japanese_(japanese), english_(english) {
    if (japanese.empty() || english.empty()) throw "a text needs both its Japanese and its English form";
    if (Placeholders(japanese) != Placeholders(english))
      throw "a text's two forms need the same placeholders in the same order";
  }

  constexpr std::string_view In(Language language) const {
    return language == Language::kEnglish ? english_ : japanese_;
  }
  std::string_view View() const { return In(CurrentLanguage()); }
  operator std::string_view() const { return View(); }

  // The forms are string literals, so the text ends with a NUL.
  const char* data() const { return View().data(); }
  std::size_t size() const { return View().size(); }

  friend bool operator==(const Text& text, std::string_view other) { return text.View() == other; }
  friend std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.View(); }

 private:
  // The placeholders' letters in order, as one number in base 128 (enough for the few a text has).
  static constexpr unsigned long long Placeholders(std::string_view form) {
    unsigned long long letters = 0;
    for (std::size_t i = 0; i + 1 < form.size(); ++i) {
      if (form[i] != '%') continue;
      letters = letters * 128 + static_cast<unsigned char>(form[i + 1]);
      ++i;
    }
    return letters;
  }

  std::string_view japanese_;
  std::string_view english_;
};

}  // namespace tarvo
