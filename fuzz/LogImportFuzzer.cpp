// The chat-log import on a fixed small roster, with the import options taken from the input's first
// bytes and the rest as the log. Whatever the log, the roster stays one the files can hold.
#include "FuzzSupport.h"
#include "InputReader.h"
#include "StartingRoster.h"
#include "data/ClassTable.h"
#include "logimport/LogImport.h"
#include "support/RecordingReporter.h"
#include "text/AsciiText.h"

namespace tarvo::fuzz {
namespace {

State SmallRoster(InputReader& input) {
  State state = StartingRoster();
  std::uint8_t options = input.Byte();
  state.settings.lop1 = input.Bit(options, 0);
  state.settings.lop2 = input.Bit(options, 1);
  state.settings.lop2c = input.Bit(options, 2);
  state.settings.lop3 = input.Bit(options, 3);
  state.settings.lvlMax = 1 + input.Byte() % kMaxLevel;
  state.settings.memMax = 5 + input.Byte() % 20;  // room for a few players, so the full roster is reached
  state.settings.lop2g.Assign("Dawn");
  return state;
}

}  // namespace
}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  fuzz::InputReader input(data, size);
  State state = fuzz::SmallRoster(input);
  MemoryByteSource log(input.Rest());
  test::RecordingReporter reporter;
  int synced = 0;
  ImportHooks hooks;
  hooks.syncParticipation = [&](int, bool) { ++synced; };
  hooks.refreshMemberList = [] {};
  hooks.refreshResultView = [] {};
  hooks.showSummary = [](std::string_view) {};
  LogImport(log, state, reporter, hooks);
  TARVO_FUZZ_REQUIRE(state.members.size() <= static_cast<std::size_t>(state.settings.memMax));
  TARVO_FUZZ_REQUIRE(state.participatingCount == CountParticipants(state.members));
  for (std::size_t i = 0; i < state.members.size(); ++i) {
    const Member& member = state.members[i];
    TARVO_FUZZ_REQUIRE(!member.name.Empty());
    for (char c : member.name.View()) TARVO_FUZZ_REQUIRE(IsAsciiLetter(c));
    TARVO_FUZZ_REQUIRE(FindClass(state.classes, member.classCode.View(), 0) != kClassNotFound);
    // Players the import added (the roster is sorted by class again afterwards): at most 16 letters,
    // and no level above the highest one offered.
    if (member.level != fuzz::kStartingLevel || !fuzz::IsStartingMember(member.name.View())) {
      TARVO_FUZZ_REQUIRE(member.name.Size() <= 16 && member.level >= 0 &&
                         member.level <= state.settings.lvlMax);
    }
  }
  return 0;
}
