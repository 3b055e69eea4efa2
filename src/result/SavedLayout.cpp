// Saved layouts of the grid.
#include "result/SavedLayout.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <tuple>

#include "data/FileInput.h"
#include "grouping/ResultPlacement.h"
#include "result/ResultEdits.h"

namespace tarvo {
namespace {

// Even a full grid of the longest names is far smaller.
constexpr std::size_t kLargestLayoutBytes = 256 * 1024;

// The number of main groups. Solo row r lives at groups[Capacity + r], so the loops below walk 2 *
// Capacity groups, main groups first.
int Capacity(const State& state) {
  return ResultGroupCapacity(state);
}

// Accepts only a whole decimal text with nothing after it, inside [lowest, highest]: with the
// range 1 to 6, "3x" fails because end stops before the x, "12" fails the range test, and an
// overflowing value fails through the error code.
std::optional<int> Number(std::string_view text, int lowest, int highest) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || text.front() == '+') {
    return std::nullopt;
  }
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// Splits on every tab and keeps empty fields: a line without a tab gives one field, "a\t\tb" gives
// three, and a trailing tab gives an empty last field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1)) {
    fields.push_back(line.substr(0, tab));
  }
  fields.push_back(line);
  return fields;
}

// Any byte below 0x20, tab, CR and LF among them, is refused, so a name can never break the tab
// and line structure; bytes above 0x7F pass, so multibyte names are allowed.
bool IsName(std::string_view name) {
  return !name.empty() && name.size() <= MemberName::kMaxBytes &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// "G3\t2\tName" gives a main seat with row 2 and slot 1. Rows are checked only against the storage
// size, not today's group count; ApplySavedLayout deals with rows beyond that.
std::optional<LayoutSeat> ParseSeat(std::string_view line) {
  std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 3 || fields[0].size() < 2 || (fields[0][0] != 'G' && fields[0][0] != 'S'))
    return std::nullopt;
  std::optional<int> row = Number(fields[0].substr(1), 1, kGroupStorage);
  std::optional<int> slot = Number(fields[1], 1, kSlotsPerGroup);
  if (!row || !slot || !IsName(fields[2])) return std::nullopt;
  return LayoutSeat{fields[0][0] == 'S', *row - 1, *slot - 1, std::string(fields[2])};
}

// A single CR before each LF is dropped, so CR LF and bare LF files both read. A final line end
// adds no empty line, but blank lines inside are kept so that line numbers match the file.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Reads in 16 KiB pieces until end of file, a read error, or the text passing kLargestLayoutBytes.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  OpenStatus status = OpenStatus::kMissing;
  int descriptor = OpenForReading(path, status);
  if (descriptor < 0) return std::nullopt;
  std::string text;
  std::array<char, 16 * 1024> piece{};
  ssize_t got = 0;
  // The size test runs before each read, so the text can pass the limit by up to one piece;
  // ReadSavedLayout looks for exactly that excess.
  while (text.size() <= kLargestLayoutBytes && (got = ::read(descriptor, piece.data(), piece.size())) > 0) {
    text.append(piece.data(), static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  // A failed read anywhere ends the loop with got below 0 and discards the whole text; a read of 0
  // means end of file.
  if (got < 0) return std::nullopt;
  return text;
}

// The first participant of that name not seated yet; -1 when there is none.
int Participant(const State& state, std::string_view name, const std::vector<bool>& seated) {
  for (std::size_t m = 0; m < state.members.size(); ++m) {
    const Member& member = state.members[m];
    // Skipping seated members means a name that appears twice in the layout matches a member only
    // once; the second seat finds nobody and is left out.
    if (!seated[m] && member.participating && member.name == name) return static_cast<int>(m);
  }
  return -1;
}

// Fills Solo rows top to bottom and slots left to right, taking the first cell with an empty
// label; it returns false when every Solo cell is taken.
bool SeatInFirstFreeSoloCell(State& state, int member) {
  for (int g = Capacity(state); g < 2 * Capacity(state); ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      if (state.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)].label.Empty()) {
        PlaceMember(state, g, s, member, true);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// The header, then one line per filled cell, main groups before Solo rows, each in slot order,
// numbered from 1. With Capacity 8, group index 9 and slot index 3 write "S2\t4\t" and the name.
std::string FormatSavedLayout(const State& state) {
  std::string text = std::string(kLayoutHeader).append("\r\n");
  for (int g = 0; g < 2 * Capacity(state); ++g) {
    const bool solo = g >= Capacity(state);
    const int row = solo ? g - Capacity(state) : g;
    const ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      const ResultSlot& slot = group.slots[static_cast<std::size_t>(s)];
      // A labelled cell without a valid member index is skipped, so the file names only roster
      // members.
      if (slot.label.Empty() || slot.memberIndex < 0 ||
          slot.memberIndex >= static_cast<int>(state.members.size())) {
        continue;
      }
      text.append(solo ? "S" : "G")
          .append(std::to_string(row + 1))
          .append("\t")
          .append(std::to_string(s + 1));
      text.append("\t")
          .append(state.members[static_cast<std::size_t>(slot.memberIndex)].name.View())
          .append("\r\n");
    }
  }
  return text;
}

// badLine follows the line being checked, so it names the failing line on return. A wrong or
// absent header gives 1, and success resets it to 0.
std::optional<SavedLayout> ParseSavedLayout(std::string_view text, int& badLine) {
  std::vector<std::string_view> lines = Lines(text);
  badLine = 1;
  if (lines.empty() || lines.front() != kLayoutHeader) return std::nullopt;
  SavedLayout layout;
  std::set<std::pair<int, int>> taken;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    badLine = static_cast<int>(i) + 1;
    if (lines[i].empty()) continue;
    std::optional<LayoutSeat> seat = ParseSeat(lines[i]);
    // Solo rows are shifted by kGroupStorage in the key, so G1 slot 1 and S1 slot 1 stay distinct;
    // a second seat in the same cell rejects the whole file.
    if (!seat || !taken.insert({seat->solo ? kGroupStorage + seat->row : seat->row, seat->slot}).second) {
      return std::nullopt;
    }
    layout.seats.push_back(std::move(*seat));
  }
  badLine = 0;
  return layout;
}

// layout is assigned only on kRead. On kUnreadable, badLine is left as it was.
LayoutRead ReadSavedLayout(const std::filesystem::path& path, SavedLayout& layout, int& badLine) {
  std::optional<std::string> text = ReadWhole(path);
  if (!text) return LayoutRead::kUnreadable;
  if (text->size() > kLargestLayoutBytes) {
    badLine = 1;
    return LayoutRead::kMalformed;
  }
  std::optional<SavedLayout> parsed = ParseSavedLayout(*text, badLine);
  if (!parsed) return LayoutRead::kMalformed;
  layout = std::move(*parsed);
  return LayoutRead::kRead;
}

std::vector<std::string> ApplySavedLayout(State& state, const SavedLayout& layout) {
  std::vector<LayoutSeat> seats = layout.seats;
  // Main groups close up in slot order, so the seats are taken group by group, slot by slot.
  std::stable_sort(seats.begin(), seats.end(), [](const LayoutSeat& a, const LayoutSeat& b) {
    return std::tuple(a.solo, a.row, a.slot) < std::tuple(b.solo, b.row, b.slot);
  });
  // The result is emptied first, so every seat is placed afresh and nothing from the old grid
  // survives.
  ClearResult(state);
  std::vector<bool> seated(state.members.size(), false);
  std::vector<std::string> leftOut;
  std::vector<int> unseated;
  for (const LayoutSeat& seat : seats) {
    int member = Participant(state, seat.name, seated);
    if (member < 0) {
      leftOut.push_back(seat.name);
      continue;
    }
    seated[static_cast<std::size_t>(member)] = true;
    // The member still counts as seated, but any seat in a row beyond today's groups, main or
    // Solo, is put off to the free Solo cells.
    if (seat.row >= Capacity(state)) {
      unseated.push_back(member);
    } else if (seat.solo) {
      // A Solo seat keeps its exact slot; the parser has already refused two seats in one cell.
      PlaceMember(state, Capacity(state) + seat.row, seat.slot, member, true);
    } else {
      // A main seat goes to the group's current memberCount rather than its saved slot. Because
      // the sort puts lower slots first, saved slots 2 and 5 of one group end up together at its
      // front.
      PlaceMember(state, seat.row, state.result.groups[static_cast<std::size_t>(seat.row)].memberCount,
                  member, true);
    }
  }
  // Participants the layout never named come after the put-off seats, in roster order.
  for (std::size_t m = 0; m < state.members.size(); ++m) {
    if (!seated[m] && state.members[m].participating) unseated.push_back(static_cast<int>(m));
  }
  for (int member : unseated) SeatInFirstFreeSoloCell(state, member);
  // The count of groups shown is recomputed from the finished placement.
  state.result.activeGroupCount = ShownMainGroups(state);
  return leftOut;
}

}  // namespace tarvo
