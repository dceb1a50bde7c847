#include "browser/pane_settings.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace browser {

SettingsError loadPaneSettings(const std::uint8_t* data, std::size_t size, PaneSettings& out) {
  base::ByteReader reader(data, size);

  std::uint32_t version;
  if (!reader.readU32(version)) return SettingsError::EndsEarly;
  if (version > kPaneSettingsVersion) return SettingsError::UnsupportedVersion;

  // Fill a copy so that a failure part-way leaves `out` untouched.
  PaneSettings loaded = out;
  std::int32_t addressLength;
  if (!reader.readI32(loaded.textSize) || !reader.readI32(loaded.offline) || !reader.readI32(loaded.silent) ||
      !reader.readI32(addressLength))
    return SettingsError::EndsEarly;
  // A negative length cannot be met by any number of bytes.
  if (addressLength < 0 || !reader.readString(static_cast<std::size_t>(addressLength), loaded.address))
    return SettingsError::EndsEarly;

  out = std::move(loaded);
  return SettingsError::None;
}

std::int32_t clampTextSize(std::int32_t textSize) {
  if (textSize < 0) return 0;
  if (textSize > 4) return 4;
  return textSize;
}

std::vector<std::uint8_t> storePaneSettings(const PaneSettings& settings, std::uint32_t version) {
  base::ByteWriter writer;
  writer.u32(version);
  writer.i32(settings.textSize);
  writer.i32(settings.offline);
  writer.i32(settings.silent);
  writer.counted(settings.address);
  return writer.take();
}

}  // namespace browser
