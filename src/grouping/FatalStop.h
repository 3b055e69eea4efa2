// How the grouping engine stops the program when its own bookkeeping contradicts itself. The engine
// lives below the program, so the caller decides what stopping means: the program takes its fatal
// exit, the command-line tool prints the message and exits.
#pragma once

namespace tarvo {

class FatalStop {
 public:
  virtual ~FatalStop() = default;
  // Never returns to the engine.
  [[noreturn]] virtual void InternalError() = 0;
};

}  // namespace tarvo
