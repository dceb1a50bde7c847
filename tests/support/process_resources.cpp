#include "support/process_resources.h"

namespace harness {

std::vector<std::uint8_t> readFileBytes(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(::GetFileSize(file, nullptr));
  DWORD got = 0;
  if (!bytes.empty()) ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  bytes.resize(got);
  ::CloseHandle(file);
  return bytes;
}

long gdiObjectsInUse(bool* countedFromFreeSlots) {
  if (const DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<long>(n);
  if (countedFromFreeSlots) *countedFromFreeSlots = true;
  constexpr long kProbeLimit = 70000;
  std::vector<HPEN> pens;
  pens.reserve(kProbeLimit);
  while (static_cast<long>(pens.size()) < kProbeLimit) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    if (!pen) break;
    pens.push_back(pen);
  }
  for (HPEN pen : pens) ::DeleteObject(pen);
  return kProbeLimit - static_cast<long>(pens.size());
}

}  // namespace harness
