#include "image_surface.h"

#include <cstdint>

namespace skinning::gtk {

ImageSurface::~ImageSurface() {
  if (surface_) cairo_surface_destroy(surface_);
}

bool ImageSurface::resize(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (surface_ && width == width_ && height == height_) return true;
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

skinkit::paint::PixelCanvas ImageSurface::canvas() {
  if (!surface_) return skinkit::paint::PixelCanvas(nullptr, 0, 0, 0);
  cairo_surface_flush(surface_);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
  const int stride = cairo_image_surface_get_stride(surface_) / 4;
  return skinkit::paint::PixelCanvas(pixels, width_, height_, stride);
}

void ImageSurface::markDirty() {
  if (surface_) cairo_surface_mark_dirty(surface_);
}

}  // namespace skinning::gtk
