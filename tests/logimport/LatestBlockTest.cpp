// Finding the latest player list from the end of the log must give exactly what reading the log
// front to back gives.
#include "logimport/LatestBlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogText.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using test::LogOf;
using test::PlainLatestBlock;
using test::PositionOfLine;

// These lines are the headers a block begins with; kRule is 27 dashes, and one dash fewer is not
// accepted (RuleTooShort).
const std::string kWho = "Players on EverQuest:";
const std::string kWhoIn = "Players in EverQuest:";
const std::string kRule = "---------------------------";
const std::string kChannel = "Channel raidcall(12) members:";

// A source that cannot map, so that the search reads into a buffer of its own.
class ReadingSource final : public ByteSource {
 public:
  explicit ReadingSource(std::string bytes) : inner_(std::move(bytes)) {}
  // Only Size and ReadAt are overridden, both forwarded to the in-memory source.
  std::uint64_t Size() const override { return inner_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    return inner_.ReadAt(offset, into);
  }

 private:
  MemoryByteSource inner_;
};

struct BlockCase {
  const char* name;
  std::vector<std::string> texts;
  bool channelLists;
  // Index into texts of the block's first list line; the expected position is that line's byte
  // offset in the joined log.
  int firstListLine;  // -1: no list
  BlockKind kind = BlockKind::kWho;
};

// Lets gtest print a failing case by its name instead of its whole byte contents.
void PrintTo(const BlockCase& c, std::ostream* out) {
  *out << c.name;
}

class LatestBlockCases : public testing::TestWithParam<BlockCase> {};

// Each case runs with LF and CRLF line ends; PlainLatestBlock is checked first so a wrong case
// fails as such, then the search with the default and two small chunk settings, {7, 7, 0} cutting
// the log into many tiny pieces.
TEST_P(LatestBlockCases, FoundFromTheEndAsFromTheStart) {
  const BlockCase& c = GetParam();
  for (std::string_view lineEnd : {"\n", "\r\n"}) {
    std::string log = LogOf(c.texts, lineEnd);
    std::optional<PlayerBlock> expected;
    if (c.firstListLine >= 0) {
      expected =
          PlayerBlock{c.kind, PositionOfLine(c.texts, static_cast<std::size_t>(c.firstListLine), lineEnd)};
    }
    ASSERT_EQ(PlainLatestBlock(log, c.channelLists), expected) << "the plain reading disagrees with the case";
    for (SearchChunks chunks : {SearchChunks{}, SearchChunks{7, 7, 0}, SearchChunks{40, 300, 100}}) {
      MemoryByteSource source(log);
      EXPECT_EQ(FindLatestBlock(source, c.channelLists, chunks), expected)
          << "chunks " << chunks.first << "/" << chunks.largest << ", line end " << lineEnd.size();
    }
  }
}

// A header takes the line after it: a header right after a header is not tested, so of four in a
// row the rule follows one that was taken (-1), while of three the third one counts.
INSTANTIATE_TEST_SUITE_P(
    Logs, LatestBlockCases,
    testing::Values(
        BlockCase{
            "OneWho", {"hello", kWho, kRule, "[60 Warlord] Abc (Human)", "There are 1 players"}, false, 3},
        BlockCase{"InEverQuest", {kWhoIn, kRule, "x"}, false, 2},
        BlockCase{"LaterWhoWins", {kWho, kRule, "a", "There", kWho, kRule, "b"}, false, 6},
        BlockCase{"NoHeader", {"hello", "Players on EverQuest", kRule}, false, -1},
        BlockCase{"Empty", {}, false, -1},
        BlockCase{"HeaderWithoutRule", {kWho, "something else", "x"}, false, -1},
        BlockCase{"HeaderWithoutRuleKeepsEarlierList", {kWho, kRule, "x", kWho, "x", kRule, "y"}, false, 2},
        BlockCase{"LineAfterHeaderIsNotTested", {kWho, kWho, kRule, "x"}, false, -1},
        BlockCase{"ThirdHeaderOfARunCounts", {kWho, kWhoIn, kWho, kRule, "x"}, false, 4},
        BlockCase{"FourthHeaderOfARunIsTaken", {kWho, kWho, kWho, kWho, kRule, "x"}, false, -1},
        BlockCase{"HeaderAsLastLine", {kWho, kRule, "x", kWho}, false, 2},
        BlockCase{"ChannelIgnoredWithoutOption", {kWho, kRule, "x", "There", kChannel, "  Abc"}, false, 2},
        BlockCase{"ChannelAfterWhoWithOption",
                  {kWho, kRule, "x", "There", kChannel, "  Abc"},
                  true,
                  5,
                  BlockKind::kChannel},
        BlockCase{"EarlierChannelIgnored", {kChannel, "  Abc", kWho, kRule, "x"}, true, 4},
        BlockCase{"OnlyChannelsWithoutOption", {kChannel, "  Abc"}, false, -1},
        BlockCase{"ChannelTakenByHeader", {kWho, kChannel, "  Abc"}, true, -1},
        BlockCase{"ChannelAfterTakenHeader", {kWho, kWho, kChannel, "  Abc"}, true, 3, BlockKind::kChannel},
        BlockCase{"ChannelAsLastLine", {kChannel}, true, 1, BlockKind::kChannel},
        BlockCase{"ChannelWithoutSpaceBeforeMembers", {"Channel raidmembers:"}, true, -1},
        BlockCase{"TrailingSpaceAfterHeader", {kWho + " ", kRule, "x"}, false, -1},
        BlockCase{"LongestChannelHeader",
                  {"Channel " + std::string(209, 'r') + " members:", "  Abc"},
                  true,
                  1,
                  BlockKind::kChannel},
        BlockCase{
            "ChannelHeaderOverAPiece", {"Channel " + std::string(210, 'r') + " members:", "  Abc"}, true, -1},
        BlockCase{"RuleTooShort", {kWho, "--------------------------", "x"}, false, -1},
        // Lines that end as a header does without being one: "EverQuest:" after other words, a header's
        // text with more before it, and the header's words inside a longer piece.
        BlockCase{"ChatEndingInEverQuestColon",
                  {kWho, kRule, "x",
                   "You say, 'EverQuest:", "Abc tells you, 'Players of EverQuest:", "Zone: EverQuest:"},
                  false,
                  2},
        BlockCase{"HeaderWordsAfterOtherText", {"hi " + kWho, kRule, "x"}, false, -1},
        BlockCase{"HeaderWordsEndingALongLine", {std::string(300, 'a') + kWho, kRule, "x"}, false, -1},
        // The game stopped mid-line and began its next header right after the torn bytes.
        BlockCase{"HeaderGluedOntoATornLine",
                  {kWho, kRule, "[60 Warlord] Aldric (Human)", "[60 War" + test::kStamp + kWho, kRule,
                   "[60 Warlord] Aldric (Human)", "There are 1 players"},
                  false,
                  5},
        BlockCase{"HeaderGluedOntoTheLineAfterAHeader",
                  {kWho, "abc" + test::kStamp + kWhoIn, kRule, "x"},
                  false,
                  3},
        BlockCase{
            "GluedHeaderTakesTheHeaderAfterIt", {"ab" + test::kStamp + kWho, kWho, kRule, "x"}, false, -1},
        BlockCase{
            "HeaderAfterATakenHeaderCounts", {"ab" + test::kStamp + kWho, kWho, kWho, kRule, "x"}, false, 4},
        BlockCase{"ChannelGluedOntoATornNamesLine",
                  {kWho, kRule, "x", "There", "  Abc, De" + test::kStamp + kChannel, "  Ivor"},
                  true,
                  5,
                  BlockKind::kChannel},
        BlockCase{"ChannelGluedAfterAHeaderIsNotTaken",
                  {kWho, "x" + test::kStamp + kChannel, "  Ivor"},
                  true,
                  2,
                  BlockKind::kChannel},
        BlockCase{
            "GluedChannelWithoutTheOption", {kWho, kRule, "x", "y" + test::kStamp + kChannel}, false, 2},
        BlockCase{"GluedOntoSomethingThatIsNotAStamp",
                  {kWho, kRule, "a", "torn" + test::kStamp.substr(0, 25) + "x " + kWho, kRule, "b"},
                  false,
                  2},
        BlockCase{
            "GluedBeyondOnePiece", {std::string(220, 't') + test::kStamp + kWho, kRule, "x"}, false, -1}),
    [](const testing::TestParamInfo<BlockCase>& param) { return std::string(param.param.name); });

// kStamp plus filler is 254 bytes, the piece that ends the first line; the next stamp and header
// then start a piece of their own. The expected position is log.size(), since the list would begin
// where the log ends.
TEST(LatestBlock, HeaderSplitAcrossPiecesIsALineOfItsOwn) {
  // The later pieces of a long line are lines of their own, so a header can hide inside one.
  std::string filler(254 - test::kStamp.size(), 'x');
  std::string log = test::kStamp + filler + test::kStamp + kWho + "\n" + test::kStamp + kRule + "\n";
  MemoryByteSource source(log);
  EXPECT_EQ(FindLatestBlock(source, false), (PlayerBlock{BlockKind::kWho, log.size()}));
  // One byte more shifts the header's stamp inside a piece, and no block is found.
  std::string shifted =
      test::kStamp + filler + "x" + test::kStamp + kWho + "\n" + test::kStamp + kRule + "\n";
  MemoryByteSource shiftedSource(shifted);
  EXPECT_EQ(FindLatestBlock(shiftedSource, false), std::nullopt);
}

TEST(LatestBlock, AgreesWithThePlainReadingOnRandomLogs) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    test::RandomLog random(seed);
    std::string log = random.Make(static_cast<int>(seed % 40));
    // first ranges 1..97, largest is first plus up to 499, and the last field is 0 or 300; each
    // log is searched through a mapped and a read-only source.
    SearchChunks chunks{1 + seed % 97, 1 + seed % 97 + seed % 500, seed % 2 == 0 ? 0u : 300u};
    for (bool channelLists : {false, true}) {
      std::optional<PlayerBlock> expected = PlainLatestBlock(log, channelLists);
      MemoryByteSource mapped(log);
      ASSERT_EQ(FindLatestBlock(mapped, channelLists, chunks), expected)
          << "seed " << seed << " channel lists " << channelLists;
      ReadingSource read(log);
      ASSERT_EQ(FindLatestBlock(read, channelLists, chunks), expected)
          << "seed " << seed << " channel lists " << channelLists << ", read";
    }
  }
}

// Large logs use the default chunk setting, so its own piece sizes are exercised as well.
TEST(LatestBlock, AgreesWithThePlainReadingOnLargeLogs) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    test::RandomLog random(seed);
    std::string log = random.Make(20000);
    for (bool channelLists : {false, true}) {
      MemoryByteSource source(log);
      ASSERT_EQ(FindLatestBlock(source, channelLists), PlainLatestBlock(log, channelLists))
          << "seed " << seed;
    }
  }
}

TEST(LatestBlock, ReadsTheFileAsItWasWhenOpened) {
  test::TempDir directory;
  std::string log = LogOf({kWho, kRule, "[60 Warlord] Abc (Human)"});
  directory.Write("log.txt", log);
  // The source is opened before the append; the later block written after opening must not be
  // found.
  std::optional<FileByteSource> source = FileByteSource::Open(directory / "log.txt");
  ASSERT_TRUE(source);
  {
    std::ofstream append(directory / "log.txt", std::ios::binary | std::ios::app);
    append << LogOf({kWho, kRule, "later"});
  }
  // PositionOfLine({kWho, kRule}, 2) is the offset just past the first two lines, where the first
  // list starts.
  EXPECT_EQ(FindLatestBlock(*source, false),
            (PlayerBlock{BlockKind::kWho, PositionOfLine({kWho, kRule}, 2)}));
}

TEST(LatestBlock, LogThatShrinksWhileReadIsSearchedAsItIsNow) {
  // Touching the pages of a mapped file past its new end faults; the search must carry on with what
  // the file still holds.
  test::TempDir directory;
  std::vector<std::string> texts = {kWho, kRule, "[60 Warlord] Abc (Human)", "There are 1 players"};
  std::string kept = LogOf(texts);
  // The 256 KiB filler places the second block far past the kept bytes, so it lies in the region
  // cut away by the resize.
  std::string log = kept + std::string(256 * 1024, 'x') + "\n" + LogOf({kWho, kRule, "[1 Bard] Def (Elf)"});
  directory.Write("log.txt", log);
  for (SearchChunks chunks :
       {SearchChunks{}, SearchChunks{512, 4096, 0}, SearchChunks{4096, 1 << 20, 4096}}) {
    // Rewritten each round because the previous round shrank the file.
    directory.Write("log.txt", log);
    std::optional<FileByteSource> source = FileByteSource::Open(directory / "log.txt");
    ASSERT_TRUE(source);
    std::filesystem::resize_file(directory / "log.txt", kept.size());
    EXPECT_EQ(FindLatestBlock(*source, true, chunks),
              (PlayerBlock{BlockKind::kWho, PositionOfLine(texts, 2)}));
  }
}

// Sparse logs: the holes read as NULs and are passed over without being read; what the search finds
// is what a reading of every byte finds.
TEST(LatestBlock, SparseLogsAgreeWithThePlainReading) {
  // Each empty part in shapes below extends the file by kHole bytes of zeros through resize_file
  // instead of writing them.
  constexpr std::uintmax_t kHole = 8 << 20;
  const std::string list = LogOf({"hello", kWho, kRule, "[60 Warlord] Abc (Human)", "There are 1 players"});
  const std::string chat = LogOf({"Abc says, 'hail'", "Def tells the guild, 'inc'"});
  const std::string laterList = LogOf({"chat", kWho, kRule, "[1 Bard] Def (Elf)"});
  const std::vector<std::vector<std::string>> shapes = {
      {list, "", chat, ""},       // a list at the start, then holes and chat
      {list, "", laterList, ""},  // the later list lies between two holes
      {chat, "", laterList},      // a header right after a hole, on a line that starts in it
      {list, ""},                 // nothing after the list but one hole
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    test::TempDir directory;
    const std::filesystem::path path = directory / "log.txt";
    // Creates the file empty, so file_size works before the first part.
    std::ofstream(path, std::ios::binary).flush();
    for (const std::string& part : shapes[i]) {
      if (part.empty()) {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) + kHole);
      } else {
        std::ofstream(path, std::ios::binary | std::ios::app) << part;
      }
    }
    // The bytes as read back, zeros of the holes included, are what PlainLatestBlock scans.
    const std::string bytes = directory.Read("log.txt");
    for (SearchChunks chunks : {SearchChunks{}, SearchChunks{4096, 1 << 20, 4096}}) {
      for (bool channelLists : {false, true}) {
        // Opened afresh for each search, since a source is used by one search only.
        std::optional<FileByteSource> source = FileByteSource::Open(path);
        ASSERT_TRUE(source);
        EXPECT_EQ(FindLatestBlock(*source, channelLists, chunks), PlainLatestBlock(bytes, channelLists))
            << "shape " << i;
      }
    }
  }
}

TEST(LatestBlock, DirectoryIsNotALogFile) {
  test::TempDir directory;
  // Open gives an empty optional both for a directory and for a path that does not exist.
  EXPECT_FALSE(FileByteSource::Open(directory.Path()));
  EXPECT_FALSE(FileByteSource::Open(directory / "missing.txt"));
}

}  // namespace
}  // namespace tarvo
