/*
 * Builds the brushes and caption font for one skin as a unit, and finds the DPI that painting
 * scales to. The set is complete or absent: Runtime::apply replaces the old one only once create
 * has returned a new one, so a failure leaves the skin in force untouched. Glyphs are made later,
 * on the first request for a DPI, from the object's own copy of the skin.
 */
#include "skin_gdi.h"

#include <cstdlib>

#include "skinkit/frame_layout.h"

namespace skinkit::win32 {
namespace {

base::UniqueFont makeCaptionFont(const Skin& skin) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  LOGFONTW font{};
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    font = metrics.lfCaptionFont;
  } else {
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  }
  // The skin's caption is usually taller than the system's: keep the text
  // readable in it without outgrowing it.
  const LONG minimum = frame::scaleToDpi(12, windowDpi(nullptr));
  // lfHeight is negative for a character height and positive for a cell height, so magnitudes are
  // compared: at 96 DPI, -11 becomes -12 and -15 stays.
  if (std::labs(font.lfHeight) < minimum) font.lfHeight = -minimum;
  font.lfWeight = skin.metrics.titleBold ? FW_BOLD : FW_NORMAL;
  return base::UniqueFont(::CreateFontIndirectW(&font));
}

}  // namespace

std::unique_ptr<SkinGdi> SkinGdi::create(const Skin& skin) {
  std::unique_ptr<SkinGdi> gdi(new SkinGdi(skin));
  gdi->clientBrush_.reset(::CreateSolidBrush(toColorRef(skin.colour(Paint::ClientBackground))));
  gdi->borderActive_.reset(::CreateSolidBrush(toColorRef(skin.colour(Paint::BorderActive))));
  gdi->borderInactive_.reset(::CreateSolidBrush(toColorRef(skin.colour(Paint::BorderInactive))));
  gdi->captionFont_ = makeCaptionFont(skin);
  // One failed handle rejects the whole set; returning here destroys gdi and the handles already
  // made.
  if (!gdi->clientBrush_ || !gdi->borderActive_ || !gdi->borderInactive_ || !gdi->captionFont_) return nullptr;
  return gdi;
}

const paint::GlyphSet& SkinGdi::glyphs(int dpi) {
  auto it = glyphs_.find(dpi);
  // Inserting into a std::map moves no existing element, so references returned for other DPIs
  // stay valid.
  if (it == glyphs_.end()) it = glyphs_.emplace(dpi, paint::makeGlyphSet(skin_, dpi)).first;
  return it->second;
}

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
GetDpiForWindowFn resolvedGetDpiForWindow = nullptr;
INIT_ONCE getDpiForWindowResolved = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK resolveGetDpiForWindow(PINIT_ONCE, PVOID, PVOID*) {
  resolvedGetDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  // TRUE even when the export is absent: the null pointer is then final, and windowDpi falls
  // through to the screen's DPI.
  return TRUE;
}

}  // namespace

int windowDpi(HWND window) {
  // Looked up once, from whichever thread paints first.
  ::InitOnceExecuteOnce(&getDpiForWindowResolved, resolveGetDpiForWindow, nullptr, nullptr);
  const GetDpiForWindowFn getDpiForWindow = resolvedGetDpiForWindow;
  if (window && getDpiForWindow) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi) return static_cast<int>(dpi);
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace skinkit::win32
