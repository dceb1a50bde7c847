#include "browser/download_names.h"

namespace browser {
namespace {

constexpr std::size_t kMaxNameBytes = 200;
const char kFallbackName[] = "\u4e0b\u8f7d";  // 下载

// Cuts `name` to at most `limit` bytes at a character boundary.
void cutAtCharacter(std::string& name, std::size_t limit) {
  if (name.size() <= limit) return;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u) --end;
  name.resize(end);
}

}  // namespace

std::string offeredFileName(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
  const std::size_t start = name.find_first_not_of(". ");
  name.erase(0, start == std::string::npos ? name.size() : start);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  cutAtCharacter(name, kMaxNameBytes);
  if (name.empty()) return kFallbackName;
  return name;
}

std::string temporaryDownloadPath(const std::string& destination,
                                  const std::function<bool(const std::string&)>& exists) {
  const std::size_t slash = destination.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = folder + "." + name;
    if (attempt > 0) candidate += "." + std::to_string(attempt);
    candidate += ".part";
    if (!exists(candidate)) return candidate;
  }
  return std::string();
}

}  // namespace browser
