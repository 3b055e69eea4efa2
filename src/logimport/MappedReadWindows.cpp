// On Windows no log is ever mapped (ByteSourceWindows.cpp), so a read of mapped memory cannot fault.
#include "logimport/MappedRead.h"

namespace tarvo {

bool GuardedMappedRead(void (*read)(void* context), void* context) {
  read(context);
  return true;
}

}  // namespace tarvo
