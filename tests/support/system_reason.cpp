#include "support/system_reason.h"

namespace harness {

std::wstring systemReason(DWORD code) {
  wchar_t buffer[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      buffer, 512, nullptr);
  std::wstring text(buffer, length);
  for (std::size_t at = text.find(L"%1"); at != std::wstring::npos; at = text.find(L"%1"))
    text.replace(at, 2, L"SkinKit.dll");
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  const std::wstring number = L"错误代码 " + std::to_wstring(code);
  return text.empty() ? number : text + L"（" + number + L"）";
}

DWORD loadError(const std::wstring& path) {
  DWORD oldMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD error = module ? 0 : GetLastError();
  if (module) FreeLibrary(module);
  SetThreadErrorMode(oldMode, nullptr);
  return error;
}

DWORD createError(const std::wstring& folder) {
  const std::wstring path = folder + L"\\write-probe.tmp";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return 0;
}

}  // namespace harness
