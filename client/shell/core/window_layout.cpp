#include "shell/window_layout.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace shell {
namespace {

constexpr char kMagic[4] = {'P', 'F', 'L', 'Y'};
constexpr std::uint32_t kVersion = 1;

class LayoutReader {
 public:
  LayoutReader(const void* data, std::size_t size) : in_(data, size) {}

  LayoutError read(WindowLayout& w) {
    const std::uint8_t* magic;
    if (!in_.readBytes(4, magic)) return LayoutError::Truncated;
    for (int i = 0; i < 4; ++i)
      if (magic[i] != static_cast<std::uint8_t>(kMagic[i])) return LayoutError::BadMagic;
    std::uint32_t version;
    if (!in_.readU32(version)) return LayoutError::Truncated;
    if (version != kVersion) return LayoutError::UnsupportedVersion;

    if (!text(w.name) || !text(w.title) || !i32(w.width) || !i32(w.height) || !u32(w.style) || !u32(w.exStyle) ||
        !i32(w.iconId))
      return error_;

    std::uint32_t count;
    if (!counted(count, kMaxLayoutControls)) return error_;
    w.controls.resize(count);
    for (ControlLayout& c : w.controls)
      if (!control(c)) return error_;

    if (!counted(count, kMaxLayoutBindings)) return error_;
    w.bindings.resize(count);
    for (EventBinding& b : w.bindings)
      if (!text(b.object) || !text(b.event) || !text(b.handler)) return error_;

    return in_.atEnd() ? LayoutError::None : LayoutError::Corrupt;
  }

 private:
  bool control(ControlLayout& c) {
    std::uint32_t kind;
    if (!u32(kind)) return false;
    if (kind != static_cast<std::uint32_t>(ControlKind::Button) &&
        kind != static_cast<std::uint32_t>(ControlKind::BrowserPane))
      return fail(LayoutError::Corrupt);
    c.kind = static_cast<ControlKind>(kind);
    std::uint32_t settingsSize;
    return text(c.name) && i32(c.id) && i32(c.left) && i32(c.top) && i32(c.width) && i32(c.height) && u32(c.style) &&
           u32(c.visible) && i32(c.focusOrder) && text(c.caption) && text(c.font.face) && i32(c.font.height) &&
           i32(c.font.weight) && u8(c.font.italic) && u8(c.font.charset) && counted(settingsSize, kMaxSettingsBlock) &&
           bytes(settingsSize, c.settings);
  }

  bool fail(LayoutError e) {
    error_ = e;
    return false;
  }
  bool u8(std::uint8_t& v) { return in_.readU8(v) || fail(LayoutError::Truncated); }
  bool u32(std::uint32_t& v) { return in_.readU32(v) || fail(LayoutError::Truncated); }
  bool i32(std::int32_t& v) { return in_.readI32(v) || fail(LayoutError::Truncated); }
  // A 32-bit count or length, rejected past `limit` before anything is sized by it.
  bool counted(std::uint32_t& v, std::size_t limit) {
    if (!u32(v)) return false;
    if (v > limit) return fail(LayoutError::Corrupt);
    if (v > in_.remaining()) return fail(LayoutError::Truncated);
    return true;
  }
  bool text(std::string& s) {
    std::uint32_t n;
    return counted(n, kMaxLayoutText) && (in_.readString(n, s) || fail(LayoutError::Truncated));
  }
  bool bytes(std::uint32_t n, std::vector<std::uint8_t>& out) {
    const std::uint8_t* p;
    if (!in_.readBytes(n, p)) return fail(LayoutError::Truncated);
    out.assign(p, p + n);
    return true;
  }

  base::ByteReader in_;
  LayoutError error_ = LayoutError::Truncated;
};

}  // namespace

const char* describe(LayoutError error) {
  switch (error) {
    case LayoutError::None: return "ok";
    case LayoutError::Truncated: return "the layout data ends early";
    case LayoutError::BadMagic: return "not layout data";
    case LayoutError::UnsupportedVersion: return "unsupported layout version";
    case LayoutError::Corrupt: return "inconsistent layout data";
  }
  return "unknown";
}

LayoutError readLayout(const void* data, std::size_t size, WindowLayout& out) {
  WindowLayout parsed;
  LayoutError e = LayoutReader(data, size).read(parsed);
  if (e == LayoutError::None) out = std::move(parsed);
  return e;
}

std::vector<std::uint8_t> writeLayout(const WindowLayout& w) {
  base::ByteWriter out;
  out.bytes(kMagic, 4);
  out.u32(kVersion);
  out.counted(w.name);
  out.counted(w.title);
  out.i32(w.width);
  out.i32(w.height);
  out.u32(w.style);
  out.u32(w.exStyle);
  out.i32(w.iconId);
  out.u32(static_cast<std::uint32_t>(w.controls.size()));
  for (const ControlLayout& c : w.controls) {
    out.u32(static_cast<std::uint32_t>(c.kind));
    out.counted(c.name);
    out.i32(c.id);
    out.i32(c.left);
    out.i32(c.top);
    out.i32(c.width);
    out.i32(c.height);
    out.u32(c.style);
    out.u32(c.visible);
    out.i32(c.focusOrder);
    out.counted(c.caption);
    out.counted(c.font.face);
    out.i32(c.font.height);
    out.i32(c.font.weight);
    out.u8(c.font.italic);
    out.u8(c.font.charset);
    out.u32(static_cast<std::uint32_t>(c.settings.size()));
    out.bytes(c.settings);
  }
  out.u32(static_cast<std::uint32_t>(w.bindings.size()));
  for (const EventBinding& b : w.bindings) {
    out.counted(b.object);
    out.counted(b.event);
    out.counted(b.handler);
  }
  return out.take();
}

}  // namespace shell
