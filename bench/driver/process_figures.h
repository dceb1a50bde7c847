// What a running process holds, read from outside: private memory, GDI and
// USER objects, CPU time. Where Wine leaves the Win32 answer empty the figure
// comes from elsewhere, and says so: GDI objects from the process's own GDI
// handle table, USER objects as its windows, memory and CPU time from its
// Linux process.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace bench {

struct GuiObjects {
  long gdi = -1;   // -1: could not be read
  long user = -1;
  bool gdiFromHandleTable = false;  // counted in Wine's table, not by the system call
  bool userAreWindows = false;      // top-level and child windows only
};

struct Amount {
  double value = -1;       // -1: could not be read
  bool fromLinux = false;  // read from the Linux process, not through Win32
};

// `exe` is the program's path, to find its Linux process under Wine.
Amount privateKiB(HANDLE process, const std::wstring& exe);  // PrivateUsage, or RssAnon under Wine
Amount cpuMilliseconds(HANDLE process, const std::wstring& exe);  // user + kernel
GuiObjects guiObjects(HANDLE process);

}  // namespace bench
