// The clock seed of the grouping run.
#include "grouping/Random.h"

#include <chrono>

namespace tarvo {

std::uint32_t ClockSeed::Seed() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch).count();
  const auto millis = duration_cast<milliseconds>(sinceEpoch).count() % 1000;
  return static_cast<std::uint32_t>(seconds + millis);
}

}  // namespace tarvo
