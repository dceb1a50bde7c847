// Calls a library entry that takes six 32-bit arguments and should remove
// them itself (stdcall), and tells whether it did.
#pragma once

#include <cstdint>

extern "C" {

// Pushes args[5] .. args[0] (so args[0] is the first argument), calls `entry`
// and stores its result. Returns 1 when the stack pointer after the call is
// exactly what it was before the arguments were pushed, 0 otherwise; in both
// cases the caller's stack pointer is restored.
int pinefort_callStdcall6Checked(const void* entry, const std::uint32_t* args, std::uint32_t* result);
}
