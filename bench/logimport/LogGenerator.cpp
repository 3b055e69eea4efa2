// tarvo_log_generator: writes a synthetic chat log of a chosen size, for trying the import by hand.
//   tarvo_log_generator MEBIBYTES PATH [--no-lists]
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "SyntheticLog.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MEBIBYTES PATH [--no-lists]\n", argv[0]);
    return 2;
  }
  tarvo::bench::SyntheticLogShape shape;
  shape.bytes = std::strtoull(argv[1], nullptr, 10) << 20;
  if (argc > 3 && std::string_view(argv[3]) == "--no-lists") shape.whoResults = shape.channelLists = 0;
  if (!tarvo::bench::WriteSyntheticLog(argv[2], shape)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
