#include "unix_process.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

constexpr double kTicksPerSecond = 100;  // USER_HZ on Linux

std::string readWhole(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) text.append(buffer, got);
  ::CloseHandle(file);
  return text;
}

std::wstring procFile(long pid, const wchar_t* name) {
  return L"Z:\\proc\\" + std::to_wstring(pid) + L"\\" + name;
}

}  // namespace

long unixProcessOf(const std::wstring& exe) {
  std::string wanted;
  for (wchar_t c : exe) wanted += static_cast<char>(c);  // the temporary paths are ASCII
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  long match = 0;
  do {
    wchar_t* end = nullptr;
    const long pid = std::wcstol(found.cFileName, &end, 10);
    if (pid <= 0 || *end) continue;
    const std::string commandLine = readWhole(procFile(pid, L"cmdline"));
    if (_stricmp(commandLine.c_str(), wanted.c_str()) == 0) match = pid;  // argv[0] ends at the first NUL
  } while (!match && ::FindNextFileW(search, &found));
  ::FindClose(search);
  return match;
}

bool hasMapped(long unixPid, const char* fileName) {
  return readWhole(procFile(unixPid, L"maps")).find(fileName) != std::string::npos;
}

double anonymousResidentKiB(long unixPid) {
  const std::string status = readWhole(procFile(unixPid, L"status"));
  const std::size_t at = status.find("RssAnon:");
  if (at == std::string::npos) return -1;
  return std::strtod(status.c_str() + at + std::strlen("RssAnon:"), nullptr);
}

double unixCpuMilliseconds(long unixPid) {
  const std::string stat = readWhole(procFile(unixPid, L"stat"));
  // Fields after the command name in parentheses; utime and stime are the
  // 14th and 15th fields of the whole line.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  unsigned long long utime = 0, stime = 0;
  if (std::sscanf(stat.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                  &stime) != 2)
    return -1;
  return static_cast<double>(utime + stime) * 1000.0 / kTicksPerSecond;
}

}  // namespace bench
