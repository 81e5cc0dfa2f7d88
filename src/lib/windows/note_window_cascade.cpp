/*
 * Computes the logical top-left corner for a new note window. Each axis is worked out separately
 * in whole physical pixels, with step, window size and work area rounded and saturated first. Only
 * the finished position is divided by the scale, so rounding never acts on logical values.
 */
#include "src/lib/windows/note_window_cascade.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quilvane {
namespace {

constexpr double kWidth = 1014, kHeight = 722;
constexpr double kStepX = 36, kStepY = 34;

std::int32_t clamp_i32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Returns 64 bits because the upper limit, 4294967295, does not fit a signed 32-bit integer.
// Negative input gives 0.
std::int64_t saturate_u32(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::round(v), 0.0, double(std::numeric_limits<std::uint32_t>::max())));
}

// The candidate if it lies between low and high, else the bound it passed.
std::int32_t place_on_axis(std::int32_t anchor, std::int32_t step, std::int64_t k, std::int32_t low,
                           std::int64_t extent, std::int64_t size) {
  const std::int32_t candidate = clamp_i32(std::int64_t{anchor} + clamp_i32(k * step));
  // A window larger than the work area would put the upper bound below the lower one: 10 + 800 -
  // 1014 = -204. Raising it to low pins the window to the near edge.
  const std::int32_t high = std::max(clamp_i32(std::int64_t{low} + extent - size), low);
  if (candidate < low) return low;
  if (candidate > high) return high;
  return candidate;
}

}  // namespace

std::int32_t saturate_i32(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  // Both limits are tested before the cast, since converting an out-of-range double to an integer
  // is undefined behaviour.
  if (r <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (r >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

shell::Point note_window_cascade(PhysicalPoint anchor, const shell::Rect& work, double scale,
                                 std::size_t open_note_windows) {
  const double s = std::isfinite(scale) && scale > 0 ? scale : 1.0;
  // One more than the open count, so even the first note window is offset from its caller.
  const std::int64_t k = static_cast<std::int64_t>(open_note_windows) + 1;
  const std::int32_t low_x = saturate_i32(work.x), low_y = saturate_i32(work.y);
  const std::int32_t x =
      place_on_axis(anchor.x, saturate_i32(kStepX * s), k, low_x, saturate_i32(work.width), saturate_u32(kWidth * s));
  const std::int32_t y =
      place_on_axis(anchor.y, saturate_i32(kStepY * s), k, low_y, saturate_i32(work.height), saturate_u32(kHeight * s));
  return {x / s, y / s};
}

}  // namespace quilvane
