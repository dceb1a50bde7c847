// The pages the pane shows in place of the game's when the game's page cannot
// be shown: after a failed load, and after the page's process stopped. Both
// are in Chinese, in the colours of the skin in force, and tell the player
// that 刷新 loads the game again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace browser {

// 0x00RRGGBB, as the skins store them.
struct OwnPageColours {
  std::uint32_t background = 0xFFFFFF;
  std::uint32_t text = 0x000000;
  std::uint32_t accent = 0x1F5FAF;  // the heading and the rule under it
};

// Why a load failed, in the terms the page tells the player.
enum class LoadFailure {
  NoConnection,        // refused, reset, unreachable
  HostNotFound,        // the name does not resolve
  CertificateRefused,  // the server's certificate was not accepted
  TimedOut,
  Other,
};

// The reason as the page states it, in Chinese.
const char* describeLoadFailure(LoadFailure failure);

// Text made safe inside an HTML element or a quoted attribute: & < > " ' are
// written as references, bytes that are not UTF-8 become U+FFFD and control
// characters other than tab and newline are dropped.
std::string escapeHtml(std::string_view text);

// The page for a failed load of `address`; `detail` is the engine's own words
// for the failure, shown small under the reason (may be empty).
std::string loadErrorPageHtml(const OwnPageColours& colours, LoadFailure failure, std::string_view address,
                              std::string_view detail);

// The page shown when the game page's process crashed or was killed.
std::string stoppedPageHtml(const OwnPageColours& colours);

}  // namespace browser
