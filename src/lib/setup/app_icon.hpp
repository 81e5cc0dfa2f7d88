#pragma once
// The tray's application icon: the built-in 512 x 512 image with its four corners rounded off
// (radius min(width, height) / 6), as PNG bytes computed once per process.
#include <cstdint>
#include <span>
#include <vector>

#include "shell/core/answer.hpp"

namespace quilvane {

struct RgbaImage {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // 4 bytes per pixel, rows top to bottom
};

// Clears the alpha of every corner pixel outside its quarter circle (strictly farther than the
// radius from the corner's centre pixel); colour bytes stay.
void round_corners(RgbaImage& image);

shell::Result<RgbaImage> decode_png(std::span<const std::uint8_t> png);
shell::Result<std::vector<std::uint8_t>> encode_png(const RgbaImage& image);

// The rounded built-in icon; a built-in image that does not decode or encode is fatal.
const std::vector<std::uint8_t>& app_icon_png();

}  // namespace quilvane
