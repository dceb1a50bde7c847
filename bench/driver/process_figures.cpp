#include "process_figures.h"

#include <psapi.h>
#include <winternl.h>

#include <vector>

#include "unix_process.h"

namespace bench {
namespace {

// One entry of Wine's per-process GDI handle table (its layout in Wine 8):
// an object pointer, the owner word, the generation, the type byte.
#pragma pack(push, 1)
struct WineGdiEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(WineGdiEntry) == 24, "Wine's GDI handle entry is 24 bytes");
constexpr std::size_t kWineGdiEntries = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0x94;  // PEB.GdiSharedHandleTable, 32-bit layout

bool underWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

const char* pebOf(HANDLE process) {
  using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<QueryProcess>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(process, ProcessBasicInformation, &info, sizeof(info), nullptr) != 0) return nullptr;
  return reinterpret_cast<const char*>(info.PebBaseAddress);
}

long gdiObjectsInWineTable(HANDLE process) {
  const char* peb = pebOf(process);
  const void* table = nullptr;
  SIZE_T got = 0;
  if (!peb || !::ReadProcessMemory(process, peb + kPebGdiTableOffset, &table, sizeof(table), &got) || !table)
    return -1;
  std::vector<WineGdiEntry> entries(kWineGdiEntries);
  if (!::ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(WineGdiEntry), &got) ||
      got != entries.size() * sizeof(WineGdiEntry))
    return -1;
  long inUse = 0;
  for (const WineGdiEntry& entry : entries)
    if (entry.type != 0) ++inUse;
  return inUse;
}

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK countChild(HWND, LPARAM context) {
  ++reinterpret_cast<WindowCount*>(context)->count;
  return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM context) {
  auto* counted = reinterpret_cast<WindowCount*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != counted->processId) return TRUE;
  ++counted->count;
  ::EnumChildWindows(window, countChild, context);
  return TRUE;
}

long windowsOf(HANDLE process) {
  WindowCount counted{::GetProcessId(process), 0};
  ::EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&counted));
  return counted.count;
}

double milliseconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;
}

}  // namespace

Amount privateKiB(HANDLE process, const std::wstring& exe) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  Amount amount;
  // Wine answers for another process with zeros.
  if (underWine()) {
    if (const long pid = unixProcessOf(exe)) return {anonymousResidentKiB(pid), true};
  }
  if (::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters)))
    amount.value = static_cast<double>(counters.PrivateUsage) / 1024.0;
  return amount;
}

GuiObjects guiObjects(HANDLE process) {
  GuiObjects objects;
  objects.gdi = static_cast<long>(::GetGuiResources(process, GR_GDIOBJECTS));
  objects.user = static_cast<long>(::GetGuiResources(process, GR_USEROBJECTS));
  if (objects.gdi == 0 && underWine()) {
    objects.gdi = gdiObjectsInWineTable(process);
    objects.gdiFromHandleTable = true;
  }
  if (objects.user == 0 && underWine()) {
    objects.user = windowsOf(process);
    objects.userAreWindows = true;
  }
  return objects;
}

Amount cpuMilliseconds(HANDLE process, const std::wstring& exe) {
  // Wine does not count another process's CPU time.
  if (underWine()) {
    if (const long pid = unixProcessOf(exe)) return {unixCpuMilliseconds(pid), true};
  }
  FILETIME created, ended, kernel, user;
  Amount amount;
  if (::GetProcessTimes(process, &created, &ended, &kernel, &user))
    amount.value = milliseconds(kernel) + milliseconds(user);
  return amount;
}

}  // namespace bench
