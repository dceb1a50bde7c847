#include "browser/rendering_memory.h"

#include <cstddef>

namespace browser {
namespace {

bool isVersion(const std::string& text) {
  if (text.empty() || text.size() > 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  return text.front() != '.' && text.back() != '.';
}

}  // namespace

bool parseRenderingMemory(const std::string& text, RenderingMemory& out) {
  if (text.size() > kRenderingMemoryLimit) return false;
  const std::string head = "format=1\ncompositing=off\nwebkitgtk=";
  if (text.compare(0, head.size(), head) != 0) return false;
  std::string version = text.substr(head.size());
  if (version.empty() || version.back() != '\n') return false;
  version.pop_back();
  if (!isVersion(version)) return false;
  out.engineVersion = version;
  return true;
}

std::string formatRenderingMemory(const RenderingMemory& memory) {
  return "format=1\ncompositing=off\nwebkitgtk=" + memory.engineVersion + "\n";
}

bool rememberedFailureApplies(const RenderingMemory& memory, const std::string& engineVersion) {
  return memory.engineVersion == engineVersion;
}

}  // namespace browser
