#pragma once
// The capture itself: loads a page in the hidden window "clip-capture", probes it until its content
// has rendered (or a wall or the poll bound ends it), extracts the document once and destroys the
// window. Blocks its thread for the whole capture; relies on one capture at a time (fixed label).
#include <string>

#include "shell/core/app_handle.hpp"
#include "src/clip_capture/clip_capture_error.hpp"

namespace quilvane::clip {

// `url`: an absolute http(s) address already checked. Codes: capture_failed, html_too_large,
// dom_timeout, login_required, verification_required.
ClipCaptureOutcome clip_capture_task(shell::AppHandle& app, const std::string& url);

}  // namespace quilvane::clip
