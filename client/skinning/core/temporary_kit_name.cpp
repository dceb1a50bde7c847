/*
 * Writes and recognises temporary file names, with one set of constants serving both directions so
 * that they stay in step. Parsing is strict because its caller deletes the files whose names it
 * accepts, so a near match has to fail.
 */
#include "skinning/temporary_kit_name.h"

#include "base/decimal_text.h"

namespace skinning {
namespace {

const wchar_t kHead[] = L"SkinKit.dll.";
const wchar_t kTail[] = L".tmp";
// Less one for the terminating null: the head counts 12 characters, the tail 4.
constexpr std::size_t kHeadLength = sizeof kHead / sizeof kHead[0] - 1;
constexpr std::size_t kTailLength = sizeof kTail / sizeof kTail[0] - 1;
constexpr std::size_t kUniqueDigits = 8;
const wchar_t kHexDigits[] = L"0123456789abcdef";

bool isDecimal(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isLowerHex(wchar_t c) { return isDecimal(c) || (c >= L'a' && c <= L'f'); }

// A process id as the writer spells it: decimal, no sign, no leading zero,
// never 0 (no process has it), at most 32 bits.
bool parseProcessId(const std::wstring& text, std::uint32_t& id) {
  // Ten digits are enough for 4294967295, and they keep the 64-bit sum below from overflowing
  // before the range check.
  if (text.empty() || text.size() > 10 || text[0] == L'0') return false;
  std::uint64_t value = 0;
  for (wchar_t c : text) {
    if (!isDecimal(c)) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  if (value > 0xFFFFFFFFu) return false;
  id = static_cast<std::uint32_t>(value);
  return true;
}

bool isUniquePart(const std::wstring& text) {
  if (text.size() != kUniqueDigits) return false;
  for (wchar_t c : text) {
    if (!isLowerHex(c)) return false;
  }
  return true;
}

}  // namespace

const wchar_t kTemporaryKitWildcard[] = L"SkinKit.dll.*.tmp";

std::wstring temporaryKitName(std::uint32_t writerProcessId, std::uint32_t unique) {
  std::wstring hex(kUniqueDigits, L'0');
  // Fills from the right, one hex digit for each four bits, so 0x1A2B becomes "00001a2b".
  for (std::size_t i = kUniqueDigits; i-- > 0; unique >>= 4) hex[i] = kHexDigits[unique & 0xF];
  return kHead + base::decimalText(writerProcessId) + L"." + hex + kTail;
}

bool parseTemporaryKitName(const std::wstring& name, std::uint32_t& writerProcessId) {
  // At least one character must stand between head and tail, which also keeps the two from
  // overlapping in a short name.
  if (name.size() <= kHeadLength + kTailLength) return false;
  if (name.compare(0, kHeadLength, kHead) != 0) return false;
  if (name.compare(name.size() - kTailLength, kTailLength, kTail) != 0) return false;
  const std::wstring middle = name.substr(kHeadLength, name.size() - kHeadLength - kTailLength);
  const std::size_t dot = middle.find(L'.');
  if (dot == std::wstring::npos) return parseProcessId(middle, writerProcessId);
  // "42.00001a2b" splits at its first dot; a second dot falls into the hex part and fails there.
  // The id is written only when both parts hold.
  return isUniquePart(middle.substr(dot + 1)) && parseProcessId(middle.substr(0, dot), writerProcessId);
}

}  // namespace skinning
