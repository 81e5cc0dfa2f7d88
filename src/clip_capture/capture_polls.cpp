/*
 * Turns what a page script returned into a decision, without touching the page. PollStreak judges
 * successive readiness probes and carries its count between calls, so one capture needs one
 * streak; extraction_outcome judges the final read and yields a result or an error.
 */
#include "src/clip_capture/capture_polls.hpp"

#include "src/clip_capture/page_scripts.hpp"

namespace quilvane::clip {

PollVerdict PollStreak::next(const std::optional<nlohmann::json>& probe) {
  if (!probe) return PollVerdict::Again;
  const bool captcha = flag_of(probe, "captcha");
  if (captcha || flag_of(probe, "signin")) {
    // Two blocked polls are already counted, so this is the third; its own kind decides, whatever
    // the earlier two were.
    if (blocked_ == 2) return captcha ? PollVerdict::VerificationRequired : PollVerdict::LoginRequired;
    ++blocked_;
    return PollVerdict::Again;
  }
  blocked_ = 0;
  return flag_of(probe, "ready") ? PollVerdict::Extract : PollVerdict::Again;
}

ClipCaptureError wall_error(PollVerdict wall) {
  if (wall == PollVerdict::VerificationRequired)
    return {"verification_required", "the page requires human verification"};
  return {"login_required", "the page requires sign-in"};
}

ClipCaptureError dom_timeout_error() { return {"dom_timeout", "page content did not finish rendering in time"}; }

ClipCaptureOutcome extraction_outcome(const std::optional<nlohmann::json>& extracted) {
  if (!extracted) return ClipCaptureError{"capture_failed", "failed to read the page content"};
  // The key's presence decides, so even a null error beats any html beside it.
  if (extracted->is_object() && extracted->contains("error"))
    return ClipCaptureError{"capture_failed",
                            "failed to read the page content: " +
                                extracted->at("error").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
  const auto html = text_of(extracted, "html");
  if (!html || html->empty()) return ClipCaptureError{"capture_failed", "the page produced no html"};
  // Counted in bytes, and exactly 4,194,304 still passes.
  if (html->size() > kMaxHtmlBytes)
    return ClipCaptureError{"html_too_large", "the page html exceeds the 4 MiB capture limit"};
  return ClipCaptureResult{*html, text_of(extracted, "href").value_or(""), text_of(extracted, "title").value_or("")};
}

}  // namespace quilvane::clip
