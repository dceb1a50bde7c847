// Under Wine, a program's own Linux process, read through Wine's Z: drive:
// /proc/<pid>/status and /proc/<pid>/stat. Wine does not report private
// memory or CPU time of another process through the Win32 calls.
#pragma once

#include <string>

namespace bench {

// The Linux process whose command line is the program's Windows path, as
// Wine sets it; 0 when none is found.
long unixProcessOf(const std::wstring& exe);
// Resident anonymous memory (RssAnon), in KiB; -1 when unreadable.
double anonymousResidentKiB(long unixPid);
// True when the process has a file mapped whose path contains `fileName`.
bool hasMapped(long unixPid, const char* fileName);
// User plus system time of all threads, in ms (at 100 ticks per second); -1 when unreadable.
double unixCpuMilliseconds(long unixPid);

}  // namespace bench
