// The outcome of a grouping run: the main groups, then the Solo area, six slots each.
#pragma once

#include <array>
#include <cstdint>

#include "text/FixedText.h"

namespace tarvo {

inline constexpr int kResultGroupStorage = 2 * 50;

struct ResultSlot {
  FixedText<64> label;  // empty: the slot is vacant
  std::int16_t memberIndex = -1;
  std::int16_t classIndex = -1;
};

struct ResultGroup {
  std::int32_t memberCount = 0;
  std::uint8_t full = 0;
  std::uint8_t levelGap = 0;  // main groups only
  std::array<ResultSlot, 6> slots;
};

// Groups 0 .. groupCapacity - 1 are the main groups, groupCapacity .. 2 * groupCapacity - 1 the Solo area.
struct GroupingResult {
  std::int32_t activeGroupCount = 0;
  std::int32_t fullGroupCount = 0;
  std::int32_t remainder = 0;
  std::array<ResultGroup, kResultGroupStorage> groups;
};

}  // namespace tarvo
