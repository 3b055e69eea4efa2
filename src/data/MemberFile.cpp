// The member file tarvo.txt.
#include "data/MemberFile.h"

#include "Messages.h"
#include "data/ClassTable.h"
#include "text/AsciiText.h"

namespace tarvo {
namespace {

// Names hold at most this many letters; an entry faults once it reaches an eighteenth character.
inline constexpr std::size_t kMaxNameLetters = 17;
// RunLength stops here, so an account takes 1 to 17 letters and digits, and a run of 18 is
// refused.
inline constexpr std::size_t kAccountLookahead = 18;  // a run this long is too long
inline constexpr std::size_t kLevelLookahead = 5;
// BuildMemberText starts a new line, repeating the class code, after this many entries.
inline constexpr int kMembersPerLine = 10;

bool IsBlank(char c) {
  return c == '\t' || c == ' ';
}

// Parses one roster line; the cursor helpers treat the line feed and the end of the piece alike.
class MemberLineParser {
 public:
  MemberLineParser(std::string_view line, State& state) : line_(line), state_(state) {}

  // A line with no tab or space, such as "\n" or a bare class code, adds nothing and is no fault.
  // Otherwise its first token must be a known class code, and each blank-separated entry after it
  // is parsed until the line feed or the piece's end; the first fault ends the line.
  std::optional<std::string_view> Parse() {
    if (line_.find_first_of("\t ") == std::string_view::npos) return std::nullopt;
    std::size_t tokenEnd = line_.find_first_of("\t ");
    std::string_view token = line_.substr(0, tokenEnd);
    if (token.size() >= ClassCode::kMaxBytes + 1 || FindClass(state_.classes, token, 0) == kClassNotFound) {
      return msg::kMemberBadClass;
    }
    classCode_.Assign(token);
    pos_ = tokenEnd;
    SkipBlanks();
    while (!AtLineEnd()) {
      if (auto fault = ParseEntry()) return fault;
      SkipBlanks();
    }
    return std::nullopt;
  }

 private:
  bool AtLineEnd() const { return pos_ >= line_.size() || line_[pos_] == '\n'; }
  char Peek() const { return AtLineEnd() ? '\n' : line_[pos_]; }
  void SkipBlanks() {
    while (!AtLineEnd() && IsBlank(line_[pos_])) ++pos_;
  }
  // The length of the run of characters accepted by `accept`, looking at `lookahead` at most.
  template <typename Accept>
  std::size_t RunLength(std::size_t from, std::size_t lookahead, Accept accept) const {
    std::size_t length = 0;
    while (length < lookahead && from + length < line_.size() && accept(line_[from + length])) ++length;
    return length;
  }

  // A mark (-, : or ,) hands over to ParseSuffixGroup, which either consumes it or faults, so the
  // continue always moves on. Absent suffixes leave the level at lvlMax and the member
  // participating.
  std::optional<std::string_view> ParseEntry() {
    Member member;
    member.classCode = classCode_;
    member.level = static_cast<std::int16_t>(state_.settings.lvlMax);
    member.participating = 1;
    std::string name;
    while (!AtLineEnd() && !IsBlank(line_[pos_])) {
      char c = line_[pos_];
      if (c == '-' || c == ':' || c == ',') {
        if (name.empty()) return msg::kMemberNameMissing;
        if (auto fault = ParseSuffixGroup(member)) return fault;
        continue;
      }
      // This is checked before the letter test, so an eighteenth character faults as too long even
      // when it is not a letter.
      if (name.size() == kMaxNameLetters) return msg::kMemberNameTooLong;
      if (!IsAsciiLetter(c)) return msg::kMemberNameBadChar;
      name += c;
      ++pos_;
    }
    // The entry that would pass Mem_max or the fixed capacity faults; members added before it stay
    // in state.members.
    if (static_cast<int>(state_.members.size()) >= state_.settings.memMax ||
        state_.members.size() >= static_cast<std::size_t>(kMemberCapacity)) {
      return msg::kTooManyMembers;
    }
    member.name.Assign(name);
    state_.members.push_back(member);
    return std::nullopt;
  }

  // "-account", then ":level", then ",flag", each optional, starting at the current mark.
  std::optional<std::string_view> ParseSuffixGroup(Member& member) {
    if (Peek() == '-') {
      std::size_t length = RunLength(pos_ + 1, kAccountLookahead, IsAsciiAlnum);
      if (length == 0 || length == kAccountLookahead) return msg::kMemberBadAccount;
      member.account.Assign(line_.substr(pos_ + 1, length));
      pos_ += 1 + length;
    }
    if (Peek() == ':') {
      std::size_t length =
          RunLength(pos_ + 1, kLevelLookahead, [](char c) { return IsAsciiDigit(c) || c == '?'; });
      // For example, ":12" gives 12, ":?" gives 0, ":1?2" keeps the digits before the first '?'
      // and gives 1, and ":12345" faults on length.
      if (length == 0 || length == kLevelLookahead) return msg::kMemberBadLevel;
      std::string_view text = line_.substr(pos_ + 1, length);
      int level = text == "?" ? 0 : ParseLeadingInt(text.substr(0, text.find('?')));
      if (level < 0 || level > kMaxStoredLevel) return msg::kMemberBadLevel;
      member.level = static_cast<std::int16_t>(level);
      pos_ += 1 + length;
    }
    if (Peek() == ',') {
      char flag = pos_ + 1 < line_.size() ? line_[pos_ + 1] : '\0';
      if (flag != '0' && flag != '1') return msg::kMemberBadFlag;
      member.participating = static_cast<std::uint8_t>(flag - '0');
      pos_ += 2;
    }
    return std::nullopt;
  }

  std::string_view line_;
  State& state_;
  ClassCode classCode_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string_view> ReadMemberFile(LineReader& lines, State& state) {
  state.members.clear();
  std::string line;
  std::string rest;
  while (lines.Next(line)) {
    // A line that does not end within one piece is longer than any roster line we accept; its rest
    // must not be read as lines of their own.
    bool cut = line.size() == kMemberLinePieceBytes && line.back() != '\n';
    // A full-size piece with no line feed is accepted only when the next piece is a lone "\n" or
    // the input ends; a longer line makes the file malformed.
    if (cut && lines.Next(rest) && rest != "\n") return msg::kMemberFileMalformed;
    if (auto fault = MemberLineParser(line, state).Parse()) return fault;
  }
  SortByClass(state);
  return std::nullopt;
}

std::string BuildMemberText(const State& state) {
  std::string text;
  int onLine = 0;
  const Member* previous = nullptr;
  for (const Member& member : state.members) {
    if (previous == nullptr || !(member.classCode == previous->classCode) || onLine == kMembersPerLine) {
      if (previous != nullptr) text += "\r\n";
      text += member.classCode.View();
      onLine = 0;
    }
    text += '\t';
    text += member.name.View();
    if (!member.account.Empty()) {
      text += '-';
      text += member.account.View();
    }
    text += ':';
    // Level 0, read from ":?", is written back as "?"; a level of 35 becomes ":35".
    text += member.level >= 1 ? std::to_string(member.level) : std::string("?");
    // Without actf the ",flag" suffix is dropped, and reading the file back makes every member
    // participate.
    if (state.settings.actf) {
      text += ',';
      text += static_cast<char>('0' + (member.participating ? 1 : 0));
    }
    ++onLine;
    previous = &member;
  }
  // An empty roster gives "\r\n" alone.
  text += "\r\n";
  return text;
}

}  // namespace tarvo
