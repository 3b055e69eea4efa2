// A fresh directory under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace tarvo::test {

// Owns one directory for the life of a test. Copying is deleted so that only one object ever
// removes it.
class TempDir {
 public:
  TempDir() : path_(MakeUniqueDirectory()) {}
  // Owner permissions are added back first so that remove_all can enter and delete a top directory
  // a test has locked. Errors go into a discarded code instead of being thrown, so teardown never
  // fails.
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Binary mode writes the bytes exactly as given, so a roster's \r\n reaches the file unchanged
  // on every platform. An existing file of that name is truncated.
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(std::string_view name) const { return ReadFile(path_ / name); }
  bool Exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

  // Reads the whole file byte for byte. A missing file gives an empty string, because the failed
  // stream yields no characters.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  // As mkdtemp makes it (a new name, only the owner may enter), on every system.
  static std::filesystem::path MakeUniqueDirectory() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // This generator is shared by every TempDir and seeded once, so two fixtures in one run draw
    // different names.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = "tarvo-test-";
      for (int i = 0; i < 6; ++i) name += kLetters[pick(generator)];
      std::filesystem::path path = std::filesystem::temp_directory_path() / name;
      std::error_code error;
      // create_directory returns false both when the name already exists and on error, and either
      // way a new name is drawn. After 100 misses the path comes back empty.
      if (!std::filesystem::create_directory(path, error)) continue;
      // Without an options argument this replaces the mode, leaving the owner as the only one with
      // access.
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
      return path;
    }
    return {};
  }

  std::filesystem::path path_;
};

}  // namespace tarvo::test
