// The text of the run-time error box: a fixed opening, the code when it is not
// 0, the message when there is one.
#pragma once

#include <cstdint>
#include <string>

namespace app {

inline std::wstring fatalErrorText(std::uint32_t code, const std::wstring& message) {
  std::wstring text = L"\u8fd0\u884c\u65f6\u9519\u8bef";  // "运行时错误"
  if (code != 0) text += L" (" + std::to_wstring(code) + L")";
  if (!message.empty()) text += L"\uff1a\n" + message;    // "："
  return text;
}

}  // namespace app
