#pragma once
// What the capture task makes of each readiness probe and of the extraction: pure steps, so every
// row of the outcome table is checked without a page.
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "src/clip_capture/clip_capture_error.hpp"

namespace quilvane::clip {

inline constexpr int kMaxPolls = 40;
inline constexpr std::size_t kMaxHtmlBytes = 4'194'304;

// One poll's verdict: pause and poll again, extract the page, or end on a wall.
enum class PollVerdict { Again, Extract, LoginRequired, VerificationRequired };

// The streak of blocked polls in a row. A probe that gave nothing neither breaks nor extends it; the
// third blocked poll in a row ends the capture with its own kind (a human check wins).
class PollStreak {
 public:
  PollVerdict next(const std::optional<nlohmann::json>& probe);

 private:
  int blocked_ = 0;
};

ClipCaptureError wall_error(PollVerdict wall);  // LoginRequired or VerificationRequired
ClipCaptureError dom_timeout_error();
// The outcome of the one extraction.
ClipCaptureOutcome extraction_outcome(const std::optional<nlohmann::json>& extracted);

}  // namespace quilvane::clip
