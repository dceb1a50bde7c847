// The text of the run-time error box: a fixed opening, the code when it is not
// 0, the message when there is one.
#pragma once

#include <cstdint>
#include <string>

#include "base/decimal_text.h"

namespace shell {

constexpr wchar_t kFatalOpening[] = L"\u8fd0\u884c\u65f6\u9519\u8bef";  // "运行时错误"
constexpr wchar_t kFatalMessageSeparator[] = L"\uff1a\n";               // "："

inline std::wstring fatalErrorText(std::uint32_t code, const std::wstring& message) {
  std::wstring text = kFatalOpening;
  if (code != 0) text += L" (" + base::decimalText(code) + L")";
  if (!message.empty()) text += kFatalMessageSeparator + message;
  return text;
}

}  // namespace shell
