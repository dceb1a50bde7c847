#include <cstdint>
#include <cstring>

#include "app/fatal_error.h"
#include "app/memory.h"
#include "skin/carried_data.h"
#include "skin/kit_binding.h"
#include "skin/skin.h"
#include "skin/skin_hooks.h"
#include "skin/stack_checked_call.h"

namespace skin {
namespace {

const char kEmptyPassword[] = "";
const wchar_t kStackWrong[] =
    L"调用动态链接库“SkinKit.dll”的“SkinKit_AttachMemory”后发现栈不正确。";

std::uint32_t word(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// A private copy of the whole stored block, header included; empty for a
// number outside the catalogue.
app::HeapBytes copyOfCatalogEntry(std::int32_t number) {
  const std::uint8_t* block = skinCatalogBlock(number);
  if (!block) return nullptr;
  ByteBlockView entry{};
  skinCatalogEntry(number, entry);
  const std::size_t blockSize = kByteBlockHeaderSize + std::size_t{entry.size};
  app::HeapBytes copy = app::allocateBytes(blockSize);
  std::memcpy(copy.get(), block, blockSize);
  return copy;
}

}  // namespace

void applyEmbeddedSkin(std::int32_t number) {
  const std::uint32_t writeError = ensureSkinKitFile();
  const void* attachMemory = skinKitAttachMemory(writeError);

  app::HeapBytes copy = copyOfCatalogEntry(number);
  std::uint32_t size = 0;
  if (copy) std::memcpy(&size, copy.get() + 4, sizeof size);
  const std::uint8_t* skinBytes = copy ? copy.get() + kByteBlockHeaderSize : nullptr;

  const std::uint32_t arguments[6] = {word(skinBytes), size, word(kEmptyPassword), 0, 0, 0};
  std::uint32_t ignored = 0;
  const bool balanced = pinefort_callStdcall6Checked(attachMemory, arguments, &ignored) != 0;
  copy.reset();  // the kit has taken what it needs
  if (!balanced) app::reportFatalError(6, kStackWrong);
}

void onMainWindowCreated() { applyEmbeddedSkin(startupSkinNumber); }

}  // namespace skin
