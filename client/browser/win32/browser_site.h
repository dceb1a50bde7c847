// The container side of the embedded browser control: the client site, the
// in-place site and the in-place frame that the control talks to while it
// lives inside a host window.
#pragma once

#include <cstddef>

#include <ole2.h>

namespace browser::win32 {

// Makes a site for a control hosted in `host`. The site reports `host` as the
// window to draw into and the host's client area as the control's place; the
// frame it hands out is the host's top-level window. `out` receives one
// reference. Returns E_OUTOFMEMORY when the site cannot be allocated, with
// the size of the request in `bytesNotAllocated`.
HRESULT createBrowserSite(HWND host, IOleClientSite** out, std::size_t& bytesNotAllocated);

}  // namespace browser::win32
