// One harness per data-file reader, chosen at compile time by TARVO_FUZZ_READER. Each reads the input
// as the file it stands for and checks what a successful read promises.
#include <fstream>

#include "FuzzSupport.h"
#include "data/ClassTable.h"
#include "data/MemberFile.h"
#include "data/OptionsFile.h"
#include "data/RuleFiles.h"

// Every harness is compiled into each program; the one named by TARVO_FUZZ_READER runs.
namespace tarvo::fuzz {

void ClassFile(const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  std::vector<ClassEntry> classes;
  if (!ReadClassFile(lines, classes)) TARVO_FUZZ_REQUIRE(classes.size() <= kClassCapacity);
}

void OptionsFile(const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  Settings settings;
  int groupCapacity = GroupCapacityFor(settings.memMax);
  if (ReadOptionsFile(lines, settings, groupCapacity)) return;
  // What was read is what is written, and it reads back the same.
  std::string written = BuildOptionsText(settings);
  std::istringstream again(written);
  LineReader reread(again, kLinePieceBytes);
  Settings second;
  int secondCapacity = 0;
  TARVO_FUZZ_REQUIRE(!ReadOptionsFile(reread, second, secondCapacity));
  TARVO_FUZZ_REQUIRE(BuildOptionsText(second) == written);
}

void MemberFile(const std::string& text) {
  State state;
  state.classes = ShippedClasses();
  state.settings.memMax = kMemberCapacity;
  std::istringstream in(text);
  LineReader lines(in, kMemberLinePieceBytes);
  if (ReadMemberFile(lines, state)) return;
  TARVO_FUZZ_REQUIRE(state.members.size() <= kMemberCapacity);
  // Every roster the reader accepts is written so that it reads back unchanged.
  std::string written = BuildMemberText(state);
  State reread;
  reread.classes = state.classes;
  reread.settings.memMax = kMemberCapacity;
  std::istringstream again(written);
  LineReader rereadLines(again, kMemberLinePieceBytes);
  TARVO_FUZZ_REQUIRE(!ReadMemberFile(rereadLines, reread));
  TARVO_FUZZ_REQUIRE(BuildMemberText(reread) == written);
}

void Catalogue(const std::string& text) {
  State state;
  state.settings.rlMax = kRuleCapacity;
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  if (ReadCatalogue(lines, state)) return;
  TARVO_FUZZ_REQUIRE(state.rules.size() <= kRuleCapacity);
  for (const UserRule& rule : state.rules) TARVO_FUZZ_REQUIRE(!rule.fileName.Empty());
}

void RuleFile(const std::string& text) {
  State state;
  state.classes = ShippedClasses();
  // The first byte picks the group capacity, so the group limit is reached both ways.
  state.groupCapacity = text.empty() ? 25 : static_cast<unsigned char>(text[0]) % (kGroupStorage + 1);
  std::istringstream in(text.empty() ? text : text.substr(1));
  LineReader lines(in, kLinePieceBytes);
  if (ReadRuleLines(lines, state)) return;
  TARVO_FUZZ_REQUIRE(state.loadedRule.lastGroup < state.groupCapacity);
  for (int g = 0; g < state.groupCapacity; ++g) {
    for (const ClassCode& slot : state.loadedRule.slots[static_cast<std::size_t>(g)]) {
      TARVO_FUZZ_REQUIRE(slot.Empty() || FindClass(state.classes, slot.View(), 1) != kClassNotFound);
    }
  }
}

}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = tarvo::fuzz::AsText(data, size);
  tarvo::fuzz::TARVO_FUZZ_READER(text);
  return 0;
}
