#pragma once
// The address check of a capture request.
#include <expected>
#include <string>
#include <string_view>

#include "src/clip_capture/clip_capture_error.hpp"

namespace quilvane::clip {

// The trimmed `text` as an absolute http(s) address in normal form (scheme and host in lower case,
// a default port dropped, "/" for an empty path), or `invalid_url` with the reason.
std::expected<std::string, ClipCaptureError> validate_capture_url(std::string_view text);

// Whether an outside page may go to `url`: http and https only.
bool admits_outside_navigation(std::string_view url);

}  // namespace quilvane::clip
