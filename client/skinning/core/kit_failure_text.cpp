/*
 * Builds the fatal message from a fixed first sentence plus one line for each system call that
 * failed. A reason with code 0 adds no line, so a failed load alone gives two lines.
 */
#include "skinning/kit_failure_text.h"

#include "base/decimal_text.h"

namespace skinning {
namespace {

const wchar_t kLibraryName[] = L"SkinKit.dll";

// The system's texts end in a line break and may hold "%1" for the file.
std::wstring tidied(std::wstring text) {
  const std::wstring name = kLibraryName;
  // The search resumes behind the inserted name, so replaced text is not scanned again.
  for (std::size_t at = text.find(L"%1"); at != std::wstring::npos; at = text.find(L"%1", at + name.size()))
    text.replace(at, 2, name);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return text;
}

std::wstring reasonLine(const wchar_t* what, const SystemReason& reason) {
  const std::wstring text = tidied(reason.text);
  std::wstring line = L"\n";
  line += what;
  line += L"：";
  // The brackets appear only around a code that follows a text; code 5 without one gives just
  // "错误代码 5" after the colon.
  if (!text.empty()) line += text + L"（";
  line += L"错误代码 " + base::decimalText(reason.code);
  if (!text.empty()) line += L"）";
  return line;
}

}  // namespace

std::wstring kitFailureMessage(const SystemReason& load, const SystemReason& write) {
  std::wstring message = L"找不到动态链接库“SkinKit.dll”或其中的入口“SkinKit_AttachMemory”。";
  if (load.code != 0) message += reasonLine(L"载入失败", load);
  if (write.code != 0) message += reasonLine(L"写入失败", write);
  return message;
}

}  // namespace skinning
