#pragma once
// The two windows of the clipper: "clip-capture", hidden, in which a page is loaded and read, and
// "clip-login", in which the user gets past a sign-in wall or a human check. Both are outside
// windows with a desktop browser's identity that go to http and https addresses only.
#include <string>

#include "shell/core/window.hpp"
#include "src/lib/window_base/outside_window.hpp"
#include "src/lib/window_base/window_labels.hpp"

namespace quilvane::clip {

inline constexpr const char* kDesktopUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/122.0.0.0 "
    "Safari/537.36";

shell::WindowOptions capture_window_options(const std::string& url);
shell::WindowOptions login_window_options(const std::string& url, CloseEvents close = {});

}  // namespace quilvane::clip
