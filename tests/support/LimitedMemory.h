// Runs a piece of work in a child process whose address space is limited to a little more than it
// already uses: for memory that must stay bounded by the input, never by a product of it. Linux only.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace tarvo::test {

inline std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The child's exit status: 0 when `work` returned true within `headroom` bytes more than the child
// began with, 1 when it returned false, 2 when memory ran out (a thrown bad_alloc), -1 when it died.
inline int WithinLimitedMemory(std::size_t headroom, const std::function<bool()>& work) {
  pid_t child = ::fork();
  if (child == 0) {
    const rlim_t bytes = AddressSpaceInUse() + headroom;
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(90);
    try {
      ::_exit(work() ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tarvo::test
