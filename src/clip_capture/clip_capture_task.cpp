/*
 * Runs one capture from start to end on the calling thread: opens the window, probes the page in a
 * loop, reads it once and destroys the window. Each probe's answer goes through one PollStreak,
 * whose verdict decides whether to extract, pause and probe again, or end with a wall error.
 */
#include "src/clip_capture/clip_capture_task.hpp"

#include <chrono>
#include <thread>

#include "shell/core/window.hpp"
#include "src/clip_capture/capture_polls.hpp"
#include "src/clip_capture/clip_windows.hpp"
#include "src/clip_capture/page_scripts.hpp"

namespace quilvane::clip {
namespace {

using namespace std::chrono_literals;
constexpr auto kScriptTimeout = 8s;
constexpr auto kPause = 700ms;

void destroy_window(shell::AppHandle& app, const char* label) {
  if (auto w = app.windows().get(label)) (void)w->destroy();
}

ClipCaptureOutcome poll_and_extract(shell::Window& window) {
  PollStreak streak;
  // The bound counts polls, not time: a page that gives no answer can hold one round for 8 s plus
  // the 700 ms pause.
  for (int polls = 0; polls < kMaxPolls; ++polls) {
    const PollVerdict verdict = streak.next(eval_page_script(window, page_readiness_probe, kScriptTimeout));
    if (verdict == PollVerdict::Extract)
      return extraction_outcome(eval_page_script(window, page_html_extractor, kScriptTimeout));
    if (verdict != PollVerdict::Again) return wall_error(verdict);
    std::this_thread::sleep_for(kPause);
  }
  return dom_timeout_error();
}

}  // namespace

ClipCaptureOutcome clip_capture_task(shell::AppHandle& app, const std::string& url) {
  destroy_window(app, kCaptureLabel);  // one left by an earlier run
  auto window = app.windows().create(capture_window_options(url));
  if (!window) return ClipCaptureError{"capture_failed", "failed to open capture window: " + window.error().text};
  ClipCaptureOutcome outcome = poll_and_extract(**window);
  // Reached after errors too, since the loop hands its failures back as values.
  destroy_window(app, kCaptureLabel);
  return outcome;
}

}  // namespace quilvane::clip
