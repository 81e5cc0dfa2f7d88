/*
 * Serves one capture request at a time: the address is validated, the busy flag claimed, the
 * capture run on the blocking pool and its outcome turned into an answer. When the page ends on a
 * sign-in or verification wall, a login window is opened as well, and the caller still receives
 * the error.
 */
#include "src/clip_capture/clip_capture_command.hpp"

#include <atomic>
#include <future>

#include "src/clip_capture/capture_url.hpp"
#include "src/clip_capture/clip_capture_task.hpp"
#include "src/clip_capture/clip_login.hpp"

namespace quilvane::clip {
namespace {

// True exactly while one call holds the right to capture.
std::atomic<bool> capture_busy{false};

struct BusyRelease {
  ~BusyRelease() { capture_busy.store(false); }
};

ClipCaptureOutcome run_on_blocking_pool(shell::AppHandle& app, const std::string& url) {
  // A promise cannot be copied; sharing it by pointer keeps the lambda copyable.
  auto job = std::make_shared<std::promise<ClipCaptureOutcome>>();
  auto outcome = job->get_future();
  app.runtime().spawn_blocking([job, &app, url] { job->set_value(clip_capture_task(app, url)); });
  try {
    return outcome.get();
  } catch (const std::future_error&) {
    return ClipCaptureError{"capture_failed", "capture task aborted"};
  }
}

// Matches the two codes that wall_error produces.
bool is_wall(const ClipCaptureOutcome& outcome) {
  const auto* error = std::get_if<ClipCaptureError>(&outcome);
  return error && (error->code == "login_required" || error->code == "verification_required");
}

shell::Answer answer(const ClipCaptureOutcome& outcome) {
  if (const auto* error = std::get_if<ClipCaptureError>(&outcome))
    return std::unexpected(shell::Rejection{to_json(*error)});
  return to_json(std::get<ClipCaptureResult>(outcome));
}

}  // namespace

shell::Answer clip_capture(const Invocation& inv) {
  // Checked before the flag is claimed, so a bad address is refused as such even during another
  // capture.
  const auto url = validate_capture_url(inv.args.get<std::string>("url"));
  if (!url) return answer(url.error());
  bool idle = false;
  // Only the call that changes false to true goes on; a refused one returns before BusyRelease
  // exists and so cannot clear the holder's flag.
  if (!capture_busy.compare_exchange_strong(idle, true))
    return answer(ClipCaptureError{"capture_busy", "another capture is already running"});
  const BusyRelease release;
  const ClipCaptureOutcome outcome = run_on_blocking_pool(inv.app, *url);
  // The flag is still held here, as release ends with the function.
  if (is_wall(outcome)) open_clip_login_window(inv.app, *url);
  return answer(outcome);
}

}  // namespace quilvane::clip
