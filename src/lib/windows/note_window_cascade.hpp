#pragma once
// Where a new note window opens: diagonally below and right of the calling window, one step of
// (36, 34) logical pixels per note window already open plus one, kept inside the work area.
#include <cstdint>

#include "shell/core/window.hpp"

namespace quilvane {

struct PhysicalPoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const PhysicalPoint&) const = default;
};

// Rounds half away from zero into the 32-bit signed range; a value that is not a number gives 0.
std::int32_t saturate_i32(double v);

// The logical top-left of the new window. `anchor` and `work_area` are physical pixels, `scale`
// the monitor's scale factor (1.0 when not finite and positive), `open_note_windows` how many are
// open already. Integer steps saturate at the 32-bit limits.
shell::Point note_window_cascade(PhysicalPoint anchor, const shell::Rect& work_area, double scale,
                                 std::size_t open_note_windows);

}  // namespace quilvane
