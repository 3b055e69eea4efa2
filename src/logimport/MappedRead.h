// Reading a log through a memory mapping. If something truncates the file while it is mapped, touching
// the vanished pages raises SIGBUS; reads of mapped memory run under a guard that turns that into a
// failed read, so the caller can fall back to ordinary reads (MappedReadPosix.cpp). Windows maps no
// log, and its guard only runs the read (MappedReadWindows.cpp).
#pragma once

namespace tarvo {

// Runs `read(context)` and returns false when it touched a mapped page the file no longer has.
// `read` must be plain code over memory: no allocation and no objects with destructors, because a
// fault leaves it without unwinding.
bool GuardedMappedRead(void (*read)(void* context), void* context);

}  // namespace tarvo
