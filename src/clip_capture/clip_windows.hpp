#pragma once
// The two windows of the clipper: "clip-capture", hidden, in which a page is loaded and read, and
// "clip-login", in which the user gets past a sign-in wall or a human check. Both show outside pages:
// no bridge, a desktop browser's identity, http and https navigations only, no new windows.
#include <string>

#include "shell/core/window.hpp"

namespace quilvane::clip {

inline constexpr const char* kCaptureLabel = "clip-capture";
inline constexpr const char* kLoginLabel = "clip-login";
inline constexpr const char* kDesktopUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/122.0.0.0 "
    "Safari/537.36";

shell::WindowOptions capture_window_options(const std::string& url);
shell::WindowOptions login_window_options(const std::string& url);

}  // namespace quilvane::clip
