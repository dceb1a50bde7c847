#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "carried_data.h"
#include "kit_binding.h"
#include "skinning/win32/skin.h"
#include "stack_checked_call.h"

namespace skinning::win32 {
namespace {

const char kEmptyPassword[] = "";
const wchar_t kStackWrong[] = L"调用动态链接库“SkinKit.dll”的“SkinKit_AttachMemory”后发现栈不正确。";

std::uint32_t word(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

}  // namespace

SkinFailure applyEmbeddedSkin(std::int32_t number, const std::wstring& programDirectory) {
  const std::uint32_t writeError = ensureSkinKitFile(programDirectory);
  SkinFailure failure;
  const void* attachMemory = skinKitAttachMemory(programDirectory, writeError, failure);
  if (failure) return failure;

  // A private copy of the whole stored block, header included; none for a
  // number outside the catalogue.
  std::unique_ptr<std::uint8_t[]> copy;
  std::uint32_t size = 0;
  if (const std::uint8_t* block = skinCatalogBlock(number)) {
    ByteBlockView entry{};
    skinCatalogEntry(number, entry);
    const std::size_t blockSize = kByteBlockHeaderSize + std::size_t{entry.size};
    copy.reset(new (std::nothrow) std::uint8_t[blockSize]);
    if (!copy) {
      failure.kind = SkinFailure::Kind::OutOfMemory;
      failure.bytesRequested = blockSize;
      return failure;
    }
    std::memcpy(copy.get(), block, blockSize);
    size = entry.size;
  }
  const std::uint8_t* skinBytes = copy ? copy.get() + kByteBlockHeaderSize : nullptr;

  const std::uint32_t arguments[6] = {word(skinBytes), size, word(kEmptyPassword), 0, 0, 0};
  std::uint32_t ignored = 0;
  const bool balanced = pinefort_callStdcall6Checked(attachMemory, arguments, &ignored) != 0;
  copy.reset();  // the kit has taken what it needs
  if (!balanced) {
    failure.kind = SkinFailure::Kind::StackUnbalanced;
    failure.code = kFatalCodeStackUnbalanced;
    failure.message = kStackWrong;
  }
  return failure;
}

}  // namespace skinning::win32
