/*
 * Turns the PNG embedded in the program into one with transparent corners. The bytes are decoded
 * to RGBA, the alpha of the outer corner pixels is cleared, and the result is encoded again
 * through libpng's simplified API. The first request does this work and later ones share the
 * stored bytes.
 */
#include "src/lib/setup/app_icon.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

extern "C" const std::uint8_t quilvane_app_icon_png[];
// Marks the position just past the last image byte, so the two symbols together bound the data.
extern "C" const std::uint8_t quilvane_app_icon_png_end[];

namespace quilvane {
namespace {

// The distance of `i` from its corner's centre along one axis, or -1 outside the corner squares.
long corner_distance(long i, long extent, long r) {
  if (i < r) return r - i;
  // With extent 512 and r 85 the far centre is pixel 426, so 427 gives 1 and 511 gives 85,
  // mirroring 84 and 0.
  if (i >= extent - r) return i - (extent - r - 1);
  return -1;
}

[[noreturn]] void fatal(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::abort();
}

}  // namespace

void round_corners(RgbaImage& image) {
  const long w = image.width, h = image.height;
  const long r = std::min(w, h) / 6;
  for (long i = 0; i < h; ++i) {
    const long dy = corner_distance(i, h, r);
    // A row or column outside the corner squares can't contain a pixel to clear.
    if (dy < 0) continue;
    for (long j = 0; j < w; ++j) {
      const long dx = corner_distance(j, w, r);
      if (dx < 0) continue;
      // Squares avoid a root: at (24, 24) 61² + 61² = 7442 exceeds 85² = 7225, while at (25, 25)
      // 7200 does not. Offset 3 is the alpha byte.
      if (dx * dx + dy * dy > r * r) image.pixels[static_cast<std::size_t>((i * w + j) * 4 + 3)] = 0;
    }
  }
}

shell::Result<RgbaImage> decode_png(std::span<const std::uint8_t> png) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return shell::fail(img.message);
  // Set between the two read steps, so libpng converts any source format to four bytes per pixel.
  img.format = PNG_FORMAT_RGBA;
  RgbaImage out{img.width, img.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(img))};
  if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&img);
    // The message is an array inside `img`, so it can still be read after the free.
    return shell::fail(img.message);
  }
  return out;
}

shell::Result<std::vector<std::uint8_t>> encode_png(const RgbaImage& image) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = image.width;
  img.height = image.height;
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, this call only reports the size needed.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
    return shell::fail(img.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
    return shell::fail(img.message);
  // The second call stores the size actually written.
  out.resize(size);
  return out;
}

const std::vector<std::uint8_t>& app_icon_png() {
  // A static local is initialised once, even when several threads ask first.
  static const std::vector<std::uint8_t> rounded = [] {
    auto image = decode_png({quilvane_app_icon_png, quilvane_app_icon_png_end});
    if (!image) fatal("Failed to load icon image");
    round_corners(*image);
    auto png = encode_png(*image);
    if (!png) fatal("Failed to encode icon as PNG");
    return *std::move(png);
  }();
  return rounded;
}

}  // namespace quilvane
