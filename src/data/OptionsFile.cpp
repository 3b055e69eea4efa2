// The options file eqdef.txt.
#include "data/OptionsFile.h"

#include <array>
#include <climits>
#include <cstdint>
#include <variant>

#include "Messages.h"
#include "text/AsciiText.h"

namespace tarvo {
namespace {

// The field is a member pointer, so one table both reads and writes Settings.
struct FlagOption {
  std::uint8_t Settings::*field;
};
struct NumberOption {
  int Settings::*field;
  int min;
  int max;
};
struct GuildOption {};

struct OptionLine {
  // Each prefix ends in " = ", so "lop2 = " cannot match a "lop2c = " line, and the first match in
  // the table is the only one.
  std::string_view prefix;  // "key = "
  std::variant<FlagOption, NumberOption, GuildOption> kind;
};

// In the order the file is written; reading takes the first prefix a line starts with.
const std::array<OptionLine, 19>& OptionLines() {
  static const std::array<OptionLine, 19> lines = {{
      {"chkf = ", FlagOption{&Settings::chkf}},
      {"rscf = ", FlagOption{&Settings::rscf}},
      {"brdf = ", FlagOption{&Settings::brdf}},
      {"csvf = ", FlagOption{&Settings::csvf}},
      {"actf = ", FlagOption{&Settings::actf}},
      {"delf = ", FlagOption{&Settings::delf}},
      {"Mem_max = ", NumberOption{&Settings::memMax, 1, kMemberCapacity}},
      {"Rl_max = ", NumberOption{&Settings::rlMax, 1, kRuleCapacity}},
      {"Lvl_max = ", NumberOption{&Settings::lvlMax, 1, kMaxStoredLevel}},
      {"lop1 = ", FlagOption{&Settings::lop1}},
      {"lop2 = ", FlagOption{&Settings::lop2}},
      {"lop2c = ", FlagOption{&Settings::lop2c}},
      {"lop2g = ", GuildOption{}},
      {"lop3 = ", FlagOption{&Settings::lop3}},
      {"lszw = ", NumberOption{&Settings::lszw, 480, INT_MAX}},
      {"lszh = ", NumberOption{&Settings::lszh, 360, INT_MAX}},
      {"lsmf = ", FlagOption{&Settings::lsmf}},
      {"lvlf = ", FlagOption{&Settings::lvlf}},
      {"accf = ", FlagOption{&Settings::accf}},
  }};
  return lines;
}

// The value still ends in the line feed the reader kept. A flag takes 0 or 1, and a number takes
// its inclusive range (lszw at least 480, lszh at least 360); Mem_max also recomputes
// groupCapacity. A refused value leaves the setting unchanged and faults.
bool ApplyLine(const OptionLine& option, std::string_view value, Settings& settings, int& groupCapacity) {
  if (const auto* flag = std::get_if<FlagOption>(&option.kind)) {
    int number = ParseLeadingInt(value);
    if (number != 0 && number != 1) return false;
    settings.*(flag->field) = static_cast<std::uint8_t>(number);
    return true;
  }
  if (const auto* numeric = std::get_if<NumberOption>(&option.kind)) {
    int number = ParseLeadingInt(value);
    if (number < numeric->min || number > numeric->max) return false;
    settings.*(numeric->field) = number;
    if (numeric->field == &Settings::memMax) groupCapacity = GroupCapacityFor(number);
    return true;
  }
  // The guild name drops its line feed. An empty value keeps the name already set, and one longer
  // than kGuildNameMaxBytes faults.
  if (!value.empty() && value.back() == '\n') value.remove_suffix(1);
  if (value.size() > kGuildNameMaxBytes) return false;
  if (!value.empty()) settings.lop2g.Assign(value);
  return true;
}

}  // namespace

std::optional<std::string_view> ReadOptionsFile(LineReader& lines, Settings& settings, int& groupCapacity) {
  std::string line;
  while (lines.Next(line)) {
    const OptionLine* match = nullptr;
    for (const OptionLine& option : OptionLines()) {
      if (std::string_view(line).starts_with(option.prefix)) {
        match = &option;
        break;
      }
    }
    // Any line that matches no prefix faults, and that includes an empty line.
    if (match == nullptr) return msg::kOptionsFileMalformed;
    if (!ApplyLine(*match, std::string_view(line).substr(match->prefix.size()), settings, groupCapacity)) {
      return msg::kOptionsFileMalformed;
    }
  }
  return std::nullopt;
}

// Every table entry is written in order with CR LF, so the file always has nineteen lines.
// to_string promotes a flag's uint8_t to int, so it writes the digit rather than a character. An
// empty guild name is written as "lop2g = ", which reading treats as no change.
std::string BuildOptionsText(const Settings& settings) {
  std::string text;
  for (const OptionLine& option : OptionLines()) {
    text += option.prefix;
    if (const auto* flag = std::get_if<FlagOption>(&option.kind)) {
      text += std::to_string(settings.*(flag->field));
    } else if (const auto* numeric = std::get_if<NumberOption>(&option.kind)) {
      text += std::to_string(settings.*(numeric->field));
    } else {
      text += settings.lop2g.View();
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace tarvo
