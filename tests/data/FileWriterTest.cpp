// Writing a data file whole: a failure at any step leaves the old file and nothing else behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/FileWriter.h"
#include "data/PathText.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using test::TempDir;

std::size_t EntryCount(const std::filesystem::path& directory) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
  return count;
}

class FailingWriteStep : public testing::TestWithParam<WriteStep> {};

TEST_P(FailingWriteStep, LeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  dir.Write("tarvo.txt", "old roster\r\n");
  InjectedWriteFault fault({GetParam(), ""});
  EXPECT_FALSE(WriteFileAtomically(dir / "tarvo.txt", "new roster\r\n"));
  EXPECT_EQ(dir.Read("tarvo.txt"), "old roster\r\n");
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingWriteStep,
                         testing::Values(WriteStep::kCreate, WriteStep::kWrite, WriteStep::kFlush,
                                         WriteStep::kSync, WriteStep::kRename));

TEST(FileWriter, ReplacesTheFileWhole) {
  TempDir dir;
  dir.Write("eqdef.txt", std::string(10000, 'x'));
  ASSERT_TRUE(WriteFileAtomically(dir / "eqdef.txt", "short\r\n"));
  EXPECT_EQ(dir.Read("eqdef.txt"), "short\r\n");
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

// A file handed over a piece at a time is the pieces in order; a content that stops on its own (it could
// not be made) leaves the old file.
TEST(FileWriter, WritesContentHandedOverInPieces) {
  TempDir dir;
  dir.Write("attendance.csv", "old\r\n");
  auto pieces = [](bool finish) {
    return [finish](const FileContentWrite& write) {
      return write("Name,30d\r\n") && write("") && write("Abc,100\r\n") && finish;
    };
  };
  EXPECT_FALSE(WriteFileAtomically(dir / "attendance.csv", pieces(false)));
  EXPECT_EQ(dir.Read("attendance.csv"), "old\r\n");
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  ASSERT_TRUE(WriteFileAtomically(dir / "attendance.csv", pieces(true)));
  EXPECT_EQ(dir.Read("attendance.csv"), "Name,30d\r\nAbc,100\r\n");
}

// A Windows user name in Japanese puts the data directory under such a folder; so can a rule's name.
TEST(FileWriter, WritesInAFolderAndUnderANameInJapanese) {
  TempDir dir;
  const std::filesystem::path folder = dir.Path() / PathFromUtf8("ギルド用ツール");
  std::filesystem::create_directory(folder);
  for (const std::filesystem::path& file : {folder / "tarvo.txt", folder / PathFromUtf8("レイド.txt")}) {
    ASSERT_TRUE(WriteFileAtomically(file, "WAR\tAa:60,1\r\n")) << PathToUtf8(file);
    EXPECT_EQ(TempDir::ReadFile(file), "WAR\tAa:60,1\r\n");
  }
  EXPECT_EQ(EntryCount(folder), 2u) << "no temporary file left behind";
  EXPECT_EQ(PathToUtf8(folder.filename()), "ギルド用ツール");
}

TEST(FileWriter, AFaultForAnotherFileDoesNotApply) {
  TempDir dir;
  InjectedWriteFault fault({WriteStep::kWrite, "tarvo.txt"});
  EXPECT_TRUE(WriteFileAtomically(dir / "eqdef.txt", "a"));
  EXPECT_FALSE(WriteFileAtomically(dir / "tarvo.txt", "a"));
}

TEST(FileWriter, FailsInAMissingOrReadOnlyDirectory) {
  TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "tarvo.txt", "a"));
#ifdef _WIN32
  GTEST_SKIP() << "a folder's read-only flag does not keep Windows from creating files in it";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
#endif
  dir.Write("tarvo.txt", "old");
  std::filesystem::permissions(dir.Path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteFileAtomically(dir / "tarvo.txt", "new"));
  EXPECT_EQ(dir.Read("tarvo.txt"), "old");
}

TEST(PlainFileName, RefusesAnythingThatLeavesTheDataDirectory) {
  for (const char* name : {"", ".", "..", "a/b", "../x", "/etc/passwd", "a\\b", "\x81"}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  }
  // 0x5C as the trail byte of a double-byte character is no separator.
  EXPECT_TRUE(IsPlainFileName("\x83\x5C.txt"));
  EXPECT_TRUE(IsPlainFileName("eqrule1.txt"));
  EXPECT_TRUE(IsPlainFileName("..txt"));
}

}  // namespace
}  // namespace tarvo
