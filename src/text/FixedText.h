// A text held in a fixed-size field: at most N - 1 bytes, kept as the exact bytes given.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kMaxBytes = N - 1;

  FixedText() = default;

  // Refuses (and keeps the old value) when the text does not fit the field.
  bool Assign(std::string_view text) {
    if (text.size() > kMaxBytes) return false;
    text.copy(bytes_.data(), text.size());
    size_ = static_cast<unsigned short>(text.size());
    return true;
  }

  std::string_view View() const { return {bytes_.data(), size_}; }
  std::string Str() const { return std::string(View()); }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.View() == b.View(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }

 private:
  std::array<char, kMaxBytes> bytes_{};
  unsigned short size_ = 0;
};

}  // namespace tarvo
