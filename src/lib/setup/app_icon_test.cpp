/*
 * Checks the corner rounding on opaque images, where a cleared alpha stands out, and then the
 * finished icon by decoding it again.
 */
#include "src/lib/setup/app_icon.hpp"

#include <gtest/gtest.h>

namespace quilvane {
namespace {

RgbaImage opaque(std::uint32_t w, std::uint32_t h) {
  return {w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4, 0xff)};
}
std::uint8_t alpha(const RgbaImage& img, std::uint32_t row, std::uint32_t col) {
  return img.pixels[(std::size_t{row} * img.width + col) * 4 + 3];
}

TEST(RoundCorners, ClearsOnlyCornerPixelsBeyondTheRadius) {
  auto img = opaque(512, 512);  // radius 85
  round_corners(img);
  struct Case {
    std::uint32_t row, col;
    std::uint8_t alpha;
  };
  // The pairs sit on both sides of the edge: (0, 84) has 85² + 1² = 7226, just over 7225, and is
  // cleared, while column 85 lies outside the corner square.
  for (const auto& c : {Case{0, 0, 0}, Case{0, 84, 0}, Case{0, 85, 0xff}, Case{85, 0, 0xff}, Case{84, 0, 0},
                        Case{511, 511, 0}, Case{511, 426, 0xff}, Case{0, 511, 0}, Case{511, 0, 0}, Case{256, 256, 0xff},
                        Case{85, 85, 0xff}, Case{25, 25, 0xff}, Case{24, 24, 0}})
    EXPECT_EQ(alpha(img, c.row, c.col), c.alpha) << c.row << "," << c.col;
  EXPECT_EQ(img.pixels[0], 0xff) << "colour bytes stay";
}

TEST(RoundCorners, RadiusFollowsTheShorterSide) {
  // 40 / 6 rounds down to 6. At (0, 5) the distances are 1 and 6, and 37 exceeds 36.
  auto img = opaque(100, 40);  // radius 6
  round_corners(img);
  EXPECT_EQ(alpha(img, 0, 5), 0);
  EXPECT_EQ(alpha(img, 0, 6), 0xff);
  EXPECT_EQ(alpha(img, 39, 99), 0);
}

TEST(AppIcon, IsTheBuiltInImageRoundedAsPng) {
  const auto& png = app_icon_png();
  auto img = decode_png(png);
  ASSERT_TRUE(img) << img.error().text;
  EXPECT_EQ(img->width, 512u);
  EXPECT_EQ(alpha(*img, 0, 0), 0);
  // Equal addresses show that both calls return the same stored vector.
  EXPECT_EQ(&png, &app_icon_png()) << "computed once";
  // Three bytes are no PNG, so decoding must report a failure, not crash.
  EXPECT_FALSE(decode_png(std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace quilvane
