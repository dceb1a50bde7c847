#include "system_error_text.h"

namespace skinning::win32 {

SystemReason systemReason(DWORD code) {
  SystemReason reason;
  reason.code = code;
  if (code == 0) return reason;
  wchar_t text[512];
  // Inserts are left as they are: the message is shown, never formatted again.
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text / sizeof text[0], nullptr);
  reason.text.assign(text, length);
  return reason;
}

}  // namespace skinning::win32
