// The names under which the kit library is written before it is moved into
// place: "SkinKit.dll.<writer's process id>.<8 hex digits>.tmp". The process
// id tells a later start whether the writer may still be at work; the hex
// part keeps two writers with the same id (ids repeat) from colliding.
#pragma once

#include <cstdint>
#include <string>

namespace skinning {

// What a folder listing is filtered with before each name is parsed.
extern const wchar_t kTemporaryKitWildcard[];  // L"SkinKit.dll.*.tmp"

std::wstring temporaryKitName(std::uint32_t writerProcessId, std::uint32_t unique);

// True when `name` is exactly of the temporary pattern, also in its older
// form without the hex part ("SkinKit.dll.<id>.tmp"); `writerProcessId` then
// holds the id. Anything else, however close, is not ours.
bool parseTemporaryKitName(const std::wstring& name, std::uint32_t& writerProcessId);

}  // namespace skinning
