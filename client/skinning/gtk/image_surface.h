// A cairo RGB24 image surface whose pixels the skin kit's PixelCanvas paints
// directly (cairo's RGB24 is 0x00RRGGBB in native byte order, the kit's layout).
#pragma once

#include <cairo.h>

#include "skinkit/pixel_canvas.h"

namespace skinning::gtk {

class ImageSurface {
 public:
  ImageSurface() = default;
  ~ImageSurface();
  ImageSurface(const ImageSurface&) = delete;
  ImageSurface& operator=(const ImageSurface&) = delete;

  // Exactly this size (contents undefined); false when cairo refuses.
  bool resize(int width, int height);
  cairo_surface_t* get() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixel work: flushes cairo first; call markDirty() when done.
  skinkit::paint::PixelCanvas canvas();
  void markDirty();

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace skinning::gtk
