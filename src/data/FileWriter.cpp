// Writes a data file whole through a temporary file and a rename; the file calls themselves are the
// platform's part (FileWriterPlatform.h).
#include "data/FileWriter.h"
#include "data/PathText.h"

#include <algorithm>
#include <string>

#include "data/FileWriterPlatform.h"
#include "text/AsciiText.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

// A file is written through ".NAME.XXXXXX" beside it; mkstemp fills the six places with letters and
// digits.
constexpr std::size_t kTemporarySuffixBytes = 6;

// For example, "tarvo.txt" gives ".tarvo.txt.", and the temporary file becomes ".tarvo.txt."
// followed by six letters or digits.
std::string TemporaryPrefix(const std::string& fileName) {
  return "." + fileName + ".";
}

bool HasTemporarySuffix(std::string_view name) {
  // Checks only that the last six bytes are ASCII letters or digits, the kind of bytes mkstemp
  // puts there.
  if (name.size() < kTemporarySuffixBytes) return false;
  std::string_view suffix = name.substr(name.size() - kTemporarySuffixBytes);
  return std::all_of(suffix.begin(), suffix.end(), IsAsciiAlnum);
}

bool IsTemporaryName(std::string_view name) {
  // Nine bytes is the shortest form: a dot, at least one byte of name, a dot and six letters or
  // digits, as in ".a.Ab12Cd". This matches the temporary of any file, not only one of TARVO's
  // own.
  return name.size() >= 3 + kTemporarySuffixBytes && name.front() == '.' && HasTemporarySuffix(name) &&
         name[name.size() - kTemporarySuffixBytes - 1] == '.';
}

// Removes the temporaries of `fileName` that a killed save left behind.
void RemoveStaleTemporaries(const std::filesystem::path& directory, const std::string& fileName) {
  std::string prefix = TemporaryPrefix(fileName);
  std::error_code error;
  // Errors go into `error` instead of being thrown, so a directory that cannot be listed is simply
  // not cleaned.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::string name = PathToUtf8(entry.path().filename());
    // The exact length and prefix make sure only this file's temporaries are touched. Symbolic
    // links and entries that are not regular files are left alone.
    if (name.size() != prefix.size() + kTemporarySuffixBytes || !name.starts_with(prefix) ||
        !HasTemporarySuffix(name) || !entry.is_regular_file(error) || entry.is_symlink(error)) {
      continue;
    }
    // A temporary written since this process started is kept. A file whose time cannot be read is
    // skipped.
    if (entry.last_write_time(error) < ProcessStart() && !error) std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace

namespace {
// Holds the newest fault. Each fault keeps the one before it, and its destructor puts that one
// back.
InjectedWriteFault* injectedFault = nullptr;
}  // namespace

InjectedWriteFault::InjectedWriteFault(WriteFault fault)
    : fault_(std::move(fault)), previous_(injectedFault) {
  injectedFault = this;
}

InjectedWriteFault::~InjectedWriteFault() {
  injectedFault = previous_;
}

WriteStep InjectedStepFor(const std::filesystem::path& path) {
  // With no fault installed, no step fails.
  return injectedFault ? injectedFault->fault_.StepFor(path) : WriteStep::kNone;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  // The whole string is handed to the writer as a single piece.
  return WriteFileAtomically(path, [content](const FileContentWrite& write) { return write(content); });
}

bool WriteFileAtomically(const std::filesystem::path& path, const FileContent& content) {
  WriteStep failingStep = InjectedStepFor(path);
  std::filesystem::path directory = path.parent_path();
  // A bare file name has an empty parent. Using "." keeps the temporary beside the file, so the
  // rename stays within one directory.
  if (directory.empty()) directory = ".";
  std::string fileName = PathToUtf8(path.filename());
  RemoveStaleTemporaries(directory, fileName);
  std::string tempName = PathToUtf8(
      directory / PathFromUtf8(TemporaryPrefix(fileName) + std::string(kTemporarySuffixBytes, 'X')));
  // An injected create failure returns before any temporary exists, as a real mkstemp failure
  // would.
  if (failingStep == WriteStep::kCreate) return false;
  return WriteThroughTemporary(path, std::move(tempName), content, failingStep);
}

bool IsPlainFileName(std::string_view cp932Name) {
  std::optional<std::string> utf8 = Cp932ToUtf8(cp932Name);
  // A name that is not valid code page 932 fails the conversion and is refused. The separator
  // search runs on the UTF-8 text, so a second byte of 0x5C inside a double-byte character is not
  // mistaken for a backslash.
  if (!utf8 || utf8->empty() || *utf8 == "." || *utf8 == "..") return false;
  // The explicit length 3 keeps the NUL in the set; the literal alone would stop at it.
  return utf8->find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool IsOwnFileName(std::string_view cp932Name) {
  for (std::string_view own :
       {kClassFileName, kOptionsFileName, kCatalogueFileName, kMemberFileName, kOwnSettingsFileName,
        kLockFileName, kAttendanceFileName, kLayoutsFolderName}) {
    // Compared without regard to letter case, so "EQRULE.TXT" is caught as well as "eqrule.txt".
    if (EqualsIgnoringAsciiCase(cp932Name, own)) return true;
  }
  // Any name shaped like a temporary is also refused, whatever file it belongs to.
  return IsTemporaryName(cp932Name);
}

std::optional<std::filesystem::path> DataFilePath(const State& state, std::string_view cp932Name) {
  if (!IsPlainFileName(cp932Name)) return std::nullopt;
  // The conversion cannot come back empty here, because IsPlainFileName has just converted the
  // same name successfully.
  return state.dataDirectory / PathFromUtf8(*Cp932ToUtf8(cp932Name));
}

}  // namespace tarvo
