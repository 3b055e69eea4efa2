// The program's one fatal exit: shows the message of the code and ends the process with status 1,
// saving nothing.
#pragma once

#include "grouping/FatalStop.h"

namespace tarvo {

enum FatalCode { kFatalAnomaly = 0, kFatalMemory = 1, kFatalEnvironment = 2 };

[[noreturn]] void FatalError(int code);

// The grouping engine's internal error ends the program through FatalError.
class ProgramFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { FatalError(kFatalAnomaly); }
};

}  // namespace tarvo
