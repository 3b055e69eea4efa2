// One harness per reader of the game's files and of the attendance file, chosen at compile time by
// TARVO_FUZZ_READER. The guild dump and the raid roster are imported into a small roster, with the
// settings taken from the input's first bytes; whatever the file, the roster stays one the files can
// hold, and the raid's groups seat every participant once. Attendance records read back as written
// and make a table whose counts agree.
#include <algorithm>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "InputReader.h"
#include "StartingRoster.h"
#include "attendance/AttendanceTable.h"
#include "data/AttendanceFile.h"
#include "data/ClassTable.h"
#include "gamefiles/GuildImport.h"
#include "gamefiles/RaidGroups.h"
#include "gamefiles/RaidImport.h"
#include "grouping/ResultPlacement.h"
#include "logimport/PlayerLines.h"
#include "support/RecordingReporter.h"

namespace tarvo::fuzz {
namespace {

ImportHooks QuietHooks() {
  ImportHooks hooks;
  hooks.syncParticipation = [](int, bool) {};
  hooks.refreshMemberList = [] {};
  hooks.refreshResultView = [] {};
  hooks.showSummary = [](std::string_view) {};
  hooks.onPresent = [](const AttendanceRecord&) {};
  return hooks;
}

State RosterWithLimits(InputReader& input) {
  State state = StartingRoster();
  state.settings.lvlMax = 1 + input.Byte() % kMaxLevel;
  state.settings.memMax = 5 + input.Byte() % 20;  // room for a few more, so the full roster is reached
  state.groupCapacity = GroupCapacityFor(state.settings.memMax);
  return state;
}

// Nobody lost, nobody twice, every member one the member file can hold.
void RequireSoundRoster(const State& state) {
  TARVO_FUZZ_REQUIRE(state.members.size() <= static_cast<std::size_t>(state.settings.memMax));
  TARVO_FUZZ_REQUIRE(state.participatingCount == CountParticipants(state.members));
  std::set<std::string> names;
  for (const Member& member : state.members) {
    TARVO_FUZZ_REQUIRE(IsMemberName(member.name.View()));
    TARVO_FUZZ_REQUIRE(names.insert(member.name.Str()).second);
    TARVO_FUZZ_REQUIRE(FindClass(state.classes, member.classCode.View(), 0) != kClassNotFound);
    const bool keptLevel = IsStartingMember(member.name.View()) && member.level == kStartingLevel;
    TARVO_FUZZ_REQUIRE(keptLevel || (member.level >= 0 && member.level <= state.settings.lvlMax));
  }
  for (const char* name : kStartingNames) TARVO_FUZZ_REQUIRE(names.count(name) == 1);
}

}  // namespace

// Every harness is compiled into each program; the one named by TARVO_FUZZ_READER runs.
void GuildDump(InputReader& input) {
  State state = RosterWithLimits(input);
  GuildImportOptions options;
  options.staleDays = input.Byte() % 64;
  options.today = CivilDate{2024, 3, 31};
  test::RecordingReporter reporter;
  const tarvo::GuildDump dump = ReadGuildDump(input.Rest(), state.classes);
  ImportGuildDump(dump, state, reporter, QuietHooks(), options);
  RequireSoundRoster(state);
}

namespace {

// Every participant sits in exactly one cell, and only participants do.
void RequireEveryParticipantSeatedOnce(const State& state) {
  std::vector<int> seats(state.members.size(), 0);
  for (int g = 0; g < 2 * ResultGroupCapacity(state); ++g) {
    for (const ResultSlot& slot : state.result.groups[static_cast<std::size_t>(g)].slots) {
      if (slot.label.Empty()) continue;
      TARVO_FUZZ_REQUIRE(slot.memberIndex >= 0 && static_cast<std::size_t>(slot.memberIndex) < seats.size());
      ++seats[static_cast<std::size_t>(slot.memberIndex)];
    }
  }
  for (std::size_t m = 0; m < seats.size(); ++m) {
    TARVO_FUZZ_REQUIRE(seats[m] == (state.members[m].participating != 0 ? 1 : 0));
  }
}

}  // namespace

void RaidRoster(InputReader& input) {
  State state = RosterWithLimits(input);
  const std::uint8_t options = input.Byte();
  state.settings.lop1 = input.Bit(options, 0);
  state.settings.lop2 = input.Bit(options, 1);
  test::RecordingReporter reporter;
  const tarvo::RaidRoster raid = ReadRaidRoster(input.Rest(), state.classes);
  if (ImportRaidRoster(raid, state, reporter, QuietHooks()) != RosterImportOutcome::kImported) return;
  RequireSoundRoster(state);
  if (PlaceRaidGroups(state, raid, reporter)) RequireEveryParticipantSeatedOnce(state);
}

void Attendance(InputReader& input) {
  const int nightGapHours = 1 + input.Byte() % kMaxNightHours;
  const int shownDays = input.Byte() % 100;
  const AttendanceLog log = ReadAttendance(input.Rest());
  for (const AttendanceRecord& record : log.records) {
    std::string line = FormatAttendanceRecord(record);
    TARVO_FUZZ_REQUIRE(line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0);
    line.resize(line.size() - 2);
    TARVO_FUZZ_REQUIRE(ParseAttendanceRecord(line) == record);
  }
  AttendanceTableOptions options;
  options.nightGapHours = nightGapHours;
  options.now = ToLocalSeconds(CivilDate{2026, 12, 13}, 23, 0, 0);
  options.shownDays = shownDays;
  const State roster = StartingRoster();
  const AttendanceTable table = BuildAttendanceTable(log.records, roster.members, options);
  for (const AttendanceRow& row : table.rows) {
    TARVO_FUZZ_REQUIRE(std::is_sorted(row.presentNights.begin(), row.presentNights.end()));
    TARVO_FUZZ_REQUIRE(row.presentNights.empty() ||
                       (row.presentNights.front() >= 0 &&
                        static_cast<std::size_t>(row.presentNights.back()) < table.nights.size()));
    for (const AttendanceShare& share : row.shares) {
      TARVO_FUZZ_REQUIRE(share.present >= 0 && share.present <= share.nights);
      if (const std::optional<int> percent = share.Percent())
        TARVO_FUZZ_REQUIRE(*percent >= 0 && *percent <= 100);
    }
  }
  TARVO_FUZZ_REQUIRE(AttendanceCsvLines(table).size() == table.rows.size() + 1);
}

}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::fuzz::InputReader input(data, size);
  tarvo::fuzz::TARVO_FUZZ_READER(input);
  return 0;
}
